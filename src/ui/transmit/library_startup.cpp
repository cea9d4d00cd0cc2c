/*
 * Converts the protocol folders to standard strings, finds the libraries in them, stores them as
 * the program's library list and reports which kinds were found. A duplicate-protocol error is
 * shown, but the libraries found are still stored.
 */
#include "ui/transmit/library_startup.h"

#include "comm/library_discovery.h"
#include "comm/library_list.h"
#include "comm/operation_table.h"
#include "ui/common/message_boxes.h"

namespace tarvek {

FoundLibraryKinds DiscoverProtocolLibraries(const QStringList& protocolFolders) {
  std::vector<std::string> folders;
  for (const QString& folder : protocolFolders) folders.push_back(folder.toStdString());
  DiscoveryResult found = FindProtocolLibraries(folders, kDevice.LibraryMask, kLibraryFamily);
  if (!found.Success) {
    ShowError(QString::fromStdString(DuplicateProtocolText(found.DuplicateListed, found.DuplicateFile)));
  }
  LibraryList& list = ProtocolLibraries();
  // The list is replaced, not extended, so a second call drops the libraries a first call found.
  list = std::move(found.Libraries);
  if (list.empty()) {
    ShowWarning(QStringLiteral("Brak bibliotek obsługi transmisji!\nKomunikacja z urządzeniem nie będzie możliwa."));
  }
  FoundLibraryKinds kinds;
  for (const RProtLibraryInfoEx& library : list) {
    if (library.Info.Kind == TARVEK_KIND_LOCAL) kinds.local = true;
    if (library.Info.Kind == TARVEK_KIND_NETWORK) kinds.network = true;
  }
  return kinds;
}

}  // namespace tarvek
