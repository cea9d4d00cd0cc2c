// The "Porównaj..." action, the device reader it hands to the window, and
// the one compare window per main window.
#include "ui/compare/compare_command.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include "config/config_file.h"
#include "config/conversion_error.h"
#include "ui/compare/compare_form.h"
#include "ui/workspace/workspace.h"

namespace tarvek {

namespace {

// Lives as a child of the main window: the reader and the open window.
class CompareCommand : public QObject {
 public:
  // Parented to the main window, so it lives and dies with it; the object name lets CommandOf find
  // it again.
  explicit CompareCommand(Workspace& window) : QObject(&window.Window()), window_(window) {
    setObjectName(QStringLiteral("CompareCommand"));
  }

  // Can be set from outside at any time; while its functions are empty, no device connection is
  // offered.
  DeviceReader reader;

  // Creates the window on first use or after it was closed: WA_DeleteOnClose deletes it and the
  // QPointer then reads null. `created` tells the caller which case ran.
  TCompareForm& Form(bool& created) {
    created = form_.isNull();
    if (created) {
      std::vector<std::unique_ptr<ConfigurationSource>> sources;
      // Source order fixes the button order and the indices: 0 editor, 1 file, 2 device.
      sources.push_back(MakeEditorSource(window_));
      sources.push_back(MakeFileSource());
      // The reader is looked up at each use: the connection may come later.
      sources.push_back(MakeDeviceSource(
          {[this] { return reader.connected && reader.connected(); },
           [this](ValueList& list) { return reader.read && reader.read(list); }}));
      form_ = new TCompareForm(std::move(sources), &window_.Window());
      form_->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *form_;
  }

 private:
  Workspace& window_;
  QPointer<TCompareForm> form_;
};

// Returns this main window's single command and creates it on the first call.
CompareCommand& CommandOf(Workspace& window) {
  if (auto* command = window.Window().findChild<CompareCommand*>(QStringLiteral("CompareCommand"),
                                                        Qt::FindDirectChildrenOnly)) {
    return *command;
  }
  return *new CompareCommand(window);
}

void Raise(TCompareForm& form) {
  form.show();
  form.raise();
  form.activateWindow();
}

}  // namespace

void InstallCompareCommand(Workspace& window) {
  CommandOf(window);
  auto* action = new QAction(QStringLiteral("Porównaj..."), &window.Window());
  action->setObjectName(QStringLiteral("acCompare"));
  action->setToolTip(QStringLiteral("Porównaj"));
  action->setStatusTip(QStringLiteral("Porównanie dwóch konfiguracji"));
  // The window is captured by reference; the main window is the connection's context, so the
  // connection is dropped along with it.
  QObject::connect(action, &QAction::triggered, &window.Window(), [&window] { OpenCompareWindow(window); });
  // Without a device menu, the action still belongs to the window but appears in no menu.
  if (auto* menu = window.Window().findChild<QMenu*>(QStringLiteral("miDevice"))) {
    menu->addSeparator();
    menu->addAction(action);
  } else {
    window.Window().addAction(action);
  }
}

void SetCompareDeviceReader(Workspace& window, DeviceReader reader) {
  CommandOf(window).reader = std::move(reader);
}

TCompareForm& OpenCompareWindow(Workspace& window) {
  bool created = false;
  TCompareForm& form = CommandOf(window).Form(created);
  Raise(form);
  // Only a new window is filled. An open one keeps both sides as the user left them.
  if (created) {
    // The editor is what an installer usually holds against a file or the device.
    form.ReadSide(0, 0);
    if (auto* file = form.findChild<QPushButton*>(QStringLiteral("bbFile2"))) file->setFocus();
  }
  return form;
}

TCompareForm& OpenCompareWindow(Workspace& window, const ValueList& left, const QString& leftTitle,
                                const ValueList& right, const QString& rightTitle) {
  bool created = false;
  TCompareForm& form = CommandOf(window).Form(created);
  // Each call recompares on its own, so if one side is refused the other is still set.
  form.SetSide(0, left, leftTitle);
  form.SetSide(1, right, rightTitle);
  Raise(form);
  return form;
}

void CompareWithFileIfDifferent(Workspace& window, const QString& fileName, const ValueList& device) {
  ValueList file;
  if (!ReadConfigurationFile(std::filesystem::path(QFile::encodeName(fileName).toStdString()), file).ok()) {
    return;
  }
  try {
    // The converter returns empty strings because only whether rows exist matters here, not their
    // text.
    if (CompareConfigurations(file, device, [](std::string_view) { return std::string(); }).empty()) {
      return;
    }
  } catch (const ConversionError&) {
    return;
  }
  OpenCompareWindow(window, file, QFileInfo(fileName).fileName(), device, QStringLiteral("Urządzenie"));
}

}  // namespace tarvek
