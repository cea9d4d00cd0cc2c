// Key rules of the editor's text fields: the character sets the transmitter
// accepts; other keys (and pastes) are refused silently.
#pragma once

#include <QChar>

class QLineEdit;

namespace tarvek {

bool IsDigitChar(QChar c);
bool IsHexDigitChar(QChar c);
// Every code from 32 (blank) up.
bool IsPrintableChar(QChar c);
// 32 .. 90 ("Z"), "_" and "a" .. "z": what a report text may hold.
bool IsReportTextChar(QChar c);

// The rules limit what is typed or pasted, never what the program sets: a
// value loaded from a file stays whole even when it breaks the rule.

// Report code fields: only report text characters.
void InstallReportTextRule(QLineEdit* edit, int maxLength);
// Phone numbers: digits, and "+" only as the first character.
void InstallPhoneNumberRule(QLineEdit* edit, int maxLength);
// Digits only.
void InstallDigitsRule(QLineEdit* edit, int maxDigits);
// Any characters, up to the length.
void InstallLengthRule(QLineEdit* edit, int maxLength);

}  // namespace tarvek
