// What the command line asks the program to do at its first show. The
// first deciding argument wins; switches are compared without regard to case.
#pragma once

#include <QString>
#include <QStringList>

namespace tarvek {

enum class StartAction { New, Open, ReadDevice, RemoteConnect };

struct StartupDecision {
  StartAction action = StartAction::New;
  QString fileName;        // for Open
  bool openDisabled = false;  // "/NOOPEN" seen before the deciding argument
};

// `arguments` without the program name.
StartupDecision DecideStartup(const QStringList& arguments);
// Any argument equal to "/DONTSAVE".
bool HasDontSave(const QStringList& arguments);

}  // namespace tarvek
