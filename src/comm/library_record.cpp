/*
 * Turns a library's self-description into display texts.
 */
#include "comm/library_record.h"

#include "text/cp1250.h"

namespace tarvek {

std::string LibraryName(const RProtLibraryInfo& info) {
  // Name[0] is the length and the bytes follow it; the text also ends at the first zero byte
  // within that length.
  const std::string_view bytes(reinterpret_cast<const char*>(info.Name + 1), info.Name[0]);
  return Cp1250ToUtf8(bytes.substr(0, bytes.find('\0')));
}

std::string KindText(std::uint16_t kind) {
  switch (kind) {
    case TARVEK_KIND_LOCAL: return "Lokalna";
    case TARVEK_KIND_NETWORK: return "Sieciowa";
    default: return "Inna";
  }
}

std::string LibraryCaption(const RProtLibraryInfo& info) {
  return KindText(info.Kind) + " (" + LibraryName(info) + ")";
}

}  // namespace tarvek
