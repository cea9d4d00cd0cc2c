/*
 * Fits log text to a width by counting UTF-8 characters by their lead bytes. CutToCharacters keeps
 * a prefix of whole characters, and SplitIntoRows packs space-separated words into rows of at most
 * a given width.
 */
#include "comm/log_text.h"

namespace tarvek {

std::string CutToCharacters(std::string_view utf8, std::size_t characters) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // Continuation bytes (10xxxxxx) belong to the character before them.
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
    // The cut falls at the first lead byte after `characters` characters: "żółw" cut to 2 keeps
    // the four bytes of "żó".
    if (count == characters) return std::string(utf8.substr(0, i));
    ++count;
  }
  return std::string(utf8);
}

namespace {
std::size_t CountCharacters(std::string_view utf8) {
  std::size_t count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}
}  // namespace

std::vector<std::string> SplitIntoRows(std::string_view utf8, std::size_t characters) {
  std::vector<std::string> rows;
  std::string row;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::size_t space = utf8.find(' ', at);
    const std::string_view word = utf8.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at);
    at = space == std::string_view::npos ? utf8.size() : space + 1;
    // Repeated, leading or trailing spaces give empty words, which are skipped.
    if (word.empty()) continue;
    // At width 10, a row holding "abcd" cannot take "efghij", because 4 + 1 + 6 = 11, so "abcd" is
    // closed as a row.
    if (!row.empty() && CountCharacters(row) + 1 + CountCharacters(word) > characters) {
      rows.push_back(row);
      row.clear();
    }
    // Appended piecewise: GCC 12 warns falsely (-Wrestrict) on " " + string.
    if (!row.empty()) row += ' ';
    row += word;
    // A word longer than a row is closed as one cut row, and the rest of that word is not carried
    // into the next row.
    if (CountCharacters(row) > characters) {
      rows.push_back(CutToCharacters(row, characters));
      row.clear();
    }
  }
  if (!row.empty()) rows.push_back(row);
  return rows;
}

}  // namespace tarvek
