#include "ui/shell/command_line.h"

#include <QFileInfo>

namespace tarvek {

namespace {
bool Is(const QString& argument, const char* name) {
  return argument.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}
}  // namespace

bool ExistingFile(const QString& name) { return QFileInfo(name).isFile(); }

namespace {
// Here an absolute file name begins with "/" too. A switch is one word; a
// name with a further "/" or a "." is a file, found or not, so that a
// missing one is reported like any other.
bool LooksLikePath(const QString& argument) {
  return argument.indexOf(u'/', 1) > 0 || argument.contains(u'.');
}
}  // namespace

StartupDecision DecideStartup(const QStringList& arguments,
                              const std::function<bool(const QString&)>& isFile) {
  StartupDecision decision;
  for (const QString& argument : arguments) {
    if (argument.isEmpty()) continue;
    if (!argument.startsWith(u'/')) {
      decision.action = StartAction::Open;
      decision.fileName = argument;
      return decision;
    }
    if (Is(argument, "/GET")) {
      decision.action = StartAction::ReadDevice;
      return decision;
    }
    if (Is(argument, "/RCONNECT")) {
      decision.action = StartAction::RemoteConnect;
      return decision;
    }
    if (Is(argument, "/NEW")) {
      decision.action = StartAction::New;
      return decision;
    }
    if (Is(argument, "/NOOPEN")) {
      decision.openDisabled = true;
    } else if (!Is(argument, "/DONTSAVE") && (isFile(argument) || LooksLikePath(argument))) {
      decision.action = StartAction::Open;
      decision.fileName = argument;
      return decision;
    }
    // Any other switch is skipped.
  }
  return decision;
}

bool HasDontSave(const QStringList& arguments) {
  for (const QString& argument : arguments) {
    if (Is(argument, "/DONTSAVE")) return true;
  }
  return false;
}

}  // namespace tarvek
