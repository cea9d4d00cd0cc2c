// Finding the communication libraries when the main window is created, and
// telling the user when there are none or two describe one protocol.
#pragma once

#include <QStringList>

namespace tarvek {

struct FoundLibraryKinds {
  bool local = false;
  bool network = false;
};

// Fills the program's library list from the protocols folders; shows the
// duplicate-protocol error or the no-libraries warning.
FoundLibraryKinds DiscoverProtocolLibraries(const QStringList& protocolFolders);

}  // namespace tarvek
