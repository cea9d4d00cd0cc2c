// Test support: configurations to open, as a table of named cases (factory,
// every field filled in either mode, odd and damaged values) shared by the
// tests that hold the editor, the printout and the opening model to one result.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "config/value_list.h"

namespace tarvek::testing {

// A configuration with no factory value left, in GPRS or CLIP/SMS mode.
ValueList FullConfiguration(bool gprs);

// `list` with these lines replaced (or added).
ValueList WithValues(ValueList list, const std::vector<std::pair<std::string, std::string>>& changes);

struct OpeningCase {
  std::string name;
  ValueList list;
};
// Factory, every field filled in either mode, odd values, a file cut short,
// codes that match nothing, and the realistic corpus of both modes.
std::vector<OpeningCase> OpeningCases();

}  // namespace tarvek::testing
