#include "comm/log_text.h"

namespace tarvek {

std::string CutToCharacters(std::string_view utf8, std::size_t characters) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // Continuation bytes (10xxxxxx) belong to the character before them.
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
    if (count == characters) return std::string(utf8.substr(0, i));
    ++count;
  }
  return std::string(utf8);
}

}  // namespace tarvek
