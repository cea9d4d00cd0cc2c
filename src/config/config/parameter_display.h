// How the editor presents each transmitted parameter: its caption, the page it
// sits on and the shape of its value, as data for comparisons and reports.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "config/parameter_map.h"

namespace tarvek {

// Where the editor shows a parameter; the phone list entries live in their
// own window.
enum class EditorPage { Mode, Params, InputsOutputs, PhoneList };

// UTF-8 caption of a page as the editor's navigation strip names it.
std::string_view EditorPageCaption(EditorPage page);

// How a value is shown.
enum class ValueShape {
  Text,       // edit line: the text itself
  Number,     // spin edit: the decimal number
  Flag,       // check box: ticked or not
  Items,      // list or option group: the entry at that position
  ItemCodes,  // list or option group: the entry carrying that code
  Reaction,   // an input line's reaction: an entry of the list of the operating mode
  Address,    // IPv4 address edit: dotted
  Station,    // part of a phone list entry (report id, number or name)
};

struct ParameterDisplay {
  std::string name;      // parameter name as in the map
  std::string caption;   // UTF-8; a group caption first, then ": " and the field's own
  EditorPage page;
  ValueShape shape;
  std::span<const TCodeItem> items;  // Items and ItemCodes
  int slot = 0;                      // Station: the entry's number, 1 .. 36
  int layoutOrder = 0;               // place in the editor, page by page, top to bottom
};

// One entry per row of the parameter map, in map order (layoutOrder gives
// the order in which the editor shows them).
std::span<const ParameterDisplay> ParameterDisplays();

// The entry of that name (compared without regard to letter case), or nullptr.
const ParameterDisplay* FindParameterDisplay(std::string_view name);

// How a message names a parameter to the installer: its caption and its
// page, then the control name in brackets for support, as in
// "Konto (Parametry) [edKonto]". A name no field carries comes back as it is.
std::string ParameterForUser(std::string_view name);

// UTF-8 caption of the report a phone list entry serves (report id as in the
// entry), or an empty text for an id no report has.
std::string ReportCaption(int reportId);

// The texts shown for a ticked and an unticked check box.
inline constexpr std::string_view kFlagSetText = "Tak";
inline constexpr std::string_view kFlagClearText = "Nie";

}  // namespace tarvek
