// The editor, file and transmitter sources of the compare window.
#include <QFile>
#include <QFileInfo>

#include "config/config_file.h"
#include "config/conversion_error.h"
#include "ui/compare/configuration_source.h"
#include "ui/common/app_context.h"
#include "ui/common/busy_cursor.h"
#include "ui/common/dialog_service.h"
#include "ui/common/message_boxes.h"
#include "ui/workspace/workspace.h"

namespace tarvek {

namespace {

// Reads what the editor holds now; it is always available.
class EditorSource : public ConfigurationSource {
 public:
  explicit EditorSource(Workspace& window) : window_(window) {}
  QString ButtonCaption() const override { return QStringLiteral("Z edytora"); }
  QString Key() const override { return QStringLiteral("Editor"); }
  bool Available(QString*) const override { return true; }
  bool Read(ValueList& list, QString& title) override {
    // A field that refuses its value keeps the focus and says why itself.
    if (!window_.StoreConfiguration(list)) return false;
    // The title adds the file name when the editor has a current file, for example "Edytor
    // [A.TVK]".
    const QString file = window_.CurrentFile();
    title = file.isEmpty() ? QStringLiteral("Edytor")
                           : QStringLiteral("Edytor [%1]").arg(QFileInfo(file).fileName());
    return true;
  }

 private:
  Workspace& window_;
};

// Asks for a file each time it is read; a cancelled dialog returns false without a message.
class FileSource : public ConfigurationSource {
 public:
  QString ButtonCaption() const override { return QStringLiteral("Z pliku..."); }
  QString Key() const override { return QStringLiteral("File"); }
  bool Available(QString*) const override { return true; }
  bool Read(ValueList& list, QString& title) override {
    FileDialogRequest request;
    request.title = QStringLiteral("Porównaj z plikiem");
    // Starts in the DataDir setting and falls back to the application's data folder.
    request.folder = QString::fromStdString(
        Settings().ReadString("Application", "DataDir", App().folders.data.toStdString()));
    request.filter = QStringLiteral("Pliki konfiguracyjne (*.TVK);;Wszystkie pliki (*.*)");
    request.defaultSuffix = QStringLiteral("TVK");
    request.mustExist = true;
    const QString fileName = Dialogs().OpenFileName(request);
    if (fileName.isEmpty()) return false;
    // An empty refusal means success; a failed read, the opening checks and conversion errors all
    // fill it.
    QString refusal;
    {
      BusyCursor hourglass;
      ValueList read;
      const FileResult result =
          ReadConfigurationFile(std::filesystem::path(QFile::encodeName(fileName).toStdString()), read);
      if (!result.ok()) {
        refusal = QString::fromStdString(result.message);
      } else {
        try {
          // CheckOpenedConfiguration gives a reason when it refuses the configuration, and
          // conversion errors are caught as refusals too.
          if (auto refused = CheckOpenedConfiguration(read)) refusal = QString::fromStdString(*refused);
        } catch (const ConversionError& e) {
          refusal = QString::fromUtf8(e.what());
        }
      }
      // list is replaced only on success, so a refused file leaves the caller's list as it was.
      if (refusal.isEmpty()) list = std::move(read);
    }
    // The box comes after the hourglass is gone.
    if (!refusal.isEmpty()) {
      ShowError(refusal);
      return false;
    }
    // The title is the bare file name, without its folder.
    title = QFileInfo(fileName).fileName();
    return true;
  }
};

// Available only while both functions are set and connected() reports an open connection.
class DeviceSource : public ConfigurationSource {
 public:
  explicit DeviceSource(DeviceReader reader) : reader_(std::move(reader)) {}
  QString ButtonCaption() const override { return QStringLiteral("Z urządzenia"); }
  QString Key() const override { return QStringLiteral("Device"); }
  bool Available(QString* why) const override {
    const bool open = reader_.connected && reader_.read && reader_.connected();
    if (!open && why) *why = QStringLiteral("Brak połączenia z urządzeniem");
    return open;
  }
  bool Read(ValueList& list, QString& title) override {
    // Checked again at read time, since the connection can close after the button was enabled.
    if (!Available(nullptr)) return false;
    ValueList read;
    // On failure the reader has already told the user why, and the side keeps what it had.
    if (!reader_.read(read)) return false;
    list = std::move(read);
    title = QStringLiteral("Urządzenie");
    return true;
  }

 private:
  DeviceReader reader_;
};

}  // namespace

// Each factory returns a new source owned by the caller; the editor source keeps a reference to
// the window, which must outlive it.
std::unique_ptr<ConfigurationSource> MakeEditorSource(Workspace& window) {
  return std::make_unique<EditorSource>(window);
}

std::unique_ptr<ConfigurationSource> MakeFileSource() { return std::make_unique<FileSource>(); }

std::unique_ptr<ConfigurationSource> MakeDeviceSource(DeviceReader reader) {
  return std::make_unique<DeviceSource>(std::move(reader));
}

}  // namespace tarvek
