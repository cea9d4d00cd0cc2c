/*
 * Copies the text character by character, putting the next argument where an "@" stands.
 */
#include "text/format_at.h"

namespace tarvek {

std::string FormatAt(std::string_view text, std::vector<std::string> args) {
  std::string result;
  result.reserve(text.size());
  std::size_t next_arg = 0;
  for (char c : text) {
    // FormatAt("@ of @", {"3"}) gives "3 of @".
    if (c == '@' && next_arg < args.size()) {
      result += args[next_arg++];
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace tarvek
