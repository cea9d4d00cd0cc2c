// Reading one page of markup into drawing commands.
#include "print/page_layout.h"

#include <cmath>
#include <cstdlib>

#include "print/uni_printer.h"
#include "print/utf8_text.h"
#include "print/wrap_line.h"

namespace tarvek {

namespace {

// The n-th runs of decimal digits after the tag's name.
std::vector<int> NumbersIn(std::string_view tag) {
  std::vector<int> numbers;
  for (std::size_t i = 0; i < tag.size();) {
    if (tag[i] >= '0' && tag[i] <= '9') {
      long value = 0;
      while (i < tag.size() && tag[i] >= '0' && tag[i] <= '9') {
        // Digits beyond 1000000 are still consumed but no longer added, so the value stays below
        // ten million and fits an int; anything else separates numbers, so " 0 ,30 ,0 ,1 ,1" gives
        // {0, 30, 0, 1, 1}.
        if (value < 1000000) value = value * 10 + (tag[i] - '0');
        ++i;
      }
      numbers.push_back(static_cast<int>(value));
    } else {
      ++i;
    }
  }
  return numbers;
}

// The cursor and attributes carried from tag to tag on one page: x0 is the start column set by
// SETPOS, k the characters written since, y the grid line, and r the downward offset in units for
// subscript.
struct DrawState {
  int x0 = 0, k = 0, y = 0, r = 0;
  bool bold = false, italic = false, underline = false, condensed = false;
  bool doubleWidth = false, doubleHeight = false;
  int alignment = 0;  // 0 left, 1 right, 2 centre
  TPrintColumns columns;

