// The exit rule of a field: what runs when the user leaves it, and what the
// binding runs before saving or after loading it, so half-edited values are
// completed or refused the same way everywhere.
#pragma once

#include <functional>

class QWidget;

namespace tarvek {

// Returns true when the value is accepted (possibly normalised), false when
// it was refused; a refusing rule has told the user why and kept the focus.
using ExitRule = std::function<bool(QWidget* field)>;

// Attaches the rule to the field; it lives and dies with the field.
// The rule also runs whenever the field loses the keyboard focus.
void SetExitRule(QWidget* field, ExitRule rule);
bool HasExitRule(const QWidget* field);
// Runs the field's rule; true when it has none.
bool RunExitRule(QWidget* field);

}  // namespace tarvek
