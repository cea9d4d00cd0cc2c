/*
 * Turns text lines into letters-only form and back, using a one-byte key derived from each line's
 * index, and splits file content into lines. Each byte is XORed with the key and written as 'A'
 * plus its low nibble, then 'A' plus its high nibble. UnscrambleLine reverses this only when given
 * the same index.
 */
#include "config/line_scrambling.h"

#include <cstdint>

namespace tarvek {

namespace {
std::uint8_t LineKey(std::size_t index) {
  const auto i = static_cast<std::uint16_t>(index);
  // XOR of the index's two low bytes. For example, index 0x0102 gives 0x03; higher bits of the
  // index are dropped first.
  return static_cast<std::uint8_t>((i & 0xFF) ^ (i >> 8));
}
}  // namespace

std::string ScrambleLine(std::string_view plain, std::size_t index) {
  const std::uint8_t key = LineKey(index);
  std::string stored;
  stored.reserve(plain.size() * 2);
  for (char c : plain) {
    const auto b = static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) ^ key);
    stored += static_cast<char>('A' + (b & 0x0F));
    stored += static_cast<char>('A' + (b >> 4));
  }
  return stored;
}

std::string UnscrambleLine(std::string_view stored, std::size_t index) {
  const std::uint8_t key = LineKey(index);
  std::string plain;
  plain.reserve(stored.size() / 2);
  // A trailing odd character is ignored.
  for (std::size_t i = 0; i + 1 < stored.size(); i += 2) {
    // Arithmetic on any byte, letter or not, so that foreign files read as
    // some bytes rather than fail.
    const unsigned c1 = static_cast<std::uint8_t>(stored[i]) - unsigned{'A'};
    const unsigned c2 = static_cast<std::uint8_t>(stored[i + 1]) - unsigned{'A'};
    plain += static_cast<char>((c1 ^ (c2 << 4) ^ key) & 0xFF);
  }
  return plain;
}

std::vector<std::string> SplitFileLines(std::string_view content) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < content.size()) {
    const char c = content[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(content.substr(start, i - start));
      // CRLF counts as one break, and a lone CR or LF counts as one break each. So "a\r\n\nb"
      // gives "a", "", "b", and a final break adds no empty line.
      i += (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < content.size()) lines.emplace_back(content.substr(start));
  return lines;
}

}  // namespace tarvek
