// What opening a configuration (from a file or a transmitter) finds that the
// user must be told: values the list lacks, phone numbers no report takes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/value_list.h"

namespace tarvek {

struct OpeningWarnings {
  // The stored lines the list lacks, in file order: it was cut short or
  // damaged, and these take factory values.
  std::vector<std::string> missing;
  // Windows-1250 numbers of the phone list entries whose report code no
  // report has: they are loaded unused.
  std::vector<std::string> unassignedNumbers;

  bool empty() const { return missing.empty() && unassignedNumbers.empty(); }
};

// Looks the list over as opening it does. Throws ConversionError for a phone
// list report code that is no number, as loading it would.
OpeningWarnings FindOpeningWarnings(const ValueList& list);

// Turns a Windows-1250 data text into UTF-8.
using DataTextDecoder = std::function<std::string(std::string_view cp1250)>;

// "W pliku brakuje wartości parametrów: 135 (pierwszy brakujący: <field>)."
// with the field named by caption and page. Empty when nothing is missing.
std::string MissingValuesText(const OpeningWarnings& warnings);

// The whole warning as the window shows it after opening (UTF-8): the
// missing values with what was done about them, then the unassigned numbers.
// Empty when there is nothing to say.
std::string OpeningWarningText(const OpeningWarnings& warnings, const DataTextDecoder& decode);

}  // namespace tarvek
