/*
 * The program's one library list is a function-local static created on first use. Lookups scan it
 * in list order, and the choice lines depend on which Protocol bits the list offers under the
 * finished flag.
 */
#include "comm/library_list.h"

namespace tarvek {

LibraryList& ProtocolLibraries() {
  static LibraryList list;
  return list;
}

const RProtLibraryInfoEx* FindLibrary(const LibraryList& list, std::uint16_t protocol) {
  for (const RProtLibraryInfoEx& library : list) {
    if (library.Info.Protocol == protocol) return &library;
  }
  return nullptr;
}

std::uint32_t OfferedProtocols(const LibraryList& list, bool finished) {
  std::uint32_t offered = 0;
  for (const RProtLibraryInfoEx& library : list) {
    // Protocol values are or-ed as bits, so with finished false only Local libraries' protocols
    // count.
    if (finished || library.Info.Kind == TARVEK_KIND_LOCAL) offered |= library.Info.Protocol;
  }
  return offered;
}

std::vector<ProtocolChoice> ProtocolChoices(const LibraryList& list, std::uint16_t kind, bool finished) {
  const std::uint32_t offered = OfferedProtocols(list, finished);
  std::vector<ProtocolChoice> choices;
  for (const RProtLibraryInfoEx& library : list) {
    // A kind of 3 asks for both local and network libraries.
    if ((library.Info.Kind & kind) == 0 || (library.Info.Protocol & offered) == 0) continue;
    choices.push_back({LibraryCaption(library.Info), library.Info.Protocol});
  }
  return choices;
}

}  // namespace tarvek
