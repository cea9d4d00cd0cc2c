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

// Every tool tip of the program, also of windows created later, stays up
// for ten seconds. Installing it again does nothing.
void InstallToolTipTime();
inline constexpr int kToolTipMs = 10000;

}  // namespace tarvek
