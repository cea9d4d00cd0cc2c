// The dialog service for tests: answers come from a script, and every
// message, question and file dialog the program showed is recorded.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "ui/common/dialog_service.h"

namespace tarvek::testing {

struct ShownMessage {
  MessageKind kind;
  QString caption;
  QString text;
  bool busyCursor;  // the hourglass was still up when the box appeared
};

class ScriptedDialogs : public DialogService {
 public:
  // Answers to the next questions, in order; Cancel when the script is empty.
  std::deque<Answer> answers;
  // File names for the next open/save dialogs; empty (cancel) when none left.
  std::deque<QString> fileNames;
  // What to do with the next modal windows of ours; rejected when none left.
  std::deque<std::function<int(QDialog&)>> dialogActions;

  // Runs when a message box appears, to look at the program's state then.
  std::function<void(const ShownMessage&)> onMessage;

  std::vector<ShownMessage> messages;
  QStringList questions;
  std::vector<FileDialogRequest> fileRequests;

  void Message(MessageKind kind, const QString& caption, const QString& text) override;
  Answer Question(const QString& caption, const QString& text) override;
  QString OpenFileName(const FileDialogRequest& request) override;
  QString SaveFileName(const FileDialogRequest& request) override;
  int Exec(QDialog& dialog) override;

  QStringList MessageTexts() const;
};

// Installs a scripted service for the scope and gives the system one back.
class ScopedScriptedDialogs {
 public:
  ScopedScriptedDialogs();
  ~ScopedScriptedDialogs();
  ScriptedDialogs* operator->() { return scripted_; }
  ScriptedDialogs& operator*() { return *scripted_; }

 private:
  ScriptedDialogs* scripted_;
  std::unique_ptr<DialogService> previous_;
};

}  // namespace tarvek::testing
