// tarvek-cli diff: the parameters in which two configuration files differ, as
// the configurator's compare window lists them.
#include <ostream>

#include "cli_io.h"
#include "command.h"
#include "openable_configuration.h"
#include "config/configuration_compare.h"
#include "config/conversion_error.h"
#include "text/cp1250.h"

namespace tarvek::cli {

namespace {

// Reads two configuration files with the same checks as opening them in the configurator, prints
// one line per differing parameter and then the count, and exits with 0 when nothing differs or 1
// otherwise. Opening warnings go to stderr but the compare still runs. A ConversionError raised
// while reading or comparing becomes a refusal whose prefix names the file and field holding the
// unreadable value, found by searching both value lists for it.
constexpr int kExitDifferent = 1;

// The file and the field that hold a value the compare could not read, for
// the message: "FILE: pole NAME: ...".
std::string WhereValueIs(const std::string& value, const std::vector<std::pair<std::string, const ValueList*>>& files) {
  // The left file is searched before the right, and the first line whose text after its first '='
  // matches the value exactly wins, so a value present in both files is reported against the left
  // one.
  for (const auto& [file, list] : files) {
    for (const std::string& line : list->lines()) {
      const auto eq = line.find('=');
      if (eq != std::string::npos && line.compare(eq + 1, std::string::npos, value) == 0) {
        return file + ": pole " + Cp1250ToUtf8(line.substr(0, eq)) + ": ";
      }
    }
  }
  // With no match the message keeps only the "diff: " prefix and the error text.
  return {};
}

int RunDiff(const std::vector<std::string>& args, CliStreams& io) {
  if (args.size() != 2) return Refuse(io, "diff: podaj dokładnie dwa pliki");
  ValueList left;
  ValueList right;
  try {
    // This overload writes opening warnings to stderr and lets the compare go on; only a refusal
    // stops it.
    if (auto refused = ReadOpenableConfiguration("diff", args[0], left, io)) return Refuse(io, *refused);
    if (auto refused = ReadOpenableConfiguration("diff", args[1], right, io)) return Refuse(io, *refused);
    // Names and values are turned from Windows-1250 into UTF-8 by the lambda before they are
    // printed.
    const auto rows = CompareConfigurations(
        left, right, [](std::string_view text) { return Cp1250ToUtf8(text); });
    for (const DifferenceRow& row : rows) io.out << DifferenceLine(row) << '\n';
    io.out << DifferenceCountText(rows.size()) << '\n';
    return rows.empty() ? kExitOk : kExitDifferent;
  } catch (const ConversionError& e) {
    return Refuse(io, "diff: " + WhereValueIs(e.value(), {{args[0], &left}, {args[1], &right}}) + Utf8Message(e));
  }
}

}  // namespace

extern const Command kDiffCommand{
    "diff",
    "PLIK_A PLIK_B",
    "porównuje dwa pliki konfiguracji parametr po parametrze",
    "Wypisuje po jednym wierszu na każdy parametr, którym różnią się konfiguracje\n"
    "(pozycje listy numerów po jednym wierszu na pozycję): stronę edytora, opis\n"
    "parametru, jego nazwę i obie wartości tak, jak pokazuje je edytor, rozdzielone\n"
    "tabulatorami; na końcu liczbę różnic. Porównywane są wartości, które trafiłyby\n"
    "do nadajnika. Kod wyjścia: 0 konfiguracje zgodne, 1 różne, 2 błąd (plik\n"
    "nieczytelny lub odrzucony, jeden wiersz na stderr).\n",
    RunDiff,
};

}  // namespace tarvek::cli
