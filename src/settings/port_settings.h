// The "Port" section of the settings file: what the last connection used
// and how many events to read. Shared by the transmission window and the
// connection wizard.
#pragma once

#include <cstdint>
#include <string>

namespace tarvek {

class IniFile;

struct PortSettings {
  std::int64_t Port = 1;      // serial port number of the last connection
  std::int64_t Network = 0;   // kind of the last connection
  std::int64_t Timeout = 10;  // seconds, last network connection
  std::string RemoteIP;       // dotted address, last network connection
  std::int64_t Tcp = 0;       // 0 UDP, 1 TCP
  std::int64_t Flags = 0;     // protocol choice shown in the transmission window
  std::int64_t Events = 0;    // number of events to read
};

inline constexpr const char* kPortSection = "Port";

PortSettings ReadPortSettings(const IniFile& settings);
// Only the events count is written by the transmission window.
void WriteEventsSetting(IniFile& settings, std::int64_t events);
// What the connection wizard keeps of the last connection.
void WriteConnectionSettings(IniFile& settings, const PortSettings& values);

}  // namespace tarvek
