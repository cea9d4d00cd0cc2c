// tarvek-cli clock: the transmitter's clock, read or set from this computer.
#include <ostream>

#include "comm/device_sequences.h"
#include "comm/device_time.h"
#include "command.h"
#include "config/builtin_values.h"
#include "device/device_link.h"

namespace tarvek::cli {

namespace {

// Each target is handled on its own. A device failure sets the exit code to kExitDeviceFailed and
// the loop moves on, so the final code tells whether any target failed. A usage fault ends the
// whole run at once.
int RunClock(const std::vector<std::string>& args, CliStreams& io) {
  auto start = StartDeviceCommand("clock", args, {"--set"}, {}, io);
  if (!start) return kExitRefused;
  if (!start->args.positional.empty()) return Refuse(io, "clock: nieoczekiwany argument " + start->args.positional.front());
  const bool set = start->args.flags.count("--set") != 0;
  InterruptGuard interrupt;
  int exit = kExitOk;
  for (const Target& target : start->targets) {
    DeviceLink link(*start->environment, start->args.connection, target, io);
    // The login code comes from --code, then TARVEK_ACCESS_CODE, then the factory code; no
    // configuration file is consulted here.
    if (!link.Open(ChosenAccessCode(start->args.connection, FactoryValues().ReadText("CACode")))) {
      if (link.UsageFault()) return Refuse(io, "clock: " + link.FailureText());
      exit = DeviceFailure(io, target.Label(), link.FailureText());
      continue;
    }
    std::string timeText;
    // Both paths fill timeText with the device's time as text. That text is validated the same way
    // whichever path ran.
    const bool ok = set ? SetClockFromComputer(link.Session(), LocalNow(), timeText)
                        : ReadClock(link.Session(), timeText);
    link.Host().FinishOutput();
    if (!ok) {
      exit = DeviceFailure(io, target.Label(), link.FailureText());
      continue;
    }
    // The same check as the window makes before it shows the time.
    const auto time = ParseTimeText(timeText);
    // A time that parses but names a date that does not exist, or an hour above 23, counts as a
    // device failure for this target.
    if (!time || !IsExistingDate(time->Year, time->Month, time->Day) || time->Hour > 23 || time->Minute > 59 ||
        time->Second > 59) {
      exit = DeviceFailure(io, target.Label(), "Niewłaściwe dane w polu daty i czasu! (" + timeText + ")");
      continue;
    }
    // One tab-separated line per target on stdout.
    io.out << target.Label() << '\t' << TimeDisplayText(timeText) << '\n';
  }
  return exit;
}

}  // namespace

extern const Command kClockCommand{
    "clock",
    "[--set]",
    "odczytuje zegar nadajnika albo ustawia go według komputera",
    "Bez --set odczytuje zegar nadajnika, z --set ustawia go według zegara tego\n"
    "komputera; wypisuje czas w postaci 20rr-mm-dd, gg:mm:ss. Czas, który nie\n"
    "jest poprawną datą, kończy się kodem 1.\n" TARVEK_CLI_CONNECTION_HELP,
    RunClock,
};

}  // namespace tarvek::cli
