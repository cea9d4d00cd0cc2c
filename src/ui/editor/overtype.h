// Fixed-length overtype editing of code and key fields, shared by the
// editor, the connection wizard and the device code window.
#pragma once

#include <QChar>
#include <QString>
#include <functional>

class QLineEdit;

namespace tarvek {

// The key rule itself. `key` is a typed character, or u'\b' for Backspace.
// An empty `allowed` set means any printable character (code 32 and up) that
// Windows-1250 has.
// Returns true when the field's text changed.
bool OvertypeKey(QLineEdit& field, QChar key, const QString& allowed, bool upperCase);

// Makes `field` an overtype field: ordinary editing (insert, delete, paste,
// cut, undo, drag and drop, input methods) is switched off and every typed
// key goes through OvertypeKey; caret movement and Tab still work.
// `afterKey` runs after every key the rule handled (changed or not).
void InstallOvertype(QLineEdit* field, QString allowed, bool upperCase,
                     std::function<void(QLineEdit&)> afterKey = {});

// Puts "0" characters in front of the text up to the field's maximum length.
void PadLeftWithZeros(QLineEdit& field);

}  // namespace tarvek