  FontSpec Font() const {
    FontSpec f;
    f.height = doubleHeight ? 50 : 40;
    int w = doubleWidth ? 50 : 25;
    // Condensing divides the width and truncates: 25 becomes 15 and a doubled 50 becomes 30.
    if (condensed) w = static_cast<int>(w / 1.65);
    f.width = w;
    f.weight = bold ? 800 : 400;
    f.italic = italic;
    f.underline = underline;
    return f;
  }
  // The grid step is 1.25 times the font width, e.g. 18 units per character for condensed normal
  // text.
  int Cell() const { return static_cast<int>(Font().width * 1.25); }
};

}  // namespace

int GridLineHeight(double pageHeightInches, int screenDpi, int linesPerPage) {
  if (linesPerPage <= 0) return 0;
  // For example, an 11.69-inch page at 96 dpi with 60 lines gives 11.69 * 288 / 60 = 56.1, so L is
  // 56 units.
  return static_cast<int>(std::nearbyint(pageHeightInches * 3 * screenDpi / linesPerPage));
}

std::vector<DrawCommand> LayoutPage(const std::string& markup, int L, const TextMeasure& measure) {
  std::vector<DrawCommand> out;
  DrawState s;
  std::size_t at = 0;
  while (at < markup.size()) {
    if (markup[at] != '<') {
      // Text runs to the next '<'; when none is left, find returns npos and min clamps the end to
      // the markup's size.
      const std::size_t end = std::min(markup.find('<', at), markup.size());
      const std::string piece = UnescapeMarkupText(std::string_view(markup).substr(at, end - at));
      const FontSpec font = s.Font();
      const int c = s.Cell();
      // The place comes from a character count on the grid, not from measured widths. Right
      // alignment makes the text end at X, and centre alignment centres it on X.
      const int X = (s.x0 + s.k) * c;
      int x = X;
      if (s.alignment == 1) x = X - measure(piece, font);
      if (s.alignment == 2) x = X - measure(piece, font) / 2;
      out.push_back(TextCommand{x, L * s.y + s.r, piece, font});
      // k advances by code points, not bytes, so multibyte characters take one cell each.
      s.k += static_cast<int>(CharCount(std::string_view(markup).substr(at, end - at)));
      at = end;
      continue;
    }
    const std::size_t close = markup.find('>', at);
    // A tag with no closing '>' ends the layout, and the rest of the page is dropped.
    if (close == std::string::npos) break;
    const std::string_view tag = std::string_view(markup).substr(at + 1, close - at - 1);
    at = close + 1;

    if (tag.substr(0, 6) == "COLUMN") {
      const std::vector<int> n = NumbersIn(tag.substr(6));
      TPrintColumn column;
      // Numbers missing from the tag default to 0, as do the line flags.
      column.Position = n.size() > 0 ? n[0] : 0;
      column.Width = n.size() > 1 ? n[1] : 0;
      column.Alignment = static_cast<std::uint8_t>(n.size() > 2 ? n[2] : 0);
      column.LeftLine = n.size() > 3 && n[3] != 0;
      column.RightLine = n.size() > 4 && n[4] != 0;
      s.columns.push_back(column);
    } else if (tag.substr(0, 6) == "SETPOS") {
      const std::vector<int> n = NumbersIn(tag.substr(6));
      s.x0 = n.size() > 0 ? n[0] : 0;
      s.y = n.size() > 1 ? n[1] : 0;
      s.k = 0;
    } else if (tag.substr(0, 3) == "ROW") {
      // A ROW without any COLUMN tags before it is ignored.
      if (s.columns.empty()) continue;
      // Cell i lies after the (i+1)-th separator.
      std::vector<std::string> cells;
      // The text before the first separator (the tag name) is skipped. Each cell runs to the next
      // separator or the tag's end, cells beyond the column count are ignored, and columns without
      // a cell get empty text.
      std::size_t sep = tag.find(kCellSeparator);
      while (sep != std::string_view::npos && cells.size() < s.columns.size()) {
        const std::size_t next = tag.find(kCellSeparator, sep + 1);
        const std::size_t end = next == std::string_view::npos ? tag.size() : next;
        cells.emplace_back(tag.substr(sep + 1, end - sep - 1));
        sep = next;
      }
      for (std::size_t i = 0; i < s.columns.size(); ++i) {
        s.columns[i].Text = i < cells.size() ? cells[i] : std::string();
      }
      const FontSpec font = s.Font();
      const int c = s.Cell();
      bool more = true;
      // Each pass draws one grid line of every column and moves down a line; passes go on while
      // any column still has text after its WrapLine call. Row text ignores the subscript offset
      // r.
      while (more) {
        for (TPrintColumn& col : s.columns) {
          const std::string line = UnescapeMarkupText(WrapLine(col.Width, col.Text));
          const int left = (col.Position + s.x0) * c;
          if (!line.empty()) {
            int x = left;
            // Right alignment ends the text at the column's right edge; centre alignment centres
            // it within Width cells.
            if (col.Alignment == 1) x = c * (col.Position + s.x0 + col.Width) - measure(line, font);
            if (col.Alignment == 2) x = left + (col.Width * c - measure(line, font)) / 2;
            out.push_back(TextCommand{x, L * s.y, line, font});
          }
          if (col.LeftLine) {
            // Vertical rules lie half a cell outside the column and span one grid line; the left
            // one is clamped to 0.
            const int x = std::max(0, left - c / 2);
            out.emplace_back(std::in_place_type<LineCommand>, LineCommand{x, L * s.y, x, L * (s.y + 1)});
          }
          if (col.RightLine) {
            const int x = (col.Position + s.x0 + col.Width) * c + c / 2;
            out.emplace_back(std::in_place_type<LineCommand>, LineCommand{x, L * s.y, x, L * (s.y + 1)});
          }
        }
        ++s.y;
        more = false;
        for (const TPrintColumn& col : s.columns) more = more || !col.Text.empty();
      }
    } else if (tag == "LF") {
      ++s.y;
    } else if (tag == "CR") {
      s.x0 = 0;
      s.k = 0;
    } else if (tag == "LB") {
      --s.y;
    } else if (tag == "B" || tag == "\\B") {
      // Each attribute tag comes in pairs: the plain name switches it on and the backslash form
      // switches it off.
      s.bold = tag == "B";
    } else if (tag == "I" || tag == "\\I") {
      s.italic = tag == "I";
    } else if (tag == "U" || tag == "\\U") {
      s.underline = tag == "U";
    } else if (tag == "C" || tag == "\\C") {
      s.condensed = tag == "C";
    } else if (tag == "DW" || tag == "\\DW") {
      s.doubleWidth = tag == "DW";
    } else if (tag == "DH" || tag == "\\DH") {
      s.doubleHeight = tag == "DH";
    } else if (tag == "SUBSCRIPT") {
      // Subscript lowers text by half the current font height, rounded up: 40 gives 20 and 50
      // gives 25. SUPERSCRIPT, below, only resets the offset.
      s.r = (std::abs(s.Font().height) + 1) / 2;
    } else if (tag == "SUPERSCRIPT" || tag == "NORMALSCRIPT") {
      s.r = 0;
    } else if (tag == "LEFT") {
      s.alignment = 0;
    } else if (tag == "RIGHT") {
      s.alignment = 1;
    } else if (tag == "CENTER") {
      s.alignment = 2;
    } else if (tag == "TABLE" || tag == "\\TABLE") {
      s.columns.clear();
    } else if (tag == "LINE") {
      if (s.columns.empty()) continue;
      const int c = s.Cell();
      const TPrintColumn& last = s.columns.back();
      const int x1 = s.x0 == 0 ? 0 : s.x0 * c - c / 2;
      // This equals (Position + x0 + Width) * c + c / 2, so the rule ends where the last column's
      // right vertical rule is drawn.
      const int x2 = (last.Position + s.x0 + last.Width + 1) * c - c / 2;
      out.emplace_back(std::in_place_type<LineCommand>, LineCommand{x1, L * s.y, x2, L * s.y});
    }
  }
  return out;
}

}  // namespace tarvek
