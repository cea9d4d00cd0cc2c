// The command line of kt512-sim, parsed into its settings.
// Pure: no files or sockets are touched here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/core/device.h"
#include "sim/core/engine.h"

namespace tarvek::sim {

struct CallInTarget {
  bool tcp = true;
  std::string host;
  std::uint16_t port = 0;
};

struct SimOptions {
  std::string memory_file;  // empty: memory lives in RAM only
  DeviceIdentity identity;
  std::size_t events = 0;
  bool pty = false;
  std::string pty_link;
  std::optional<std::uint16_t> tcp_port;
  std::optional<std::uint16_t> udp_port;
  std::optional<CallInTarget> call_in;
  FaultOptions faults;
  bool verbose = false;
  bool stdin_commands = false;  // read "call-in ..." and "quit" lines from stdin
};

struct ParsedOptions {
  std::optional<SimOptions> options;  // none on an error or --help
  std::string error;
  bool help = false;
};

ParsedOptions parse_options(const std::vector<std::string>& args);
// "tcp:HOST:PORT" or "udp:HOST:PORT" (HOST may be a bracketed IPv6 address).
bool parse_call_in(const std::string& text, CallInTarget& target);
const char* usage_text();

}  // namespace tarvek::sim
