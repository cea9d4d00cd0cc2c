// The program's folders, decided once at start-up: beside the program file
// (portable) or in the package's and the user's folders (installed).
#pragma once

#include <QString>
#include <QStringList>

namespace tarvek {

enum class FolderMode { Portable, Installed };

struct AppFolders {
  FolderMode mode = FolderMode::Portable;
  QString program;       // the program file's folder, with a trailing separator
  QString data;          // first folder offered for configuration files
  QString backups;       // device configurations kept before programming ("Kopie")
  QString settings;      // folder of the settings file
  QString settingsFile;  // settings + "TARVEK.INI"
  QString protocols;     // the first of protocolFolders
  // Every folder searched for communication libraries, in order; one
  // Protocol may be described only once across all of them.
  QStringList protocolFolders;
  QString guide;         // the user guide's HTML pages
};

// Where the user's own files go on this system (XDG base directories).
struct UserFolders {
  QString config;  // $XDG_CONFIG_HOME, else ~/.config
  QString data;    // $XDG_DATA_HOME, else ~/.local/share
};

// From the environment: XDG_CONFIG_HOME / XDG_DATA_HOME when they are
// absolute paths, otherwise below HOME.
UserFolders UserFoldersFromEnvironment();

// The layout beside the program: Dane/, Program/TARVEK.INI,
// Program/Protocols/, Kopie/ and doc/html/.
AppFolders ComputeFolders(const QString& programFolder);

// The package's layout: the program in <prefix>/bin, its libraries in
// <prefix>/lib/tarvek/Protocols plus the user's own
// <data>/tarvek/Protocols, the settings in <config>/tarvek/TARVEK.INI,
// configurations in <data>/tarvek/Dane and backups in <data>/tarvek/Kopie.
// Without the package's folders beside it (a read-only copy), the libraries
// and the guide stay those beside the program.
AppFolders ComputeInstalledFolders(const QString& programFolder, const UserFolders& user);

// Installed when the package's library folder sits beside the program's
// folder and the program's folder has no Program/ of its own, or when the
// program's folder cannot be written to; portable otherwise (the build
// tree, a copied folder).
bool IsInstalledLayout(const QString& programFolder);

// The one decision the window, tarvek-cli and the demo share.
AppFolders DecideFolders(const QString& programFolder);

// Creates the folders the user's files go to (installed mode); portable
// folders are left as they are. False when one could not be made.
bool CreateUserFolders(const AppFolders& folders);

// The package's library folder relative to the program's folder.
inline constexpr const char* kInstalledProtocolsRelative = "../lib/tarvek/Protocols";
// The user guide relative to the program's folder, installed.
inline constexpr const char* kInstalledGuideRelative = "../share/doc/tarvek/html";

}  // namespace tarvek
