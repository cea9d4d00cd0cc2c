// Opening a configuration (from a file or a transmitter), without widgets:
// the values the editor holds afterwards, and what the user must be told.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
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

// How an editor field holds its value.
enum class OpenedKind {
  Text,     // an edit line: Windows-1250 text
  Flag,     // a check box: 0 or 1
  Choice,   // a list or option group bound by position (-1: none chosen)
  Code,     // a list or option group bound by the chosen entry's code
  Number,   // a spin edit
  Address,  // an IPv4 address edit: the 32 bits as an unsigned number
};

struct OpenedField {
  OpenedKind kind = OpenedKind::Text;
  std::string text;        // Text
  std::int64_t value = 0;  // Flag, Choice (the position), Code (the code), Number, Address
  int index = -1;          // Code: the entry's position in the list offered (-1: none)
};

// A phone list entry as opening leaves it: a code no report has makes the
// entry unused (no report), its number and name kept for the user.
struct OpenedStation {
  bool active = false;  // the list gives it a code
  int reportId = 0;     // 0: serves no report
  std::string number;   // Windows-1250, at most 19 characters
  std::string name;
};
inline constexpr int kPhoneListSize = 36;

// The 36 entries of the list's phone list, entry 1 first. Throws
// ConversionError for a code that is no number.
std::vector<OpenedStation> OpenPhoneList(const ValueList& list);

// A configuration as the editor holds it right after opening a list over a
// new configuration: what the list names, factory values for what it does
// not, and every rule that depends only on the values (a code that matches
// no entry chooses none, numbers kept in their bounds, report codes emptied
// where their report is off and defaulted where it is on, phone fields made
// from the phone list, "Bez zabezpieczeń" applied).
struct OpenedConfiguration {
  std::map<std::string, OpenedField, std::less<>> fields;  // by editor field name
  std::vector<OpenedStation> stations;                      // the phone list, entry 1 first
  bool gprs = true;                                         // the operating mode
  std::string accessCode;  // Windows-1250, as the code field shows it (the list's CACode, else the factory one)
  bool finished = false;                                    // Valid, unless a warning says otherwise
  OpeningWarnings warnings;

  const OpenedField* Find(std::string_view name) const;
  // The fields as the editor writes them into a value list (name=value, the
  // phone list's three lines per entry included).
  ValueList Values() const;
};

// Throws ConversionError for the first value that is no number where the
// editor needs one, in the order the editor loads its fields.
OpenedConfiguration OpenConfiguration(const ValueList& list);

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
