// TUniPrinter: the page-markup builder.
#include "print/uni_printer.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "print/utf8_text.h"
#include "print/wrap_line.h"

namespace tarvek {

namespace {

// The search resumes after the inserted text, so a replacement that contains `what` is not
// replaced again; "%p%" in "a%p%b" with "12" gives "a12b".
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

// Any mode other than subscript or superscript, smNormal included, yields the normal-script tag.
const char* ScriptTag(TScriptMode mode) {
  switch (mode) {
    case TScriptMode::smSubscript: return "<SUBSCRIPT>";
    case TScriptMode::smSuperscript: return "<SUPERSCRIPT>";
    case TScriptMode::smNormal: break;
  }
  return "<NORMALSCRIPT>";
}

const char* AlignmentTag(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::taRightJustify: return "<RIGHT>";
    case TAlignment::taCenter: return "<CENTER>";
    case TAlignment::taLeftJustify: break;
  }
  return "<LEFT>";
}

// On gives "<B>" for "B", off gives "<\B>".
std::string Toggle(const char* name, bool on) {
  return on ? std::string("<") + name + ">" : std::string("<\\") + name + ">";
}

// A row of cells as the ROW tag carries it, and the lines it takes.
struct RowMarkup {
  // The whole ROW tag: each cell is preceded by kCellSeparator and escaped so its text cannot open
  // or close a tag.
  std::string tag;
  // Printed lines of the tallest cell, as WrapLine splits it.
  int height = 0;
};

// Cells beyond the known columns are measured at width 1. Example: cells "Kod" and "ab cd" in
// columns of width 3 give "Kod" one line, and "ab cd" is cut after the blank into "ab " and "cd",
// so the height is 2.
RowMarkup MakeRow(const TPrintColumns& columns, const std::vector<std::string>& cells) {
  RowMarkup row{"<ROW ", 0};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    row.tag += kCellSeparator;
    row.tag += EscapeMarkupText(cells[i]);
    const int width = i < columns.size() ? columns[i].Width : 1;
    row.height = std::max(row.height, WrappedLineCount(width, cells[i]));
  }
  row.tag += '>';
  // Drawing gives every row at least one line, so the count must too.
  row.height = std::max(row.height, 1);
  return row;
}

}  // namespace

// ---- printer definition -----------------------------------------------------

TPrinterDefinition::TPrinterDefinition()
    : lines_{"FLinesCount=60", "FPixelsPerLine=36", "FInterlineSpace=12"} {}

// If the file cannot be opened, the previous lines stay, either the constructor's defaults or an
// earlier load, and are still scanned. Only the first "Charset=" line counts.
void TPrinterDefinition::Load(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (in) {
    lines_.clear();
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines_.push_back(line);
    }
  }
  std::string charset;
  for (const std::string& line : lines_) {
    if (line.starts_with("Charset=")) {
      charset = line.substr(8);
      break;
    }
  }
  // An unknown or missing charset name leaves charset_ unchanged.
  const std::pair<const char*, int> codes[] = {{"Mazowia", 0}, {"Latin", 1}, {"Windows", 2}, {"None", 3}};
  for (const auto& [name, code] : codes) {
    if (charset == name) charset_ = code;
  }
}

// ---- columns ------------------------------------------------------------------

std::string ColumnTag(const TPrintColumn& c) {
  // Fields in order: position, width, alignment, then left and right line as 0 or 1.
  return "<COLUMN " + std::to_string(c.Position) + " ," + std::to_string(c.Width) + " ," +
         std::to_string(c.Alignment) + " ," + std::to_string(c.LeftLine ? 1 : 0) + " ," +
         std::to_string(c.RightLine ? 1 : 0) + ">";
}

// Hidden fields get no column. Each column starts one character past the previous one's end,
// leaving room for a line: widths 10 and 5 give positions 0 and 11. Only the first column draws a
// left line, so neighbours share one.
TPrintColumns TableColumns(const TMemTable& table, bool borders) {
  TPrintColumns columns;
  for (const TableField& field : table.Fields()) {
    if (!field.Visible) continue;
    TPrintColumn c;
    c.Position = columns.empty() ? 0 : columns.back().Position + columns.back().Width + 1;
    c.Width = field.DisplayWidth;
    c.Alignment = static_cast<std::uint8_t>(field.Alignment);
    c.RightLine = borders;
    c.LeftLine = borders && c.Position == 0;
    columns.push_back(c);
  }
  return columns;
}

// ---- attributes -----------------------------------------------------------------

TUniPrinter::TUniPrinter() = default;

