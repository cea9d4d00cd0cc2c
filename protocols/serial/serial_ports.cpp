/*
 * Maps serial port numbers to device paths, using environment overrides first and otherwise the
 * serial-looking tty entries in sysfs, sorted into a fixed order. list_serial_devices matches
 * sysfs names against the prefix groups, keeping built-in ttyS entries only when their type shows
 * a UART. serial_port_device and serial_port_listed both rely on its result and on the same
 * override lookup.
 */
#include "serial/serial_ports.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <tuple>

namespace tarvek::serialports {

namespace {

struct Group {
  const char* prefix;
  bool needs_hardware;  // the kernel lists ttyS0..31 whether or not a UART is there
};
// The array order is the order of the groups in the list, so built-in ports come before USB
// adapters and USB modems.
constexpr Group kGroups[] = {{"ttyS", true}, {"ttyUSB", false}, {"ttyACM", false}};

void replace_all(std::string& text, const std::string& what, const std::string& with) {
  // The search resumes after the inserted text, so a replacement that contains the pattern is not
  // replaced again.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

// The number after the prefix, or -1 when the rest is no number.
long number_after(const std::string& name, const std::string& prefix) {
  // A name equal to the prefix, or one followed by other characters, gives -1. So "ttyUSB0" is no
  // ttyS entry, because "USB0" is not all digits.
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
  const std::string rest = name.substr(prefix.size());
  if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
  return std::strtol(rest.c_str(), nullptr, 10);
}

// A built-in port has a UART when its "type" is not 0 (PORT_UNKNOWN).
bool has_hardware(const std::filesystem::path& entry) {
  std::ifstream type(entry / "type");
  int value = 0;
  // A missing or unreadable type file counts as no hardware.
  return static_cast<bool>(type >> value) && value != 0;
}

}  // namespace

std::vector<std::string> list_serial_devices(const std::string& sysfs, const std::string& dev) {
  std::vector<std::tuple<int, long, std::string>> found;
  std::error_code ec;
  // With the error-code form, a missing sysfs folder gives an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(sysfs, ec)) {
    const std::string name = entry.path().filename().string();
    for (int group = 0; group < static_cast<int>(std::size(kGroups)); ++group) {
      const long number = number_after(name, kGroups[group].prefix);
      if (number < 0) continue;
      if (kGroups[group].needs_hardware && !has_hardware(entry.path())) continue;
      found.emplace_back(group, number, dev + "/" + name);
    }
  }
  // Tuples sort by group and then by number as a number, so ttyUSB2 comes before ttyUSB10.
  std::sort(found.begin(), found.end());
  std::vector<std::string> devices;
  for (const auto& item : found) devices.push_back(std::get<2>(item));
  return devices;
}

namespace {
std::string overridden(unsigned port) {
  const std::string own = "TARVEK_SERIAL_DEVICE_" + std::to_string(port);
  if (const char* path = std::getenv(own.c_str()); path != nullptr && *path != '\0') return path;
  if (const char* p = std::getenv("TARVEK_SERIAL_DEVICE_PATTERN"); p != nullptr && *p != '\0') {
    std::string pattern = p;
    replace_all(pattern, "{n}", std::to_string(port));
    // Port 0 has no n - 1, so {i} becomes 0 there. For example, /dev/pts/{i} gives /dev/pts/0 for
    // port 1.
    replace_all(pattern, "{i}", std::to_string(port == 0 ? 0 : port - 1));
    return pattern;
  }
  return {};
}
}  // namespace

std::string serial_port_device(unsigned port) {
  if (std::string path = overridden(port); !path.empty()) return path;
  const std::vector<std::string> devices = list_serial_devices();
  // With ttyS0 and ttyUSB0 listed, port 2 gives /dev/ttyUSB0 and port 3 falls through to
  // /dev/ttyS2.
  if (port >= 1 && port <= devices.size()) return devices[port - 1];
  return "/dev/ttyS" + std::to_string(port == 0 ? 0 : port - 1);
}

bool serial_port_listed(unsigned port) {
  // An override counts as listed whether or not its device exists.
  if (!overridden(port).empty()) return true;
  return port >= 1 && port <= list_serial_devices().size();
}

}  // namespace tarvek::serialports
