// Character-wise handling of the UTF-8 texts the page markup carries.
#include "print/utf8_text.h"

namespace tarvek {

namespace {
constexpr std::string_view kLessThan = "\xEE\x80\xBC";     // U+E03C
constexpr std::string_view kGreaterThan = "\xEE\x80\xBE";  // U+E03E

// UTF-8 continuation bytes have the form 10xxxxxx; every other byte starts a character.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

// Counts characters by their lead bytes, so "é" (two bytes) counts once.
std::size_t CharCount(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) {
    if (!IsContinuation(c)) ++n;
  }
  return n;
}

// An index at or past the last character gives the text's size, so substr up to it keeps the whole
// text.
std::size_t ByteOffsetOfChar(std::string_view text, std::size_t index) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(text[i])) continue;
    if (seen == index) return i;
    ++seen;
  }
  return text.size();
}

// Angle brackets in text become private-use characters, so page markup never sees them as tags;
// UnescapeMarkupText restores them.
std::string EscapeMarkupText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '<') {
      out += kLessThan;
    } else if (c == '>') {
      out += kGreaterThan;
    } else {
      out += c;
    }
  }
  return out;
}

std::string UnescapeMarkupText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::string_view rest = text.substr(i);
    if (rest.starts_with(kLessThan)) {
      out += '<';
      i += kLessThan.size();
    } else if (rest.starts_with(kGreaterThan)) {
      out += '>';
      i += kGreaterThan.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace tarvek
