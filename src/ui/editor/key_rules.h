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

// Report code fields: only report text characters.
void InstallReportTextRule(QLineEdit* edit);
// Phone numbers: digits, and "+" only as the first character.
void InstallPhoneNumberRule(QLineEdit* edit);
// Digits only, at most `maxDigits` typed (a longer value set by the program
// is kept as it is, so nothing loaded is lost without notice).
void InstallDigitsRule(QLineEdit* edit, int maxDigits);

}  // namespace tarvek
