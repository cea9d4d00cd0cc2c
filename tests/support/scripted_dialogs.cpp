/*
 * Implements the scripted dialog service. Each call records what the program asked to show, then
 * takes the next item from the front of its queue: a scripted answer, a file name or a dialog
 * action. An empty queue gives Cancel, an empty name or Rejected. ScopedScriptedDialogs installs
 * the service through SetDialogs and keeps the service it replaced, which it hands back on
 * destruction.
 */
#include "scripted_dialogs.h"

#include <QApplication>

namespace tarvek::testing {

void ScriptedDialogs::Message(MessageKind kind, const QString& caption, const QString& text) {
  messages.push_back({kind, caption, text, QApplication::overrideCursor() != nullptr});
  if (onMessage) onMessage(messages.back());
}

Answer ScriptedDialogs::Question(const QString& caption, const QString& text) {
  questions << text;
  // A question is also logged as an Information message, so tests that check messages see
  // questions too.
  messages.push_back(
      {MessageKind::Information, caption, text, QApplication::overrideCursor() != nullptr});
  if (answers.empty()) return Answer::Cancel;
  const Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

QString ScriptedDialogs::OpenFileName(const FileDialogRequest& request) {
  fileRequests.push_back(request);
  if (fileNames.empty()) return {};
  QString name = fileNames.front();
  fileNames.pop_front();
  return name;
}

QString ScriptedDialogs::SaveFileName(const FileDialogRequest& request) {
  // Save dialogs share the queue and request log of open dialogs, so a test scripts both kinds in
  // one list.
  return OpenFileName(request);
}

int ScriptedDialogs::Exec(QDialog& dialog) {
  if (dialogActions.empty()) return QDialog::Rejected;
  auto action = std::move(dialogActions.front());
  dialogActions.pop_front();
  return action(dialog);
}

QStringList ScriptedDialogs::MessageTexts() const {
  QStringList texts;
  for (const ShownMessage& message : messages) texts << message.text;
  return texts;
}

ScopedScriptedDialogs::ScopedScriptedDialogs() {
  auto scripted = std::make_unique<ScriptedDialogs>();
  // The raw pointer is kept before ownership moves into SetDialogs, so operator-> can still reach
  // the service.
  scripted_ = scripted.get();
  previous_ = SetDialogs(std::move(scripted));
}

ScopedScriptedDialogs::~ScopedScriptedDialogs() { SetDialogs(std::move(previous_)); }

}  // namespace tarvek::testing
