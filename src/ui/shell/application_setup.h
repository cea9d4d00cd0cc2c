// What the application object gets before any window: its name, Qt's own
// Polish texts for the standard dialogs, one font and the tool tip time.
#pragma once

class QApplication;

namespace tarvek {

// Sets the application's name (and no display name, which the window system
// would add to every caption), loads the translations and the tool tip time,
// and gives menus and dialogs the main window's font.
void PrepareApplication(QApplication& app);

// Qt's own texts (Yes/No, the file dialogs) in Polish, whatever the
// machine's locale; false when the translation files are not installed.
bool LoadQtTranslations(QApplication& app);

// Before the application object exists: the locale that Qt reports as the
// system's, and that its file dialogs use for sizes and dates, becomes
// Polish whatever the machine's. The C library keeps "." in numbers.
void UsePolishSystemLocale();
// After the application object exists (it sets the C library's locale from
// the environment): numbers printed by the C library keep their ".".
void KeepCNumbers();

// Every tool tip of the program, also of windows created later, stays up
// for ten seconds. Installing it again does nothing.
void InstallToolTipTime();
inline constexpr int kToolTipMs = 10000;

}  // namespace tarvek
