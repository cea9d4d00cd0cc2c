// Hexadecimal text <-> bytes, the form in which the program hands data to
// the libraries. Pure functions; reading accepts either case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek::wire {

// Upper-case hexadecimal, two digits per byte.
std::string to_hex(const std::uint8_t* data, std::size_t size);
inline std::string to_hex(const std::vector<std::uint8_t>& bytes) { return to_hex(bytes.data(), bytes.size()); }

// None when the text has an odd length or a character that is no digit.
std::optional<std::vector<std::uint8_t>> from_hex(std::string_view text);

// The value of one hexadecimal digit, or -1.
int hex_digit(char c);

}  // namespace tarvek::wire
