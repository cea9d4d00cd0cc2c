// The program's start-up: preparation without windows, the splash, the
// main window, and the message loop.
#pragma once

#include <QStringList>
#include <memory>

namespace tarvek {

class TFDevice;

// The splash phase and the main window, after the settings are open: the
// splash, the application password, then the window, shown. Nothing when
// the password was refused (no window was created).
std::unique_ptr<TFDevice> StartEditing(const QStringList& arguments);

int RunTarvek(int argc, char** argv);

}  // namespace tarvek
