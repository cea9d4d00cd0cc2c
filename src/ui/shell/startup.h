// The program's start-up: preparation without windows, the splash, the
// main window, and the message loop.
#pragma once

namespace tarvek {

int RunTarvek(int argc, char** argv);

}  // namespace tarvek
