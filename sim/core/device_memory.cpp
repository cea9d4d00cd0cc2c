// Memory persistence: whole-file read, temporary file + rename on write.
#include "sim/core/device_memory.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "wire/codes.h"

namespace tarvek::sim {

// Access codes longer than four characters are cut to four; shorter ones leave the remaining bytes
// zero.
std::vector<std::uint8_t> DeviceMemory::blank_image(std::string_view access_code) {
  std::vector<std::uint8_t> image(wire::kMemorySize, 0);
  for (std::size_t i = 0; i < access_code.size() && i < 4; ++i) {
    image[wire::kAccessCodeAddress + i] = static_cast<std::uint8_t>(access_code[i]);
  }
  return image;
}

std::optional<DeviceMemory> DeviceMemory::open(const std::string& path, std::vector<std::uint8_t> factory,
                                               std::string& error) {
  if (factory.size() != wire::kMemorySize) {
    error = "factory memory holds " + std::to_string(factory.size()) + " bytes, expected " +
            std::to_string(wire::kMemorySize);
    return std::nullopt;
  }
  DeviceMemory memory;
  memory.path_ = path;
  // With no path, memory lives only in RAM and save does nothing.
  if (path.empty()) {
    memory.bytes_ = std::move(factory);
    return memory;
  }
  std::error_code ec;
  // An error from exists counts as the file being absent, so the factory image is then written to
  // the path.
  if (!std::filesystem::exists(path, ec)) {
    memory.bytes_ = std::move(factory);
    if (!memory.save(memory.bytes_, error)) {
      error = "cannot create memory file " + path + " (" + error + ")";
      return std::nullopt;
    }
    return memory;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read memory file " + path;
    return std::nullopt;
  }
  // The whole file is read first, so a file of the wrong size is reported and left as it was.
  memory.bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (memory.bytes_.size() != wire::kMemorySize) {
    error = "memory file " + path + " holds " + std::to_string(memory.bytes_.size()) + " bytes, expected " +
            std::to_string(wire::kMemorySize) + "; left unchanged";
    return std::nullopt;
  }
  // Every write goes through a new file beside this one: find out now, not
  // at the first Set, that the folder refuses it.
  if (!memory.save(memory.bytes_, error)) {
    error = "memory file " + path + " cannot be written (" + error + ")";
    return std::nullopt;
  }
  return memory;
}

std::array<std::uint8_t, 4> DeviceMemory::access_code() const {
  std::array<std::uint8_t, 4> code{};
  // Relies on bytes_ holding the full memory size, which open guarantees before returning a
  // memory.
  std::copy_n(bytes_.begin() + wire::kAccessCodeAddress, 4, code.begin());
  return code;
}

bool DeviceMemory::write(std::uint16_t address, std::span<const std::uint8_t> data, std::string& error) {
  // Widened so address plus size cannot wrap.
  if (std::size_t{address} + data.size() > bytes_.size()) {
    error = "write past the end of memory";
    return false;
  }
  // The change is made on a copy and kept only once save succeeds, so a failed write leaves both
  // RAM and the file unchanged.
  std::vector<std::uint8_t> next = bytes_;
  std::copy(data.begin(), data.end(), next.begin() + address);
  if (!save(next, error)) return false;
  bytes_ = std::move(next);
  return true;
}

bool DeviceMemory::save(const std::vector<std::uint8_t>& image, std::string& error) const {
  if (path_.empty()) return true;
  // The temporary file sits beside the target, so the rename stays within one folder and replaces
  // the file whole.
  const std::string temp = path_ + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    out.close();
    // Checked after close, so a failure while flushing is caught too. errno is saved before remove
    // can change it.
    if (!out) {
      const int why = errno;
      std::remove(temp.c_str());
      error = "cannot write " + temp + ": " + std::strerror(why);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path_, ec);
  if (ec) {
    // The temporary file is removed on this failure as well, so none is left behind.
    std::remove(temp.c_str());
    error = "cannot replace " + path_ + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace tarvek::sim
