// The help texts of the editor's fields, shown as multi-line tooltips; two
// of them (test group, reaction lists) follow the operating mode.
#pragma once

#include <QString>

class QWidget;

namespace tarvek {

// The text as written, "\r" marking line breaks; empty for a field without
// help. Numbered families are found by any member ("edWePob3").
QString HelpText(const QString& fieldName);
QString ModeHelpText(const QString& fieldName, bool gprs);

// A tooltip showing `text` with its line breaks, word-wrapped.
QString ToolTipOf(const QString& text);

// Gives every named child of `root` that has a help text its tooltip.
void ApplyHelpTexts(QWidget* root);
// The mode-dependent tooltips of the test group and the reaction lists.
void ApplyModeHelpTexts(QWidget* root, bool gprs);

}  // namespace tarvek
