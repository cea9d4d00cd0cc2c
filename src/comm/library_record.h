// One discovered communication library as the program keeps it, and the
// texts the program shows for a library (its name and kind).
#pragma once

#include <cstdint>
#include <string>

#include "comm/protocol_contract.h"

namespace tarvek {

// An entry of the library list: what the library said about itself, the
// family it reported, its file name (without folder) and the folder it was
// found in (with a trailing separator; empty: the session's protocols folder).
struct RProtLibraryInfoEx {
  RProtLibraryInfo Info{};
  std::uint32_t Family = 0;
  std::string FileName;
  std::string Folder;
};

// The library's Name (a length-prefixed Windows-1250 text) as UTF-8.
std::string LibraryName(const RProtLibraryInfo& info);
// "Lokalna", "Sieciowa" or "Inna" for Kind 1, 2 or anything else.
std::string KindText(std::uint16_t kind);
// The kind, " (", the name and ")": how a library is offered and shown.
std::string LibraryCaption(const RProtLibraryInfo& info);

}  // namespace tarvek
