/*
 * Converts between bytes and hexadecimal text, reading either case and writing upper case only.
 */
#include "text/hex.h"

namespace tarvek {

namespace {
// Indexed by a digit's value, 0 to 15; the string's closing zero is never reached.
constexpr char kUpperDigits[] = "0123456789ABCDEF";
}

int HexDigitValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsHexText(std::string_view text) noexcept {
  for (char c : text) {
    if (HexDigitValue(c) < 0) return false;
  }
  return true;
}

std::string BytesToHex(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    // The high nibble comes first: byte 0xA7 gives "A", then "7".
    text += kUpperDigits[b >> 4];
    text += kUpperDigits[b & 0x0F];
  }
  return text;
}

std::string BytesToHex(std::string_view bytes) {
  return BytesToHex(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> HexToBytes(std::string_view text) {
  // Checked first so that text[i + 1] below is always in range.
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = HexDigitValue(text[i]);
    const int lo = HexDigitValue(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // For "3f", hi is 3 and lo is 15, giving 0x3F.
    bytes.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
  }
  return bytes;
}

}  // namespace tarvek
