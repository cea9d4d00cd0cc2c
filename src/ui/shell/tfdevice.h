// The main window: the configuration editor with its menus, tool bar and
// status bar, the shared editing state, start-up from the command line,
// new configurations, the window's command states and closing.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "ui/editor/config_editor.h"
#include "ui/workspace/workspace.h"
#include "ui/shell/command_line.h"
#include "ui/common/editing_state.h"

class QAction;
class QLabel;
class QTimer;
class QToolBar;

namespace tarvek {
class TAboutBox;
}

namespace tarvek {

class DeviceCommands;
class ValueList;

class TFDevice : public QMainWindow, public Workspace {
  Q_OBJECT
 public:
  explicit TFDevice(StartupDecision decision = {}, QWidget* parent = nullptr);
  ~TFDevice() override;

  // EditorHost
  void NotifyChange(QObject* sender) override;
  void SetFinished(bool finished) override;
  bool IsFinished() const override { return state_.IsFinished(); }
  bool IsUpdating() const override { return state_.IsUpdating(); }
  QAction* Action(const QString& name) const override;

  // Workspace
  QMainWindow& Window() override { return *this; }
  EditingState& State() override { return state_; }
  ConfigEditor& Editor() override { return *editor_; }
  bool IsModified() const override { return state_.IsModified(); }
  void MarkModified(bool modified) { state_.MarkModified(modified); }
  const QString& CurrentFile() const override { return currentFile_; }
  bool IsOpenDisabled() const { return openDisabled_; }
  bool IsConnected() const override { return connected_; }
  void SetConnected(bool connected) override { connected_ = connected; }
  bool HasNetworkLibrary() const override { return libraries_.network; }

  void UpdateCaption(bool withFile) override;
  // A line in the status bar that stays until the next one (how the last
  // Send ended).
  void ShowStatusText(const QString& text) override;
  void SetCurrentFile(const QString& fileName) override;
  void EnableFileActions(bool enabled);
  void SetActionEnabled(QAction* action, bool enabled);
  void UpdateActions() override;

  bool NewConfiguration(PageId firstPage = PageId::Mode);
  void ResetEditor(PageId firstPage);

  // The configuration as a value list and back.
  void WriteConfiguration(ValueList& list);
  // The complete list for files and programming; false when the focused
  // field refused its value.
  bool StoreConfiguration(ValueList& list) override;
  // Puts a complete list (or the factory values when null) into the editor.
  // A value that is not a number where one is needed restores the previous
  // configuration and reports the value (in `error` when given, else in the
  // default error box); the result is then false.
  bool LoadConfiguration(const ValueList* list, bool readFromDevice = false,
                         QString* error = nullptr) override;

  // Runs the first-show work now (start-up decision); idempotent. The first
  // show runs it once the window is on screen.
  void FirstShow();
  // The start-up splash, closed by the first show before the command line
  // is acted on.
  void SetSplash(std::unique_ptr<TAboutBox> splash);

  QTimer* ConnectionTimer() const override { return connectionTimer_; }

  // Which kinds of protocol library were found for this model; network
  // connections are offered only for a finished configuration.
  struct LibraryAvailability {
    bool local = false;
    bool network = false;
  };
  void SetLibraryAvailability(LibraryAvailability availability);
  // What "/GET" and "/RCONNECT" start at the first show.
  void SetStartConnection(std::function<void(StartAction)> start) override {
    startConnection_ = std::move(start);
  }

  // Opens a configuration file into the editor, with its checks; false
  // (after telling the user why) when it was not loaded.
  bool OpenConfigurationFile(const QString& fileName);
  bool SaveConfigurationFile(const QString& fileName, bool clearModified);
  bool SaveConfigurationAs(const QString& title) override;
  // After the transmitter took a new access code: the current file gets it.
  bool UpdateFileAccessCode(const QString& code) override;
  // The commands acFileOpen, acFileSave and acSaveAs.
  void FileOpen();
  void FileSave();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void CreateStatusBar();
  void ConnectCommands();
  bool CloseQuery();
  void ShowAbout();
  bool LoadConfigurationUnguarded(const ValueList* list, bool readFromDevice);
  void PutIntoEditor(const ValueList& list);
  // Reads, checks and loads a file; what went wrong, or nothing.
  // A file that opens but lacks lines leaves a `warning` for the user.
  std::optional<FileResult> LoadConfigurationFile(const QString& fileName, QString* warning);
  std::vector<std::string> DescriptionLines() const;

  EditingState state_;
  QHash<QString, QAction*> actions_;
  ConfigEditor* editor_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QTimer* connectionTimer_ = nullptr;
  DeviceCommands* deviceCommands_ = nullptr;
  QString currentFile_;
  QString captionSuffix_;
  StartupDecision decision_;
  bool openDisabled_ = false;
  bool connected_ = false;
  LibraryAvailability libraries_;
  std::function<void(StartAction)> startConnection_;
  bool firstShown_ = false;
  std::unique_ptr<TAboutBox> splash_;
};

}  // namespace tarvek
