/*
 * Decides where the program keeps its files. DecideFolders tests the program's folder with
 * IsInstalledLayout and builds one of two layouts: the portable one, with everything beside the
 * program, or the installed one, which puts the user's files under the XDG folders read from the
 * environment. Folder paths are cleaned and end in '/', so file names are appended directly. In
 * portable mode Dane and Program are used only when they exist, otherwise the program folder
 * itself. CreateUserFolders runs after the decision and creates folders only in installed mode.
 */
#include "settings/app_folders.h"

#include <QDir>
#include <QFileInfo>

namespace tarvek {

namespace {

QString WithSeparator(QString folder) {
  if (!folder.endsWith(u'/')) folder += u'/';
  return folder;
}

// The subfolder, slash included, is used only when it exists; otherwise files go directly in the
// program folder.
QString SubfolderOr(const QString& base, const QString& name) {
  const QString candidate = base + name + u'/';
  return QFileInfo(candidate).isDir() ? candidate : base;
}

QString Below(const QString& base, const char* relative) {
  return WithSeparator(QDir::cleanPath(base + QString::fromLatin1(relative)));
}

// The first folder when it is there, else the second when that is, else the first.
QString ExistingOr(const QString& first, const QString& second) {
  // When neither exists, the first folder is kept, so the installed path wins by default.
  return QFileInfo(first).isDir() || !QFileInfo(second).isDir() ? first : second;
}

// A relative or empty variable falls back, as the XDG base directory rules require.
QString AbsoluteOr(const QByteArray& value, const QString& fallback) {
  const QString path = QString::fromLocal8Bit(value);
  return !path.isEmpty() && QDir::isAbsolutePath(path) ? path : fallback;
}

}  // namespace

UserFolders UserFoldersFromEnvironment() {
  const QString home = QDir::cleanPath(QString::fromLocal8Bit(qgetenv("HOME")));
  UserFolders user;
  user.config = QDir::cleanPath(AbsoluteOr(qgetenv("XDG_CONFIG_HOME"), home + QStringLiteral("/.config")));
  user.data = QDir::cleanPath(AbsoluteOr(qgetenv("XDG_DATA_HOME"), home + QStringLiteral("/.local/share")));
  return user;
}

AppFolders ComputeFolders(const QString& programFolder) {
  AppFolders folders;
  folders.mode = FolderMode::Portable;
  folders.program = WithSeparator(QDir::cleanPath(programFolder));
  folders.data = SubfolderOr(folders.program, QStringLiteral("Dane"));
  // Unlike Dane and Program, the backups folder is not checked for existence.
  folders.backups = folders.program + QStringLiteral("Kopie/");
  folders.settings = SubfolderOr(folders.program, QStringLiteral("Program"));
  folders.settingsFile = folders.settings + QStringLiteral("TARVEK.INI");
  folders.protocols = folders.settings + QStringLiteral("Protocols/");
  folders.protocolFolders = {folders.protocols};
  folders.guide = folders.program + QStringLiteral("doc/html/");
  return folders;
}

AppFolders ComputeInstalledFolders(const QString& programFolder, const UserFolders& user) {
  AppFolders folders;
  folders.mode = FolderMode::Installed;
  folders.program = WithSeparator(QDir::cleanPath(programFolder));
  const QString own = WithSeparator(user.data) + QStringLiteral("tarvek/");
  folders.data = own + QStringLiteral("Dane/");
  folders.backups = own + QStringLiteral("Kopie/");
  folders.settings = WithSeparator(user.config) + QStringLiteral("tarvek/");
  folders.settingsFile = folders.settings + QStringLiteral("TARVEK.INI");
  // A copied folder that cannot be written to keeps its own libraries and
  // guide; only the user's files move to the user's folders.
  folders.protocols = ExistingOr(Below(folders.program, kInstalledProtocolsRelative),
                                 folders.program + QStringLiteral("Program/Protocols/"));
  // The package's libraries come first and the user's own folder second; CreateUserFolders creates
  // only the last one.
  folders.protocolFolders = {folders.protocols, own + QStringLiteral("Protocols/")};
  folders.guide = ExistingOr(Below(folders.program, kInstalledGuideRelative), folders.program + QStringLiteral("doc/html/"));
  return folders;
}

bool IsInstalledLayout(const QString& programFolder) {
  const QString program = WithSeparator(QDir::cleanPath(programFolder));
  // A folder the user cannot write to is taken as installed, whatever lies beside it.
  if (!QFileInfo(program).isWritable()) return true;
  // Root may write anywhere, so writability alone does not tell a package
  // in /usr/bin from a copied folder.
  return QFileInfo(Below(program, kInstalledProtocolsRelative)).isDir() &&
         !QFileInfo(program + QStringLiteral("Program")).isDir();
}

AppFolders DecideFolders(const QString& programFolder) {
  return IsInstalledLayout(programFolder) ? ComputeInstalledFolders(programFolder, UserFoldersFromEnvironment())
                                          : ComputeFolders(programFolder);
}

// Every folder is attempted even after one fails, and mkpath also succeeds for folders that
// already exist.
bool CreateUserFolders(const AppFolders& folders) {
  if (folders.mode != FolderMode::Installed) return true;
  bool made = true;
  for (const QString& folder : {folders.settings, folders.data, folders.protocolFolders.back()}) {
    made = QDir().mkpath(folder) && made;
  }
  return made;
}

}  // namespace tarvek
