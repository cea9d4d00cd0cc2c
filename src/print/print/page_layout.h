// Reading one page of markup into what is to be drawn: pieces of text with
// their font and place, and lines, in page-picture units. No Qt here; the
// painter only carries the commands out.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace tarvek {

struct FontSpec {
  int height = 40;  // units
  int width = 25;   // average character width, units
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool operator==(const FontSpec&) const = default;
};

struct TextCommand {
  int x = 0;
  int y = 0;  // top of the text
  std::string text;  // UTF-8
  FontSpec font;
};

struct LineCommand {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

using DrawCommand = std::variant<TextCommand, LineCommand>;

// Width of a text in units when drawn with a font.
using TextMeasure = std::function<int(const std::string& text, const FontSpec& font)>;

// L: the height of a grid line in picture units (rounded half to even).
int GridLineHeight(double pageHeightInches, int screenDpi, int linesPerPage);

// The drawing of a page; a tag without its ">" ends it.
std::vector<DrawCommand> LayoutPage(const std::string& markup, int lineHeight,
                                    const TextMeasure& measure);

}  // namespace tarvek
