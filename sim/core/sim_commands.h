// The command lines kt512-sim takes on standard input while it runs, so
// that a test can change the transmitter's state mid-run. Pure parsing.
#pragma once

#include <optional>
#include <string>

#include "sim/core/device_clock.h"
#include "sim/core/event_log.h"
#include "sim/core/fault_rules.h"
#include "sim/core/sim_options.h"

namespace tarvek::sim {

struct SimCommand {
  enum class Kind {
    Quit, CallIn, AddFault, ClearFaults, DamageEvery, UdpLoss, SetClock, HostClock, AddEvent, EventsFile,
    ClearEvents
  } kind = Kind::Quit;
  CallInTarget call_in;
  FaultRule rule;
  unsigned number = 0;
  DamageKind damage = DamageKind::Check;
  BcdTime clock{};
  bool stopped = false;
  EventRecord event{};
  std::string path;
};

// None, with the reason in `error`, for a line that is no command.
std::optional<SimCommand> parse_command(const std::string& line, std::string& error);

}  // namespace tarvek::sim
