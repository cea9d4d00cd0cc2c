// The program's four standard message boxes and its yes/no questions.
// Only Yes counts as consent; No, Cancel and closing the box mean no.
#pragma once

#include <QString>

#include "ui/common/dialog_service.h"

namespace tarvek {

void ShowError(const QString& text);
void ShowInfo(const QString& text);
void ShowWarning(const QString& text);
// Caption "Potwierdzenie" when none is given.
Answer AskQuestion(const QString& text, const QString& caption = {});
bool AskYes(const QString& text, const QString& caption = {});
// "Dane zostały zmienione. Czy chcesz porzucić zmiany?"; true on Yes.
bool ConfirmDiscard();
// The application's default error box for errors no window handles itself:
// the application title as caption, the error's text.
void ShowUnhandledError(const QString& text);

}  // namespace tarvek
