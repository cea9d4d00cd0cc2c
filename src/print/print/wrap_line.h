// Cutting one printed line off a table cell: the same rule counts a row's
// lines while building and splits the cell while drawing.
#pragma once

#include <string>

namespace tarvek {

// Cuts the first line (at most `width` characters) off `text` and returns it
// without CR/LF; the rest stays in `text`. Prefers a CR within the width,
// then the last blank, "!", ",", "." or "/" within it (kept at the line's
// end), else cuts hard at the width.
std::string WrapLine(int width, std::string& text);

// Lines a cell takes in a column of that width; an empty cell takes 0.
int WrappedLineCount(int width, std::string text);

}  // namespace tarvek
