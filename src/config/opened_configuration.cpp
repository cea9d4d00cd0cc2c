// The checks every way of opening a configuration shares: the window, the
// command line's program, print, diff and show.
#include "config/opened_configuration.h"

#include <cstdint>

#include "config/configuration_header.h"
#include "config/parameter_display.h"
#include "text/format_at.h"

namespace tarvek {

namespace {
constexpr int kStations = 36;
}  // namespace

OpeningWarnings FindOpeningWarnings(const ValueList& list) {
  OpeningWarnings warnings;
  warnings.missing = MissingStoredLines(list);
  for (int n = 1; n <= kStations; ++n) {
    const std::string suffix = std::to_string(n);
    const std::int64_t code = list.ReadInteger("cmSBOpis" + suffix, 0);
    if (code != 0 && !IsReportId(code)) warnings.unassignedNumbers.push_back(list.ReadText("edStacja" + suffix));
  }
  return warnings;
}

std::string MissingValuesText(const OpeningWarnings& warnings) {
  if (warnings.missing.empty()) return {};
  return FormatAt("W pliku brakuje wartości parametrów: @ (pierwszy brakujący: @).",
                  {std::to_string(warnings.missing.size()), ParameterLabel(warnings.missing.front())});
}

std::string OpeningWarningText(const OpeningWarnings& warnings, const DataTextDecoder& decode) {
  std::string text;
  if (!warnings.missing.empty()) {
    text = MissingValuesText(warnings) +
           "\nPrzyjęto dla nich wartości fabryczne. Sprawdź konfigurację przed jej wysłaniem.";
  }
  if (!warnings.unassignedNumbers.empty()) {
    if (!text.empty()) text += "\n\n";
    text += "Numery telefonów z nieznanym kodem raportu nie są przypisane do żadnego raportu: ";
    for (std::size_t i = 0; i < warnings.unassignedNumbers.size(); ++i) {
      if (i > 0) text += ", ";
      text += decode(warnings.unassignedNumbers[i]);
    }
    text += '.';
  }
  return text;
}

}  // namespace tarvek
