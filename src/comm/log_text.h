// Texts of the transmission log: rows are cut to the log's width.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

inline constexpr std::size_t kLogRowLength = 100;

// The first `characters` characters of a UTF-8 text (whole characters only).
std::string CutToCharacters(std::string_view utf8, std::size_t characters = kLogRowLength);

// A long explanation as log rows of at most `characters` characters, broken
// between words (a word longer than a row is cut).
std::vector<std::string> SplitIntoRows(std::string_view utf8, std::size_t characters = kLogRowLength);

}  // namespace tarvek
