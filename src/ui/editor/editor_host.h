// What the editor pages need from the main window that holds them: the
// shared editing state and the window's actions.
#pragma once

class QAction;
class QObject;
class QString;

namespace tarvek {

class EditorHost {
 public:
  virtual ~EditorHost() = default;

  // The change handler of every field: marks the configuration modified
  // and not finished, unless the program itself is filling the fields.
  virtual void NotifyChange(QObject* sender) = 0;
  virtual void SetFinished(bool finished) = 0;
  virtual bool IsFinished() const = 0;
  // True while the loading counter is above zero.
  virtual bool IsUpdating() const = 0;
  // One of the window's actions by name ("acSendAll", "acSaveCurrent", ...).
  virtual QAction* Action(const QString& name) const = 0;
};

}  // namespace tarvek
