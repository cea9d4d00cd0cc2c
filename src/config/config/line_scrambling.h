// The line scrambling of configuration files: each plain line becomes letters
// "A"-"P", keyed by the line's index in the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

// Two letters per byte, low half first, each half XOR-ed with the key of the
// line index.
std::string ScrambleLine(std::string_view plain, std::size_t index);

// n div 2 bytes from n letters (an odd last character is ignored).
std::string UnscrambleLine(std::string_view stored, std::size_t index);

// Splits a whole file at CR LF, at a lone CR and at a lone LF. A break at the
// very end does not start another line.
std::vector<std::string> SplitFileLines(std::string_view content);

}  // namespace tarvek