// Each setter records the state and writes its tag at once. Before BeginDoc the tag is dropped but
// the state is kept, so WriteAttributeTags can restate it on the first page.
void TUniPrinter::SetBold(bool on) { bold_ = on; Write(Toggle("B", on)); }
void TUniPrinter::SetItalic(bool on) { italic_ = on; Write(Toggle("I", on)); }
void TUniPrinter::SetUnderline(bool on) { underline_ = on; Write(Toggle("U", on)); }
void TUniPrinter::SetCondensed(bool on) { condensed_ = on; Write(Toggle("C", on)); }
void TUniPrinter::SetDoubleWidth(bool on) { doubleWidth_ = on; Write(Toggle("DW", on)); }
void TUniPrinter::SetDoubleHeight(bool on) { doubleHeight_ = on; Write(Toggle("DH", on)); }
void TUniPrinter::SetProportional(bool on) { proportional_ = on; Write(Toggle("PROP", on)); }
void TUniPrinter::SetScriptMode(TScriptMode mode) { script_ = mode; Write(ScriptTag(mode)); }
void TUniPrinter::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Write(AlignmentTag(alignment));
}

void TUniPrinter::SetPrinterDefinition(const std::string& fileName) {
  definitionFile_ = fileName;
  definition_.Load(fileName);
}

// ---- building ---------------------------------------------------------------------

void TUniPrinter::Write(const std::string& markup) {
  // No page exists before BeginDoc, so markup written then is lost.
  if (pages_.empty()) return;
  pages_.back() += markup;
}

// Restates the remembered attributes at a page start; BeginDoc and NewPage call it after
// positioning.
void TUniPrinter::WriteAttributeTags() {
  SetCondensed(condensed_);
  SetBold(bold_);
  SetDoubleHeight(doubleHeight_);
  SetDoubleWidth(doubleWidth_);
  SetItalic(italic_);
  SetScriptMode(script_);
}

// Everything is reset, and OnNewPage writes its heading on the first page before the position and
// attributes are set.
void TUniPrinter::BeginDoc() {
  column_ = 0;
  line_ = 0;
  pages_.clear();
  columns_.clear();
  Title.clear();
  pages_.emplace_back();
  if (OnNewPage) OnNewPage(*this);
  GotoXY(0, 0);
  GotoXY(0, 0);
  WriteAttributeTags();
}

void TUniPrinter::GotoXY(int x, int y) {
  Write("<SETPOS " + std::to_string(x) + ", " + std::to_string(y) + ">");
  column_ = x;
  line_ = y;
}

// Bytes below 32 (CR, LF, tab) are dropped so text cannot move the print position; line changes go
// through NewLine.
void TUniPrinter::WriteText(const std::string& text) {
  std::string shown = text;
  std::erase_if(shown, [](char c) { return static_cast<unsigned char>(c) < 32; });
  Write(EscapeMarkupText(shown));
}

void TUniPrinter::NewLine() {
  if (pages_.empty()) return;
  if (line_ + PageSummaryLinesCount >= LinesPerPage - 1) {
    NewPage();
    return;
  }
  Write("<LF><CR>");
  ++line_;
  column_ = 0;
}

void TUniPrinter::NewPage() {
  // The flag stops a summary handler that overflows the page from starting another page inside
  // NewPage.
  if (inPageSummary_ || pages_.empty()) return;
  // The callbacks may start or finish tables, so the open table's columns are saved and restored
  // after them.
  const TPrintColumns kept = columns_;
  if (OnPageSummary) {
    inPageSummary_ = true;
    try {
      OnPageSummary(*this);
    } catch (...) {
      inPageSummary_ = false;
      throw;
    }
    inPageSummary_ = false;
  }
  WriteFooter();
  pages_.emplace_back();
  line_ = 0;
  // The new page starts at the top but in the column the old page ended in.
  GotoXY(column_, 0);
  WriteAttributeTags();
  if (OnNewPage) OnNewPage(*this);
  columns_ = kept;
  // An open table is declared again so the following rows continue on the new page.
  if (!columns_.empty()) {
    Write("<TABLE>");
    for (const TPrintColumn& c : columns_) Write(ColumnTag(c));
  }
}

void TUniPrinter::WriteFooter() {
  // The footer is printed plain and left-aligned; each attribute is then set back, writing its tag
  // again.
  const bool bold = bold_, underline = underline_, condensed = condensed_;
  const bool doubleWidth = doubleWidth_, doubleHeight = doubleHeight_;
  const bool proportional = proportional_, italic = italic_;
  const TScriptMode script = script_;
  const TAlignment alignment = alignment_;
  SetBold(false);
  SetUnderline(false);
  SetCondensed(false);
  SetDoubleWidth(false);
  SetDoubleHeight(false);
  SetProportional(false);
  SetItalic(false);
  SetScriptMode(TScriptMode::smNormal);
  SetAlignment(TAlignment::taLeftJustify);
  // The footer line lies just below the last grid line.
  const int footerLine = LinesPerPage;
  if (footerLine > LinesPerPage) throw std::out_of_range("Invalid line number");
  GotoXY(0, footerLine);
  WriteText(FooterText);
  SetBold(bold);
  SetUnderline(underline);
  SetCondensed(condensed);
  SetDoubleWidth(doubleWidth);
  SetDoubleHeight(doubleHeight);
  SetProportional(proportional);
  SetItalic(italic);
  SetScriptMode(script);
  SetAlignment(alignment);
  Write("<PAGE>");
}

