// What the command line asks the program to do at its first show. The
// first deciding argument wins; switches are compared without regard to case.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "ui/workspace/start_action.h"

namespace tarvek {

bool ExistingFile(const QString& name);

struct StartupDecision {
  StartAction action = StartAction::New;
  QString fileName;        // for Open
  bool openDisabled = false;  // "/NOOPEN" seen before the deciding argument
};

// `arguments` without the program name. Switches begin with "/", and so do
// absolute paths here: an unknown "/..." argument is a file name when
// `isFile` says such a file exists or it has a further "/" or a "." in it,
// and is skipped as a switch otherwise.
StartupDecision DecideStartup(const QStringList& arguments,
                              const std::function<bool(const QString&)>& isFile = ExistingFile);
// Any argument equal to "/DONTSAVE".
bool HasDontSave(const QStringList& arguments);

}  // namespace tarvek
