// Test and bench helper: the configuration memory as programming and
// read-back move it through PL_DoCommSession, and the hex text their
// requests carry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvek::test {

inline constexpr std::size_t kImageSize = 0x161C;   // what programming writes
inline constexpr std::size_t kMemorySize = 0x1620;  // what read-back reads (the image and the access code)
inline constexpr std::size_t kChunk = 44;           // bytes one session carries

inline std::string hex(const std::uint8_t* data, std::size_t n) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  out.reserve(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    out += digits[data[i] >> 4];
    out += digits[data[i] & 15];
  }
  return out;
}

// An address as a request starts with it.
inline std::string hex4(unsigned value) {
  const std::uint8_t bytes[] = {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
  return hex(bytes, 2);
}

}  // namespace tarvek::test
