// Cutting one printed line off a table cell.
#include "print/wrap_line.h"

#include <algorithm>
#include <string_view>

#include "print/utf8_text.h"

namespace tarvek {

namespace {
bool IsBreak(char c) { return c == ' ' || c == '!' || c == ',' || c == '.' || c == '/'; }
}  // namespace

std::string WrapLine(int width, std::string& text) {
  const std::size_t chars = CharCount(text);
  const std::size_t w = static_cast<std::size_t>(std::max(width, 1));
  std::size_t cut = text.size();  // bytes taken
  if (chars > w) {
    const std::size_t limit = ByteOffsetOfChar(text, w);  // bytes of the first w characters
    const std::size_t cr = std::string_view(text).substr(0, limit).find('\r');
    if (cr != std::string_view::npos) {
      cut = cr + 1;
    } else {
      cut = limit;
      // Backwards from character w to character 1 (all ASCII separators,
      // so a byte scan cannot land inside a character).
      for (std::size_t i = limit; i > 0; --i) {
        if (IsBreak(text[i - 1])) {
          cut = i;
          break;
        }
      }
    }
  } else {
    const std::size_t cr = text.find('\r');
    if (cr != std::string::npos) cut = cr + 1;
  }
  std::string line = text.substr(0, cut);
  text.erase(0, cut);
  std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
  return line;
}

int WrappedLineCount(int width, std::string text) {
  int lines = 0;
  while (!text.empty()) {
    WrapLine(width, text);
    ++lines;
  }
  return lines;
}

}  // namespace tarvek
