// Hexadecimal text helpers: bytes to upper-case hex and back.
// Everything the program writes is upper case; everything it reads may be either case.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

// Value of one hexadecimal digit (either case), or -1 for any other character.
int HexDigitValue(char c) noexcept;

// True when every character of the text is a hexadecimal digit (an empty text is).
bool IsHexText(std::string_view text) noexcept;

// Two upper-case hexadecimal digits per byte, in order.
std::string BytesToHex(std::span<const std::uint8_t> bytes);
std::string BytesToHex(std::string_view bytes);

// The bytes of a hex text of either case; nothing when the length is odd or a
// character is not a hexadecimal digit.
std::optional<std::vector<std::uint8_t>> HexToBytes(std::string_view text);

}  // namespace tarvek
