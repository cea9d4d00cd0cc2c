// tarvek-cli info: connects, checks the device and prints its name and
// firmware version and the library used.
#include <ostream>

#include "command.h"
#include "config/builtin_values.h"
#include "device/device_link.h"

namespace tarvek::cli {

namespace {

int RunInfo(const std::vector<std::string>& args, CliStreams& io) {
  auto start = StartDeviceCommand("info", args, {}, {}, io);
  if (!start) return kExitRefused;
  if (!start->args.positional.empty()) return Refuse(io, "info: nieoczekiwany argument " + start->args.positional.front());
  InterruptGuard interrupt;
  int exit = kExitOk;
  // Each target gets its own link, opened and closed within one pass. A device failure is reported
  // and the loop moves on, so the exit is 1 if any target failed.
  for (const Target& target : start->targets) {
    DeviceLink link(*start->environment, start->args.connection, target, io);
    if (!link.Open(ChosenAccessCode(start->args.connection, FactoryValues().ReadText("CACode")))) {
      // A usage fault ends the whole command at once, leaving later targets unvisited.
      if (link.UsageFault()) return Refuse(io, "info: " + link.FailureText());
      exit = DeviceFailure(io, target.Label(), link.FailureText());
      continue;
    }
    // Each reachable target gets one tab-separated line: its label, the device name with firmware
    // version, and the library used.
    io.out << target.Label() << '\t' << link.Host().DeviceVersion() << '\t' << link.Host().Protocol() << '\n';
  }
  return exit;
}

}  // namespace

extern const Command kInfoCommand{
    "info",
    "",
    "sprawdza nadajnik: typ urządzenia i wersja oprogramowania",
    "Łączy się z nadajnikiem, sprawdza, czy to właściwe urządzenie, i wypisuje\n"
    "połączenie, nazwę urządzenia z wersją oprogramowania oraz użytą bibliotekę.\n" TARVEK_CLI_CONNECTION_HELP,
    RunInfo,
};

}  // namespace tarvek::cli
