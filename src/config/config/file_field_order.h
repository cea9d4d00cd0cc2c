// The order of the editor field lines in a configuration file. The field
// binding writes its lines in this order so that saved files are identical.
#pragma once

#include <string_view>
#include <vector>

namespace tarvek {

// The 134 editor field names, in file order (phone list and header lines are
// not included).
const std::vector<std::string_view>& FileFieldOrder();

}  // namespace tarvek
