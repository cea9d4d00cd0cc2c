/*
 * Each helper goes through the shared Dialogs() service and fixes the kind and caption, so callers
 * pass only the text. Questions fall back to a default caption when none is given, and AskYes
 * turns every answer except Yes into false.
 */
#include "ui/common/message_boxes.h"

#include "ui/common/app_texts.h"

namespace tarvek {

void ShowError(const QString& text) {
  Dialogs().Message(MessageKind::Error, QStringLiteral("Błąd"), text);
}

void ShowInfo(const QString& text) {
  Dialogs().Message(MessageKind::Information, QStringLiteral("Informacja"), text);
}

void ShowWarning(const QString& text) {
  Dialogs().Message(MessageKind::Warning, QStringLiteral("Ostrzeżenie"), text);
}

Answer AskQuestion(const QString& text, const QString& caption) {
  return Dialogs().Question(caption.isEmpty() ? QStringLiteral("Potwierdzenie") : caption, text);
}

bool AskYes(const QString& text, const QString& caption) {
  return AskQuestion(text, caption) == Answer::Yes;
}

bool ConfirmDiscard() {
  return AskYes(QStringLiteral("Dane zostały zmienione.\nCzy chcesz porzucić zmiany?"));
}

void ShowUnhandledError(const QString& text) {
  // Unlike ShowError, the caption is the application title, not a fixed word.
  Dialogs().Message(MessageKind::Error, ApplicationTitle(), text);
}

}  // namespace tarvek
