// The command line of kt512-sim, parsed into its settings.
// Pure: no files or sockets are touched here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/factory_secrets.h"
#include "sim/core/device.h"
#include "sim/core/device_clock.h"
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
  std::string access_code{kDefaultFactoryAccessCode};  // of a new memory
  std::size_t events = 0;
  std::string events_file;  // hex lines, newest first
  std::optional<BcdTime> clock;
  bool clock_stopped = false;
  bool pty = false;
  std::string pty_link;
  std::optional<std::uint16_t> tcp_port;
  std::optional<std::uint16_t> udp_port;
  std::optional<CallInTarget> call_in;
  FaultOptions faults;
  bool verbose = false;
  bool stdin_commands = false;  // read command lines (sim_commands.h) from stdin
};

struct ParsedOptions {
  std::optional<SimOptions> options;  // none on an error or --help
  std::string error;
  bool help = false;
};

ParsedOptions parse_options(const std::vector<std::string>& args);
// "tcp:HOST:PORT" or "udp:HOST:PORT" (HOST may be a bracketed IPv6 address).
bool parse_call_in(const std::string& text, CallInTarget& target);
// "N" or "N:KIND" (KIND check, length, magic or stray; check when absent).
bool parse_damage_every(const std::string& text, unsigned& every, DamageKind& kind);
const char* usage_text();

}  // namespace tarvek::sim
