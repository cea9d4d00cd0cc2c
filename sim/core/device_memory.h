// The transmitter's configuration memory (0x0000-0x161F), kept in a file
// that is replaced atomically after every accepted write.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarvek::sim {

class DeviceMemory {
 public:
  // A memory as a new device has it: zeros, access code "7C3A".
  static std::vector<std::uint8_t> factory_image();

  // Loads `path`, or creates it in the factory state when it does not
  // exist; an empty path keeps the memory in RAM only. None (with a message
  // in `error`) when the file exists but is not a memory image: it is left
  // untouched.
  static std::optional<DeviceMemory> open(const std::string& path, std::string& error);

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
