// Configuration files from the main window: open, save, save as, and the
// access code rewrite after the transmitter took a new code.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include "config/config_file.h"
#include "config/configuration_header.h"
#include "config/opened_configuration.h"
#include "config/value_list.h"
#include "text/cp1250.h"
#include "text/format_at.h"
#include "ui/editor/station_slots.h"
#include "ui/common/app_context.h"
#include "ui/common/busy_cursor.h"
#include "ui/common/error_text.h"
#include "ui/common/message_boxes.h"
#include "ui/shell/tfdevice.h"

namespace tarvek {

namespace {

// QFile::encodeName gives the name in the local file system's 8-bit encoding, so std::filesystem
// receives the same bytes Qt would use to open the file.
std::filesystem::path ToPath(const QString& fileName) {
  return std::filesystem::path(QFile::encodeName(fileName).toStdString());
}

// Open and save share one request. Open requires an existing file, and save asks before
// overwriting. TVK is the default suffix in both cases.
FileDialogRequest ConfigurationDialog(const QString& title, const QString& folder, bool save) {
  FileDialogRequest request;
  request.title = title;
  request.folder = folder;
  request.filter = save ? QStringLiteral("Pliki konfiguracjne (*.TVK);;Wszystkie pliki (*.*)")
                        : QStringLiteral("Pliki konfiguracyjne (*.TVK);;Wszystkie pliki (*.*)");
  request.defaultSuffix = QStringLiteral("TVK");
  request.mustExist = !save;
  request.confirmOverwrite = save;
  return request;
}

// The folder last remembered under Application/DataDir, with the program's data folder as the
// default value.
QString DataDir() {
  return QString::fromStdString(Settings().ReadString(
      "Application", "DataDir", App().folders.data.toStdString()));
}

// Stores the chosen file's folder with a trailing slash, for the next dialog. A failed write is
// shown, but the open or save that called this goes on.
void RememberDataDir(const QString& fileName) {
  try {
    Settings().WriteString("Application", "DataDir",
                           QFileInfo(fileName).absolutePath().toStdString() + "/");
  } catch (const std::exception& error) {
    ShowUnhandledError(ErrorText(error));
  }
}

// Shows what a file operation reported: refusals in the error box, system
// failures in the application's default error box.
void Report(const FileResult& result) {
  // Any other status shows nothing, so a successful result can be passed here too.
  if (result.status == FileStatus::Refused) {
    ShowError(QString::fromUtf8(result.message));
  } else if (result.status == FileStatus::Failed) {
    ShowUnhandledError(QString::fromUtf8(result.message));
  }
}

// The file functions ask this with a UTF-8 text and continue according to the user's yes or no.
ConfirmQuestion BackupQuestion() {
  return [](const std::string& text) { return AskYes(QString::fromUtf8(text)); };
}

}  // namespace

// Loading enables acPrint (see LoadConfigurationUnguarded), so its state is captured first and put
// back when the file is refused. A refused file leaves the previous configuration on screen.
bool TFDevice::OpenConfigurationFile(const QString& fileName) {
  std::optional<FileResult> failure;
  QString warning;
  // A refused file leaves the configuration on screen, and it stays printable.
  const bool printable = Action(QStringLiteral("acPrint"))->isEnabled();
  {
    BusyCursor hourglass;
    // File commands stay off while the file is read, so none can start in the middle of loading.
    // At the block's end they are re-enabled and the command states refreshed, before any message
    // box below.
    EnableFileActions(false);
    ScopeExit done([this] {
      EnableFileActions(true);
      UpdateActions();
    });
    failure = LoadConfigurationFile(fileName, &warning);
    if (failure) Action(QStringLiteral("acPrint"))->setEnabled(printable);
  }
  // The cursor and the file commands are back before the user is told.
  if (failure) Report(*failure);
  // A warning is shown only for a file that did load; a failure's own report replaces it.
  if (!failure && !warning.isEmpty()) ShowWarning(warning);
  return !failure;
}

// The steps are: read the file, check the values, load the editor, then reopen the list to collect
// warnings and the finished flag. Each failing step returns its own status, and a load failure
// leaves the editor restored to what it held before.
std::optional<FileResult> TFDevice::LoadConfigurationFile(const QString& fileName,
                                                          QString* warning) {
  ValueList list;
  const FileResult read = ReadConfigurationFile(ToPath(fileName), list);
  if (!read.ok()) return read;
  QString error;
  try {
    // A check that throws on a value conversion counts as Failed. A refusal text counts as Refused
    // and is shown in the plain error box.
    if (auto refusal = CheckOpenedConfiguration(list)) {
      return FileResult{FileStatus::Refused, *refusal};
    }
  } catch (const std::exception& conversion) {
    return FileResult{FileStatus::Failed, ErrorText(conversion).toStdString()};
  }
  // Passing `error` keeps LoadConfiguration from showing its own box, so the message reaches the
  // user once, through Report.
  if (!LoadConfiguration(&list, false, &error)) {
    return FileResult{FileStatus::Failed, error.toStdString()};
  }
  // A file cut short took factory values for what it lacks, and phone list
  // entries with a code that no report has were loaded unused: the user is
  // told, and walks the pages again before it can be saved or programmed.
  const OpenedConfiguration opened = OpenConfiguration(list);
  const bool finished = opened.finished;
  // The warning texts are stored in CP1250 and converted to UTF-8 for display.
  if (!opened.warnings.empty()) {
    *warning = QString::fromStdString(
        OpeningWarningText(opened.warnings, [](std::string_view text) { return Cp1250ToUtf8(text); }));
  }
  SetFinished(finished);
  editor_->UpdateMarkers();
  // After SetFinished and the marker update, a freshly opened file still counts as unmodified.
  state_.ClearModified();
  return std::nullopt;
}

void TFDevice::FileOpen() {
  // Unsaved edits need the user's consent before the dialog opens. A cancelled dialog (empty name)
  // changes nothing.
  if (state_.IsModified() && !ConfirmDiscard()) return;
  const QString fileName = Dialogs().OpenFileName(
      ConfigurationDialog(QString(), DataDir(), false));
  if (fileName.isEmpty()) return;
  RememberDataDir(fileName);
  // The caption loses the file name while loading. If the open fails, currentFile_ is left
  // unchanged and the caption update below shows the old name again.
  UpdateCaption(false);
  QAction* disconnect = Action(QStringLiteral("acDisconnect"));
  // An open connection is closed through its own command before another configuration replaces the
  // one it belongs to.
  if (disconnect->isEnabled()) disconnect->trigger();
  if (OpenConfigurationFile(fileName)) SetCurrentFile(fileName);
  UpdateCaption(true);
}

// The inputs page is checked first, and StoreConfiguration refuses when the focused field rejects
// its value. Both return false with nothing written. The header records whether the configuration
// is finished. Callers passing false for clearModified keep the modified flag.
bool TFDevice::SaveConfigurationFile(const QString& fileName, bool clearModified) {
  if (!editor_->CheckInputsPage()) return false;
  BusyCursor hourglass;
  ValueList list;
  if (!StoreConfiguration(list)) return false;
  AddFileHeader(list, state_.IsFinished());
  const FileResult written = WriteConfigurationFile(ToPath(fileName), list, BackupQuestion());
  if (!written.ok()) {
    Report(written);
    return false;
  }
  if (clearModified) state_.ClearModified();
  return true;
}

bool TFDevice::SaveConfigurationAs(const QString& title) {
  const QString folder =
      currentFile_.isEmpty() ? DataDir() : QFileInfo(currentFile_).absolutePath();
  FileDialogRequest request = ConfigurationDialog(title, folder, true);
  if (!currentFile_.isEmpty()) {
    request.folder = QDir(folder).filePath(QFileInfo(currentFile_).fileName());
  }
  const QString fileName = Dialogs().SaveFileName(request);
  if (fileName.isEmpty()) return false;
  // The folder, current file and caption change only after the file was actually written.
  if (!SaveConfigurationFile(fileName, true)) return false;
  RememberDataDir(fileName);
  SetCurrentFile(fileName);
  UpdateCaption(true);
  return true;
}

void TFDevice::FileSave() {
  // A configuration never saved falls back to Save As.
  if (!currentFile_.isEmpty()) {
    SaveConfigurationFile(currentFile_, true);
  } else {
    SaveConfigurationAs(QStringLiteral("Zapisz jako:"));
  }
}

bool TFDevice::UpdateFileAccessCode(const QString& code) {
  // Without a current file there is nothing to rewrite, so the function returns false without any
  // message.
  if (currentFile_.isEmpty()) return false;
  const FileResult result =
      tarvek::UpdateFileAccessCode(ToPath(currentFile_), ToCp1250(code), BackupQuestion());
  Report(result);
  return result.ok();
}

}  // namespace tarvek
