// Reading page markup into drawing commands: positions on the character
// grid, fonts, rules and cell borders.
#include <gtest/gtest.h>

#include "print/page_layout.h"
#include "print/uni_printer.h"
#include "print/wrap_line.h"

namespace tarvek {
namespace {

// Every character as wide as the font's average width.
int FixedMeasure(const std::string& text, const FontSpec& font) {
  int chars = 0;
  for (unsigned char ch : text) chars += (ch & 0xC0) != 0x80;
  return chars * font.width;
}

std::vector<TextCommand> Texts(const std::vector<DrawCommand>& commands) {
  std::vector<TextCommand> texts;
  for (const auto& c : commands) {
    if (const auto* t = std::get_if<TextCommand>(&c)) texts.push_back(*t);
  }
  return texts;
}

std::vector<LineCommand> Lines(const std::vector<DrawCommand>& commands) {
  std::vector<LineCommand> lines;
  for (const auto& c : commands) {
    if (const auto* l = std::get_if<LineCommand>(&c)) lines.push_back(*l);
  }
  return lines;
}

TEST(PageLayoutTest, CondensedPieceContinuesTheGridOfTheCharactersBeforeIt) {
  const auto texts = Texts(LayoutPage("<SETPOS 2, 3>0123456789<C>abc<\\C><DW>x", 40, FixedMeasure));
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].x, 2 * 31);
  EXPECT_EQ(texts[0].y, 3 * 40);
  EXPECT_EQ(texts[0].font, (FontSpec{40, 25, 400, false, false}));
  EXPECT_EQ(texts[1].x, (2 + 10) * 18);
  EXPECT_EQ(texts[1].font.width, 15);
  EXPECT_EQ(texts[2].x, (2 + 13) * 62);
  EXPECT_EQ(texts[2].font.width, 50);
}

TEST(PageLayoutTest, AttributesScriptAndAlignmentShapeFreeText) {
  const auto texts = Texts(LayoutPage(
      "<B><I><U><DH><SUBSCRIPT>a<NORMALSCRIPT><\\DH><\\B><\\I><\\U><LF><RIGHT>bb<CENTER>cc<LEFT><LB>d",
      40, FixedMeasure));
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].font, (FontSpec{50, 25, 800, true, true}));
  EXPECT_EQ(texts[0].y, 25);  // half the double height below the line
  EXPECT_EQ(texts[1].x, 1 * 31 - 2 * 25);  // ends where the text would start
  EXPECT_EQ(texts[1].y, 40);
  EXPECT_EQ(texts[2].x, 3 * 31 - 25);  // its middle on the position
  EXPECT_EQ(texts[3].y, 0);
  EXPECT_EQ(texts[3].x, 5 * 31);
}

TEST(PageLayoutTest, RowsWrapCellsAndDrawBordersAndRules) {
  const std::string page =
      "<C><SETPOS 2, 5><TABLE><COLUMN 0 ,3 ,0 ,1 ,1><COLUMN 4 ,6 ,1 ,0 ,1><COLUMN 11 ,7 ,2 ,0 ,1>"
      "<LINE><ROW \xFF" "ab cd\xFF" "x\xFF" "X><LINE><\\TABLE><LINE>";
  const auto commands = LayoutPage(page, 40, FixedMeasure);
  const auto texts = Texts(commands);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].text, "ab ");
  EXPECT_EQ(texts[0].x, 2 * 18);
  EXPECT_EQ(texts[0].y, 5 * 40);
  EXPECT_EQ(texts[1].text, "x");
  EXPECT_EQ(texts[1].x, 18 * (4 + 2 + 6) - 15);
  EXPECT_EQ(texts[2].text, "X");
  EXPECT_EQ(texts[2].x, (11 + 2) * 18 + (7 * 18 - 15) / 2);
  EXPECT_EQ(texts[3].text, "cd");
  EXPECT_EQ(texts[3].y, 6 * 40);
  const auto lines = Lines(commands);
  // Rule, 2 lines x (left + 3 right borders), rule; the rule after the table end is not drawn.
  ASSERT_EQ(lines.size(), 1u + 8u + 1u);
  EXPECT_EQ(lines[0].x1, 2 * 18 - 9);
  EXPECT_EQ(lines[0].x2, (11 + 2 + 7 + 1) * 18 - 9);
  EXPECT_EQ(lines[0].y1, 200);
  EXPECT_EQ(lines[1].x1, 2 * 18 - 9);  // left border of the first column
  EXPECT_EQ(lines[1].y2, 240);
  EXPECT_EQ(lines[2].x1, (0 + 2 + 3) * 18 + 9);
  EXPECT_EQ(lines.back().y1, 7 * 40);
}

TEST(PageLayoutTest, RowWithoutColumnsAndUnclosedTagDrawNothing) {
  EXPECT_TRUE(LayoutPage("<ROW \xFF" "a>", 40, FixedMeasure).empty());
  EXPECT_EQ(Texts(LayoutPage("a<SETPOS 1, 1b", 40, FixedMeasure)).size(), 1u);
  EXPECT_EQ(Texts(LayoutPage("<UNKNOWN>a", 40, FixedMeasure)).front().text, "a");
}

TEST(PageLayoutTest, GridLineHeightFollowsPageHeightAndScreen) {
  EXPECT_EQ(GridLineHeight(11.69, 96, 60), 56);  // A4 portrait
  EXPECT_EQ(GridLineHeight(8.27, 96, 60), 40);   // A4 landscape
  EXPECT_EQ(GridLineHeight(12.5, 96, 60), 60);
  EXPECT_EQ(GridLineHeight(2.5, 1, 3), 2);  // halves go to the even neighbour
  EXPECT_EQ(GridLineHeight(3.5, 1, 3), 4);
}

TEST(PageLayoutTest, EscapedAngleBracketsAreDrawnAsWritten) {
  TUniPrinter printer;
  printer.BeginDoc();
  printer.WriteText("a<b>c");
  const auto texts = Texts(LayoutPage(printer.Page(1), 40, FixedMeasure));
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "a<b>c");
}

}  // namespace
}  // namespace tarvek

namespace tarvek {
namespace {

// Page text comes from configuration values: whatever it holds, drawing
// ends and stays on the page's grid.
TEST(PageLayoutTest, ArbitraryMarkupNeverHangsOrCrashes) {
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 24;
  };
  const std::string pieces[] = {"<", ">", "<ROW ", "\xFF", "<COLUMN 1 ,2 ,9 ,1 ,1>", "<COLUMN ,0>",
                                "<SETPOS 99999999999, 3>", "<LINE>", "<TABLE>", "<\\TABLE>", "\r", "\n",
                                "ab c", "ż", "<LB>", "<SUBSCRIPT>", "<C>", "<DW>", " ", "/"};
  for (int round = 0; round < 3000; ++round) {
    std::string markup;
    const int parts = static_cast<int>(next() % 24);
    for (int i = 0; i < parts; ++i) markup += pieces[next() % std::size(pieces)];
    const auto commands = LayoutPage(markup, 40, FixedMeasure);
    EXPECT_LE(commands.size(), markup.size() * 8 + 8) << markup;
    std::string cell = markup;
    int lines = 0;
    while (!cell.empty() && lines <= static_cast<int>(markup.size())) {
      WrapLine(1 + static_cast<int>(next() % 5), cell);
      ++lines;
    }
    EXPECT_TRUE(cell.empty()) << markup;
  }
}

}  // namespace
}  // namespace tarvek