// Placeholders are replaced only here, once the page count is known: with 3 pages, page 2's footer
// "--- Strona %n% z %p% ---" becomes "--- Strona 2 z 3 ---".
void TUniPrinter::EndDoc() {
  if (pages_.empty()) return;
  WriteFooter();
  const std::string count = std::to_string(pages_.size());
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    ReplaceAll(pages_[i], "%p%", count);
    ReplaceAll(pages_[i], "%n%", std::to_string(i + 1));
  }
}

// ---- tables -------------------------------------------------------------------------

void TUniPrinter::StartTable(const TMemTable& table, bool borders) {
  // columns_ stays set until PrintTable finishes, so a page break in between reopens the table.
  columns_ = TableColumns(table, borders);
  Write("<TABLE>");
  for (const TPrintColumn& c : columns_) Write(ColumnTag(c));
}

void TUniPrinter::BreakPageKeepingColumn() {
  // The column is taken before NewPage, whose callbacks may move it, and set again afterwards.
  const int column = column_;
  NewPage();
  SetColumn(column);
}

void TUniPrinter::PrintTableHeader(const TMemTable& table, bool rules, bool borders) {
  if (pages_.empty()) return;
  StartTable(table, borders);
  std::vector<std::string> captions;
  for (const TableField& field : table.Fields()) {
    if (field.Visible) captions.push_back(field.ShownCaption());
  }
  const RowMarkup row = MakeRow(columns_, captions);
  // If the header reaches the summary lines, it moves to the new page; NewPage reset line_ to 0,
  // so only its height is counted there.
  line_ += row.height;
  if (line_ + PageSummaryLinesCount >= LinesPerPage) {
    BreakPageKeepingColumn();
    line_ += row.height;
  }
  Write((rules ? "<LINE>" : "") + row.tag);
}

void TUniPrinter::PrintTable(TMemTable& table, bool rules, bool borders) {
  if (pages_.empty()) return;
  // The guard puts the table's cursor back on the remembered record, even when a callback throws.
  const int rememberedRow = table.RecNo();
  struct RowRestore {
    TMemTable& table;
    int row;
    ~RowRestore() { table.SetRecNo(row); }
  } restore{table, rememberedRow};

  StartTable(table, borders);
  std::vector<int> visible;
  // Same order and filter as TableColumns, so cell i lands in column i.
  for (std::size_t f = 0; f < table.Fields().size(); ++f) {
    if (table.Fields()[f].Visible) visible.push_back(static_cast<int>(f));
  }
  // Tracks whether the last markup was a rule, so the closing rule is not doubled.
  bool lastWasRule = false;
  auto rule = [&] {
    Write("<LINE>");
    lastWasRule = true;
  };
  if (rules) rule();
  int rowsSinceBreak = 0;
  for (int r = 0; r < table.RecordCount(); ++r) {
    table.SetRecNo(r);
    std::vector<std::string> cells;
    for (int f : visible) cells.push_back(table.Cell(r, f));
    const RowMarkup row = MakeRow(columns_, cells);
    if (line_ + row.height + PageSummaryLinesCount >= LinesPerPage) {
      if (rules) rule();
      BreakPageKeepingColumn();
      rowsSinceBreak = 0;
      if (rules) rule();
    }
    line_ += row.height;
    Write(row.tag);
    lastWasRule = false;
    ++rowsSinceBreak;
    // The counter restarts at each break, so with HorizontalLineBy 5 a rule follows the 5th and
    // 10th row of every page.
    if (rules && HorizontalLineBy > 0 && rowsSinceBreak % HorizontalLineBy == 0) rule();
    if (OnTableScroll) OnTableScroll(table);
  }
  if (rules && !lastWasRule) rule();
  // columns_ is cleared so later page breaks do not reopen a finished table.
  Write("<\\TABLE>");
  columns_.clear();
}

// Program printouts use condensed type and number their pages through the EndDoc placeholders.
void SetUpProgramPages(TUniPrinter& printer) {
  printer.SetCondensed(true);
  printer.FooterText = "--- Strona %n% z %p% ---";
}

}  // namespace tarvek
