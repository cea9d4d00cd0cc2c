// The page-markup builder: pages, lines, footers, tables and cell wrapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "print/uni_printer.h"
#include "print/wrap_line.h"

namespace tarvek {
namespace {

// The printer fills %n% with the page's number and %p% with the page count, so page 1 of 1 reads
// "--- Strona 1 z 1 ---".
constexpr const char* kFooter = "--- Strona %n% z %p% ---";

// The next search starts one byte past the last hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Fields are set and the table is opened before any row is appended, the order every table here
// follows; each row holds the same cell text, and the one field is visible and left aligned.
TMemTable OneColumnTable(int rows, int width = 10, std::string cell = "x") {
  TMemTable table;
  table.SetFields({{"Name", "", width, FieldAlignment::Left, true}});
  table.Open();
  for (int i = 0; i < rows; ++i) table.Append({cell});
  return table;
}

TEST(UniPrinterTest, DocumentWithoutTextHasOnePageWithNumberedFooter) {
  TUniPrinter printer;
  printer.FooterText = kFooter;
  printer.SetCondensed(true);  // before BeginDoc: stored, nothing written
  printer.BeginDoc();
  printer.EndDoc();
  ASSERT_EQ(printer.PageCount(), 1);
  const std::string& page = printer.Page(1);
  // The attribute reset that opens the page already carries <C>, so the condensed setting stored
  // before BeginDoc takes effect from the first character.
  EXPECT_EQ(page.rfind("<SETPOS 0, 0><SETPOS 0, 0><C><\\B><\\DH><\\DW><\\I><NORMALSCRIPT>", 0), 0u)
      << page;
  EXPECT_NE(page.find("<SETPOS 0, 60>--- Strona 1 z 1 ---"), std::string::npos) << page;
  EXPECT_TRUE(page.ends_with("<PAGE>"));
  // The footer is written plain and the condensed attribute is restored after it.
  EXPECT_NE(page.find("<\\C><\\DW><\\DH><\\PROP><\\I><NORMALSCRIPT><LEFT><SETPOS 0, 60>"),
            std::string::npos);
  // After the footer, bold and underline are switched off and condensed is switched back on for
  // the body.
  EXPECT_NE(page.find("---<\\B><\\U><C>"), std::string::npos);
}

TEST(UniPrinterTest, FooterNumbersEveryPage) {
  TUniPrinter printer;
  printer.FooterText = kFooter;
  int started = 0;
  printer.OnNewPage = [&](TUniPrinter& p) {
    ++started;
    EXPECT_EQ(p.CurrentLine(), 0);
  };
  printer.Title = "old";
  printer.BeginDoc();
  EXPECT_EQ(printer.Title, "");
  printer.NewPage();
  printer.NewPage();
  printer.EndDoc();
  ASSERT_EQ(printer.PageCount(), 3);
  EXPECT_EQ(started, 3);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_NE(printer.Page(n).find("--- Strona " + std::to_string(n) + " z 3 ---"), std::string::npos);
    // EndDoc closes the last page without a second <PAGE>.
    EXPECT_EQ(Count(printer.Page(n), "<PAGE>"), 1);
  }
}

TEST(UniPrinterTest, NewLineBreaksThePageOnlyOnTheLastGridLine) {
  TUniPrinter printer;
  printer.BeginDoc();
  printer.SetLine(58);
  printer.NewLine();
  EXPECT_EQ(printer.CurrentLine(), 59);
  EXPECT_EQ(printer.PageCount(), 1);
  EXPECT_TRUE(printer.Page(1).ends_with("<LF><CR>"));
  printer.NewLine();
  EXPECT_EQ(printer.PageCount(), 2);
  EXPECT_EQ(printer.CurrentLine(), 0);

  // Summary lines shorten the page.
  printer.PageSummaryLinesCount = 2;
  int summaries = 0;
  printer.OnPageSummary = [&](TUniPrinter& p) {
    ++summaries;
    p.NewPage();  // ignored while the summary is written
    p.WriteText("Suma");
  };
  // With two summary lines the last body line becomes 57: from 56 one NewLine reaches 57, and the
  // next one writes the summary and starts page 3.
  printer.SetLine(56);
  printer.NewLine();
  EXPECT_EQ(printer.PageCount(), 2);
  printer.NewLine();
  EXPECT_EQ(printer.PageCount(), 3);
  EXPECT_EQ(summaries, 1);
  EXPECT_NE(printer.Page(2).find("Suma<\\B>"), std::string::npos);
}

TEST(UniPrinterTest, NothingIsWrittenBeforeBeginDoc) {
  TUniPrinter printer;
  printer.WriteText("x");
  printer.NewLine();
  printer.NewPage();
  printer.EndDoc();
  // Every call before BeginDoc is dropped, EndDoc included, so no page is ever created.
  EXPECT_EQ(printer.PageCount(), 0);
}

TEST(UniPrinterTest, WrittenTextDropsControlCharactersAndKeepsAngleBracketsOutOfTags) {
  TUniPrinter printer;
  printer.BeginDoc();
  const std::size_t start = printer.Page(1).size();
  // Tab, carriage return and line feed are all dropped from the written text.
  printer.WriteText("a\tb\r\nc");
  EXPECT_EQ(printer.Page(1).substr(start), "abc");
  printer.WriteText("x<B>y");
  // The brackets are escaped in the markup, so the layout draws them as characters and not as a
  // bold tag.
  EXPECT_EQ(printer.Page(1).find("x<B>"), std::string::npos);
}

TEST(UniPrinterTest, ThreeLineRowMovesToNextPageOnlyWhenItReachesTheLastLine) {
  struct Case {
    int line;
    int pages;
  };
  for (const Case c : {Case{57, 2}, Case{56, 1}}) {
    TUniPrinter printer;
    printer.BeginDoc();
    printer.SetLine(c.line);
    TMemTable table = OneColumnTable(1, 4, "aaa\rbbb\rccc");
    printer.PrintTable(table, false, false);
    EXPECT_EQ(printer.PageCount(), c.pages) << "row at line " << c.line;
    EXPECT_NE(printer.Pages().back().find("<ROW \xFF" "aaa\rbbb\rccc>"), std::string::npos);
    EXPECT_EQ(printer.CurrentLine(), c.pages == 2 ? 3 : c.line + 3);
  }
}

TEST(WrapLineTest, CutsCellsAtSeparatorsCarriageReturnsOrTheWidth) {
  struct Case {
    int width;
    std::string text;
    std::vector<std::string> lines;
  };
  // The cut comes after the last space, comma, period, slash or exclamation mark within the width,
  // or at the width if there is none: width 5 on "a,b.c/d!e f" cuts after '.', then after '!'. A
  // carriage return, with or without a line feed, ends a line and is dropped.
  const Case cases[] = {
      {3, "ab cd", {"ab ", "cd"}},
      {3, "abcdef", {"abc", "def"}},
      {3, "", {}},
      {10, "one\r\ntwo", {"one", "two"}},
      {5, "a,b.c/d!e f", {"a,b.", "c/d!", "e f"}},
      {4, "ab\rcdefgh", {"ab", "cdef", "gh"}},
      {3, "żółw", {"żół", "w"}},  // characters, not bytes
  };
  for (const Case& c : cases) {
    std::string rest = c.text;
    std::vector<std::string> lines;
    while (!rest.empty()) lines.push_back(WrapLine(c.width, rest));
    EXPECT_EQ(lines, c.lines) << c.text;
    // An empty text counts as no lines at all, matching the empty list of pieces.
    EXPECT_EQ(WrappedLineCount(c.width, c.text), static_cast<int>(c.lines.size()));
  }
}

TEST(UniPrinterTest, RulesFollowEveryHorizontalLineByRowsAndCloseTheTable) {
  TUniPrinter printer;
  printer.HorizontalLineBy = 3;
  printer.BeginDoc();
  TMemTable table;
  table.SetFields({{"N", "", 5, FieldAlignment::Left, true}});
  table.Open();
  for (int i = 1; i <= 7; ++i) table.Append({"r" + std::to_string(i)});
  std::vector<int> scrolled;
  printer.OnTableScroll = [&](const TMemTable& t) { scrolled.push_back(t.RecNo()); };
  printer.PrintTable(table, true, true);
  // The hook sees each row in turn, with the table's record number 0 through 6.
  EXPECT_EQ(scrolled, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  const std::string& page = printer.Page(1);
  const std::string body = page.substr(page.find("<TABLE>"));
  EXPECT_EQ(body,
            "<TABLE><COLUMN 0 ,5 ,0 ,1 ,1><LINE>"
            "<ROW \xFFr1><ROW \xFFr2><ROW \xFFr3><LINE>"
            "<ROW \xFFr4><ROW \xFFr5><ROW \xFFr6><LINE>"
            "<ROW \xFFr7><LINE><\\TABLE>");
  EXPECT_EQ(printer.CurrentLine(), 7);
  EXPECT_EQ(table.RecNo(), 6);  // back where the walk found it (the last appended row)
}

TEST(UniPrinterTest, ColumnTagsCarryPositionWidthAlignmentAndBorders) {
  TMemTable table;
  table.SetFields({{"Name", "", 30, FieldAlignment::Left, true},
                   {"Hidden", "", 9, FieldAlignment::Left, false},
                   {"Value", "", 8, FieldAlignment::Right, true},
                   {"Mid", "", 7, FieldAlignment::Center, true}});
  // The hidden field is left out, and each column starts one past the end of the previous one:
  // 0+30+1 gives 31, and 31+8+1 gives 40. The alignment digit is 0 for left, 1 for right and 2 for
  // center, and only the first column gets a left border.
  const TPrintColumns borders = TableColumns(table, true);
  ASSERT_EQ(borders.size(), 3u);
  EXPECT_EQ(ColumnTag(borders[0]), "<COLUMN 0 ,30 ,0 ,1 ,1>");
  EXPECT_EQ(ColumnTag(borders[1]), "<COLUMN 31 ,8 ,1 ,0 ,1>");
  EXPECT_EQ(ColumnTag(borders[2]), "<COLUMN 40 ,7 ,2 ,0 ,1>");
  EXPECT_EQ(ColumnTag(TableColumns(table, false)[0]), "<COLUMN 0 ,30 ,0 ,0 ,0>");
}

TEST(UniPrinterTest, TableContinuesOnNewPageWithItsColumnsButWithoutHeader) {
  TUniPrinter printer;
  printer.BeginDoc();
  printer.SetLine(50);
  printer.SetColumn(2);
  TMemTable table;
  table.SetFields({{"A", "Nagłówek", 4, FieldAlignment::Left, true},
                   {"B", "", 6, FieldAlignment::Right, true}});
  table.Open();
  for (int i = 0; i < 12; ++i) table.Append({"a", "b"});
  printer.PrintTableHeader(table, true, true);
  printer.SetColumn(2);
  printer.PrintTable(table, true, true);
  ASSERT_EQ(printer.PageCount(), 2);
  const std::string& second = printer.Page(2);
  EXPECT_NE(second.find("<TABLE><COLUMN 0 ,4 ,0 ,1 ,1><COLUMN 5 ,6 ,1 ,0 ,1><SETPOS 2, 0><LINE><ROW"),
            std::string::npos)
      << second;
  EXPECT_EQ(second.find("Nagłówek"), std::string::npos);
  EXPECT_NE(printer.Page(1).find("Nagłówek"), std::string::npos);
  // Header on line 50, rows on lines 51..57 (a row may not reach line 59);
  // the other 5 rows continue.
  EXPECT_EQ(Count(printer.Page(1), "<ROW"), 1 + 7);
  // Of the 12 rows, 7 fit on the first page and the other 5 go to the second.
  EXPECT_EQ(Count(second, "<ROW"), 5);
  // The rule closing the first page's part and the one opening the second.
  EXPECT_NE(printer.Page(1).find("<LINE><\\B><\\U>"), std::string::npos);
  // A finished table is not repeated on later pages.
  printer.NewPage();
  // The third page has no <TABLE> because the table was finished on page 2.
  EXPECT_EQ(printer.Page(3).find("<TABLE>"), std::string::npos);
}

TEST(UniPrinterTest, HeaderRowMovesWhenItsLinesNoLongerFit) {
  TUniPrinter printer;
  printer.BeginDoc();
  printer.SetLine(58);
  TMemTable table;
  table.SetFields({{"A", "Czas \rpobudzenia", 10, FieldAlignment::Right, true}});
  printer.PrintTableHeader(table, true, true);
  EXPECT_EQ(printer.PageCount(), 2);
  EXPECT_EQ(printer.CurrentLine(), 2);
  EXPECT_TRUE(printer.Page(2).ends_with("<LINE><ROW \xFF" "Czas \rpobudzenia>"));
}

TEST(PrinterDefinitionTest, StartsWithDefaultsAndReadsTheCharset) {
  TPrinterDefinition definition;
  EXPECT_EQ(definition.Lines().front(), "FLinesCount=60");
  EXPECT_EQ(definition.Charset(), 2);
  // Loading a file that does not exist keeps the three default lines.
  definition.Load("/nonexistent/definition.prn");
  EXPECT_EQ(definition.Lines().size(), 3u);
}

}  // namespace
}  // namespace tarvek
