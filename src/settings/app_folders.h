// The program's folders, fixed at start-up from the folder of the program
// file: data (Dane/), settings (Program/) and the protocols folder.
#pragma once

#include <QString>

namespace tarvek {

struct AppFolders {
  QString program;    // with a trailing separator
  QString data;       // program + "Dane/" when it exists, else program
  QString settings;   // program + "Program/" when it exists, else program
  QString settingsFile;
  QString protocols;  // settings + "Protocols/"
};

AppFolders ComputeFolders(const QString& programFolder);

}  // namespace tarvek
