// The program's list of communication libraries, filled once at start-up,
// and what it offers: the libraries of one connection kind, the choice lines
// of the selection window, the kinds of connection that are possible.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "comm/library_record.h"

namespace tarvek {

using LibraryList = std::vector<RProtLibraryInfoEx>;

// The list of the running program (empty until discovery fills it).
LibraryList& ProtocolLibraries();

// The first listed library with this Protocol.
const RProtLibraryInfoEx* FindLibrary(const LibraryList& list, std::uint16_t protocol);

// Local libraries are always offered; the others only while the editor's
// configuration is finished.
std::uint32_t OfferedProtocols(const LibraryList& list, bool finished);

struct ProtocolChoice {
  std::string Text;  // "Lokalna (name)", "Sieciowa (name)", "Inna (name)"
  std::uint16_t Protocol = 0;
};

// The libraries of the asked kind (1 local, 2 network, tested as bits) among
// the offered ones, in list order.
std::vector<ProtocolChoice> ProtocolChoices(const LibraryList& list, std::uint16_t kind, bool finished);

}  // namespace tarvek
