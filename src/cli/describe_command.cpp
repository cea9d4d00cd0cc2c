// tarvek-cli describe: the line the event list shows for one event record.
#include <algorithm>
#include <array>
#include <optional>
#include <ostream>

#include "command.h"
#include "events/event_record.h"
#include "events/event_text.h"
#include "text/cp1250.h"
#include "text/hex.h"

namespace tarvek::cli {

namespace {

constexpr std::string_view kNoDate = "--no-date";

// Arguments may come in any order: --no-date may stand before or after the record. Any other
// argument starting with "--" is refused, and a second record is refused rather than ignored.
int RunDescribe(const std::vector<std::string>& args, CliStreams& io) {
  bool withDate = true;
  std::optional<std::string> hex;
  for (const std::string& arg : args) {
    if (arg == kNoDate) {
      withDate = false;
    } else if (arg.starts_with("--")) {
      return Refuse(io, "describe: nieznana opcja " + arg);
    } else if (hex) {
      return Refuse(io, "describe: podaj dokładnie jeden rekord");
    } else {
      hex = arg;
    }
  }
  if (!hex) return Refuse(io, "describe: podaj rekord zdarzenia (16 cyfr szesnastkowych)");
  // The text must parse as hex and give exactly kEventRecordSize bytes. Input that fails to parse
  // or has the wrong length is refused, with the given text echoed back in quotes.
  const auto bytes = HexToBytes(*hex);
  if (!bytes || bytes->size() != kEventRecordSize) {
    return Refuse(io, "describe: rekord zdarzenia to 16 cyfr szesnastkowych, podano \"" + *hex + "\"");
  }
  std::array<std::uint8_t, kEventRecordSize> record{};
  std::copy(bytes->begin(), bytes->end(), record.begin());
  // The description is produced in CP1250 and converted to UTF-8 only for output.
  io.out << Cp1250ToUtf8(EventDisplayText(DescribeEvent(EventRecordFromBytes(record), withDate)))
         << '\n';
  return kExitOk;
}

}  // namespace

extern const Command kDescribeCommand{
    "describe",
    "REKORD [--no-date]",
    "opisuje jeden rekord zdarzenia urządzenia",
    "Wypisuje wiersz listy zdarzeń dla rekordu REKORD: 8 bajtów jako 16 cyfr\n"
    "szesnastkowych (dowolna wielkość liter): kod zdarzenia, parametr, rok,\n"
    "miesiąc, dzień, godzina, minuta, sekunda (BCD). Z --no-date bez daty.\n"
    "Przykład: tarvek-cli describe 0100081231235907\n",
    RunDescribe,
};

}  // namespace tarvek::cli
