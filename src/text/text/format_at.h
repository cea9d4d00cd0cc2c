// Fills the "@" marks of a message text with arguments, in order.
// Used for every program message that names a file, a line or a value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

// Each "@" takes the next argument. The search for the next mark starts after
// the text just inserted, so an "@" inside an argument is never replaced.
// Marks beyond the last argument stay; arguments beyond the last mark are
// ignored.
std::string FormatAt(std::string_view text, std::vector<std::string> args);

}  // namespace tarvek
