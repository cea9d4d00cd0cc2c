// tarvek-cli events: the transmitter's event log, read as the transmission
// window reads it (with the phone numbers of the stations the events name),
// printed and optionally saved as the event list saves it.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <system_error>

#include "comm/event_reading.h"
#include "comm/operation_table.h"
#include "command.h"
#include "config/builtin_values.h"
#include "device/device_link.h"
#include "text/cp1250.h"
#include "text/file_replace.h"
#include "text/system_reason.h"

namespace tarvek::cli {

namespace {

// The event list's file: one event a line, Windows-1250, CR LF; replaced
// only when the whole content was written (a FIFO or a device is written
// as a stream).
bool WriteEventFile(const std::string& path, const std::vector<EventRow>& rows, std::string& error) {
  std::string content;
  for (const EventRow& row : rows) content += row.Event + "\r\n";
  if (const auto failed = ReplaceFileContent(path, content, FileAccess::Shared)) {
    error = SystemReasonText(failed);
    return false;
  }
  return true;
}

int RunEvents(const std::vector<std::string>& args, CliStreams& io) {
  auto start = StartDeviceCommand("events", args, {}, {"--last", "--csv"}, io);
  if (!start) return kExitRefused;
  if (!start->args.positional.empty()) return Refuse(io, "events: nieoczekiwany argument " + start->args.positional.front());
  if (start->targets.size() != 1) return Refuse(io, "events: podaj jeden nadajnik");
  const int maxEvents = TransmissionProfile().MaxEvents;
  int requested = 0xFFFF;  // all the transmitter has
  if (const auto last = start->args.values.find("--last"); last != start->args.values.end()) {
    const auto number = ParseNumberList(last->second, 1, maxEvents);
    if (!number || number->size() != 1) {
      return Refuse(io, "events: --last: podaj liczbę 1-" + std::to_string(maxEvents));
    }
    requested = number->front();
  }
  const Target& target = start->targets.front();

  InterruptGuard interrupt;
  DeviceLink link(*start->environment, start->args.connection, target, io);
  if (!link.Open(ChosenAccessCode(start->args.connection, FactoryValues().ReadText("CACode")))) {
    if (link.UsageFault()) return Refuse(io, "events: " + link.FailureText());
    return DeviceFailure(io, target.Label(), link.FailureText());
  }
  InstallModelEventDescriber();
  link.Session().ClearErrorFlag();
  std::vector<EventRow> rows;
  const EventReadResult result = ReadEvents(link.Session(), requested, rows);
  link.Host().FinishOutput();
  if (result != EventReadResult::Read) return DeviceFailure(io, target.Label(), link.FailureText());

  for (const EventRow& row : rows) io.out << Cp1250ToUtf8(row.Event) << '\n';
  int exit = kExitOk;
  // A request that failed ends the reading; what came before is still shown.
  if (link.Session().ErrorFlag()) {
    exit = DeviceFailure(io, target.Label(),
                         "odczytano " + std::to_string(rows.size()) + " zdarzeń: " + link.FailureText());
  }
  if (const auto csv = start->args.values.find("--csv"); csv != start->args.values.end()) {
    std::string error;
    if (!WriteEventFile(csv->second, rows, error)) return Refuse(io, "events: " + csv->second + ": " + error);
  }
  return exit;
}

}  // namespace

extern const Command kEventsCommand{
    "events",
    "[--last N] [--csv PLIK]",
    "odczytuje dziennik zdarzeń nadajnika",
    "Odczytuje zdarzenia z nadajnika (najnowsze pierwsze): wszystkie albo N\n"
    "ostatnich, z numerami telefonów stacji, których dotyczą, i wypisuje je w\n"
    "UTF-8. Z --csv zapisuje też listę jak okno zdarzeń (Windows-1250, CR LF).\n"
    "Przerwany odczyt wypisuje zdarzenia odczytane do tej pory i kończy się kodem 1.\n"
    TARVEK_CLI_CONNECTION_HELP,
    RunEvents,
};

}  // namespace tarvek::cli
