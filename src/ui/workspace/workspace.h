// The main window as the windows that work on its configuration see it
// (transmission, printing, comparing): the editor, the file and the link.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>

#include "ui/editor/editor_host.h"
#include "ui/workspace/start_action.h"

class QTimer;

namespace tarvek {

class ConfigEditor;
class EditingState;
class ValueList;

// Kept apart from the main window itself, so that the rooms it wires
// together never include it: it is the one that includes them.
class Workspace : public EditorHost {
 public:
  // The window itself: the parent of dialogs, the owner of actions.
  virtual QMainWindow& Window() = 0;
  virtual ConfigEditor& Editor() = 0;
  virtual EditingState& State() = 0;
  virtual bool IsModified() const = 0;

  virtual const QString& CurrentFile() const = 0;
  virtual void SetCurrentFile(const QString& fileName) = 0;
  virtual void UpdateCaption(bool withFile) = 0;
  // A line in the status bar that stays until the next one.
  virtual void ShowStatusText(const QString& text) = 0;
  virtual void UpdateActions() = 0;

  virtual bool IsConnected() const = 0;
  virtual void SetConnected(bool connected) = 0;
  virtual bool HasNetworkLibrary() const = 0;
  // Ticks while a link is open, to check it is still there.
  virtual QTimer* ConnectionTimer() const = 0;
  // What "/GET" and "/RCONNECT" start at the first show.
  virtual void SetStartConnection(std::function<void(StartAction)> start) = 0;

  // The complete list for files and programming; false when the focused
  // field refused its value.
  virtual bool StoreConfiguration(ValueList& list) = 0;
  // Puts a complete list (or the factory values when null) into the editor;
  // false, with the reason in `error` or a message, when it was refused.
  virtual bool LoadConfiguration(const ValueList* list, bool readFromDevice = false,
                                 QString* error = nullptr) = 0;
  virtual bool SaveConfigurationAs(const QString& title) = 0;
  // After the transmitter took a new access code: the current file gets it.
  virtual bool UpdateFileAccessCode(const QString& code) = 0;
};

}  // namespace tarvek
