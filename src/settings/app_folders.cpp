#include "settings/app_folders.h"

#include <QDir>
#include <QFileInfo>

namespace tarvek {

namespace {

QString WithSeparator(QString folder) {
  if (!folder.endsWith(u'/')) folder += u'/';
  return folder;
}

QString SubfolderOr(const QString& base, const QString& name) {
  const QString candidate = base + name + u'/';
  return QFileInfo(candidate).isDir() ? candidate : base;
}

}  // namespace

AppFolders ComputeFolders(const QString& programFolder) {
  AppFolders folders;
  folders.program = WithSeparator(QDir::cleanPath(programFolder));
  folders.data = SubfolderOr(folders.program, QStringLiteral("Dane"));
  folders.settings = SubfolderOr(folders.program, QStringLiteral("Program"));
  folders.settingsFile = folders.settings + QStringLiteral("TARVEK.INI");
  folders.protocols = folders.settings + QStringLiteral("Protocols/");
  return folders;
}

}  // namespace tarvek
