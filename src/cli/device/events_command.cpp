// tarvek-cli events: the transmitter's event log, read as the transmission
// window reads it (with the phone numbers of the stations the events name),
// printed and optionally saved as the event list saves it.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <variant>
#include <system_error>

#include "comm/event_reading.h"
#include "comm/operation_table.h"
#include "command.h"
#include "config/builtin_values.h"
#include "device/device_link.h"
#include "device/event_filter_options.h"
#include "events/event_timeline.h"
#include "text/cp1250.h"
#include "text/file_replace.h"
#include "text/system_reason.h"

namespace tarvek::cli {

namespace {

// The event list's file: one event a line, Windows-1250, CR LF; replaced
// only when the whole content was written (a FIFO or a device is written
// as a stream).
bool WriteEventFile(const std::string& path, const std::vector<EventRow>& rows, const std::vector<int>& shown,
                    std::string& error) {
  // The whole content is built before anything is written, so ReplaceFileContent receives it in
  // one call.
  std::string content;
  // Only the rows that passed the filter are written, in printed order, and their text is kept in
  // Windows-1250 rather than converted.
  for (int index : shown) content += rows[static_cast<std::size_t>(index)].Event + "\r\n";
  // A non-empty result carries the system error, and its text becomes the reason reported.
  if (const auto failed = ReplaceFileContent(path, content, FileAccess::Shared)) {
    error = SystemReasonText(failed);
    return false;
  }
  return true;
}

int RunEvents(const std::vector<std::string>& args, CliStreams& io) {
  // --last and --csv take a value, alongside the filter options; --summary is the only plain flag.
  std::set<std::string> valued{"--last", "--csv"};
  valued.insert(std::begin(kEventFilterOptions), std::end(kEventFilterOptions));
  auto start = StartDeviceCommand("events", args, {"--summary"}, valued, io);
  if (!start) return kExitRefused;
  if (!start->args.positional.empty()) return Refuse(io, "events: nieoczekiwany argument " + start->args.positional.front());
  // Events are read from exactly one transmitter, even though the connection options can name
  // several.
  if (start->targets.size() != 1) return Refuse(io, "events: podaj jeden nadajnik");
  const int maxEvents = TransmissionProfile().MaxEvents;
  int requested = 0xFFFF;  // all the transmitter has
  if (const auto last = start->args.values.find("--last"); last != start->args.values.end()) {
    // --last must lie between 1 and the profile's MaxEvents; with MaxEvents 256, "--last 300" is
    // refused.
    const auto number = ParseNumberList(last->second, 1, maxEvents);
    if (!number || number->size() != 1) {
      return Refuse(io, "events: --last: podaj liczbę 1-" + std::to_string(maxEvents));
    }
    requested = number->front();
  }
  const auto filterOrReason = EventFilterFromOptions(start->args.values);
  // All options are checked before connecting, so a bad filter never opens a connection.
  if (const auto* reason = std::get_if<std::string>(&filterOrReason)) return Refuse(io, "events: " + *reason);
  const EventFilter& filter = std::get<EventFilter>(filterOrReason);
  const Target& target = start->targets.front();

  // The guard is constructed before the link, so it is destroyed after it and covers the whole
  // connection, including its closing.
  InterruptGuard interrupt;
  DeviceLink link(*start->environment, start->args.connection, target, io);
  // Without --code or TARVEK_ACCESS_CODE, the built-in factory access code is used.
  if (!link.Open(ChosenAccessCode(start->args.connection, FactoryValues().ReadText("CACode")))) {
    // A usage fault is refused as a bad call (exit 2) instead of being reported as a device
    // failure.
    if (link.UsageFault()) return Refuse(io, "events: " + link.FailureText());
    return DeviceFailure(io, target.Label(), link.FailureText());
  }
  InstallModelEventDescriber();
  // Clearing the flag first makes ErrorFlag below reflect only this reading.
  link.Session().ClearErrorFlag();
  std::vector<EventRow> rows;
  const EventReadResult result = ReadEvents(link.Session(), requested, rows);
  // The host's output is finished before any event line is printed.
  link.Host().FinishOutput();
  // Any result other than Read ends the command with no events printed.
  if (result != EventReadResult::Read) return DeviceFailure(io, target.Label(), link.FailureText());

  std::vector<int> shown;
  // Indices into rows are kept instead of copies, so the summary, the printout and the file use
  // the same selection.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (EventMatches(filter, rows[i])) shown.push_back(static_cast<int>(i));
  }
  if (start->args.flags.contains("--summary")) {
    io.out << EventSummaryText(rows, shown);
  } else {
    // Events are held in Windows-1250 and converted to UTF-8 only for printing.
    for (int index : shown) io.out << Cp1250ToUtf8(rows[static_cast<std::size_t>(index)].Event) << '\n';
  }
  int exit = kExitOk;
  // A request that failed ends the reading; what came before is still shown.
  if (link.Session().ErrorFlag()) {
    // For example, "odczytano 12 zdarzeń: …" sets exit 1, but the --csv file is still written.
    exit = DeviceFailure(io, target.Label(),
                         "odczytano " + std::to_string(rows.size()) + " zdarzeń: " + link.FailureText());
  }
  if (const auto csv = start->args.values.find("--csv"); csv != start->args.values.end()) {
    std::string error;
    // A file that cannot be written replaces the exit code with the refusal code, even after a
    // successful read.
    if (!WriteEventFile(csv->second, rows, shown, error)) return Refuse(io, "events: " + csv->second + ": " + error);
  }
  return exit;
}

}  // namespace

// The help text ends with the shared connection help literal, joined by string-literal
// concatenation.
extern const Command kEventsCommand{
    "events",
    "[--last N] [FILTRY] [--summary] [--csv PLIK]",
    "odczytuje dziennik zdarzeń nadajnika",
    "Odczytuje zdarzenia z nadajnika (najnowsze pierwsze): wszystkie albo N\n"
    "ostatnich, z numerami telefonów stacji, których dotyczą, i wypisuje je w\n"
    "UTF-8. Z --csv zapisuje też listę jak okno zdarzeń (Windows-1250, CR LF).\n"
    "Przerwany odczyt wypisuje zdarzenia odczytane do tej pory i kończy się kodem 1.\n"
    "FILTRY, jak w oknie zdarzeń (wypisywane i zapisywane są tylko pasujące):\n"
    "  --kind RODZAJE   wejscia, wyjscia, zasilanie, gsm, testy, dostep, inne\n"
    "                   (kilka po przecinku)\n"
    "  --input N        zdarzenia wejścia (linii) N, 1-8, także wysłane o nim raporty\n"
    "  --output N       zdarzenia wyjścia N, 1-4\n"
    "  --since, --until pierwszy i ostatni dzień (RRRR-MM-DD, włącznie); zdarzenia\n"
    "                   z uszkodzoną datą nie należą do żadnego dnia\n"
    "  --grep TEKST     tekst w opisie zdarzenia, bez względu na wielkość liter\n"
    "  --summary        zamiast listy: liczba zdarzeń według rodzaju i dnia\n"
    TARVEK_CLI_CONNECTION_HELP,
    RunEvents,
};

}  // namespace tarvek::cli
