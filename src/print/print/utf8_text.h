// Character-wise handling of the UTF-8 texts the page markup carries: the
// grid counts characters, not bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvek {

// Number of characters (code points) of a UTF-8 text.
std::size_t CharCount(std::string_view text);
// Byte offset of character `index` (the text's size when beyond its end).
std::size_t ByteOffsetOfChar(std::string_view text, std::size_t index);

// Page text cannot hold "<" or ">" (they open and close tags), so written
// text carries them as two private-use characters that drawing turns back.
std::string EscapeMarkupText(std::string_view text);
std::string UnescapeMarkupText(std::string_view text);

}  // namespace tarvek
