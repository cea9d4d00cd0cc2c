// What the program holds for its whole run: folders, the settings file and
// the process-wide switches of the command line.
#pragma once

#include <memory>

#include "settings/app_folders.h"
#include "settings/ini_file.h"

namespace tarvek {

struct AppContext {
  AppFolders folders;
  std::unique_ptr<IniFile> settings;
  // "/DONTSAVE": programming does not demand a saved configuration.
  bool skipSave = false;
};

// Decides the folders (installed or portable) and creates the user's ones,
// opens the settings file and builds the value lists
// (their factory secrets come from the settings file).
void InitAppContext(const QString& programFolder, bool skipSave);
AppContext& App();
IniFile& Settings();

}  // namespace tarvek
