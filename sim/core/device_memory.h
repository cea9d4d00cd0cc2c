// The transmitter's configuration memory (0x0000-0x161F), kept in a file
// that is replaced atomically after every accepted write.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek::sim {

class DeviceMemory {
 public:
  // Zeros with the access code at 0x161C: the memory when no better
  // factory image is at hand.
  static std::vector<std::uint8_t> blank_image(std::string_view access_code = "7C3A");

  // Loads `path`, or creates it holding `factory` when it does not exist;
  // an empty path keeps `factory` in RAM only. None (with one line in
  // `error`) when the file exists but is not a memory image (it is left
  // untouched), when `factory` has the wrong size, or when the file's
  // folder does not take new files (every write would fail).
  static std::optional<DeviceMemory> open(const std::string& path, std::vector<std::uint8_t> factory,
                                          std::string& error);

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::array<std::uint8_t, 4> access_code() const;

  // Writes and persists; on a failed save nothing changes and `error` says why.
  bool write(std::uint16_t address, std::span<const std::uint8_t> data, std::string& error);

 private:
  bool save(const std::vector<std::uint8_t>& image, std::string& error) const;

  std::string path_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace tarvek::sim
