// TUniPrinter: builds a printed document line by line on a fixed grid as
// page markup (one string of text and tags per page). No Qt here: drawing
// the pages is page_painter's business.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "print/memory_table.h"

namespace tarvek {

enum class TScriptMode { smNormal, smSubscript, smSuperscript };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

struct TPrintColumn {
  int Position = 0;  // characters from the table's left edge
  int Width = 0;     // characters
  std::uint8_t Alignment = 0;  // 0 left, 1 right, 2 middle
  bool RightLine = false;
  bool LeftLine = false;
  std::string Text;  // the cell of the row being drawn
};
using TPrintColumns = std::vector<TPrintColumn>;

// name=value lines of a printer definition; loaded but not used for output.
class TPrinterDefinition {
 public:
  TPrinterDefinition();
  // Replaces the lines with the file's when it exists; then reads Charset.
  void Load(const std::string& fileName);
  const std::vector<std::string>& Lines() const { return lines_; }
  int Charset() const { return charset_; }

 private:
  std::vector<std::string> lines_;
  int charset_ = 2;
};

// The byte that separates the cells of a ROW tag (never part of UTF-8 text).
inline constexpr char kCellSeparator = '\xFF';

class TUniPrinter {
 public:
  using Notify = std::function<void(TUniPrinter&)>;
  using TableNotify = std::function<void(const TMemTable&)>;

  TUniPrinter();

  // Margins of the printed picture, hundredths of an inch.
  int MariginLeft = 0, MariginTop = 0, MariginRight = 0, MariginBottom = 0;
  std::string FooterText;  // "%n%" page number, "%p%" page count
  std::string Title;       // print job title
  int LinesPerPage = 60;
  int HorizontalLineBy = 1;
  int PageSummaryLinesCount = 0;
  Notify OnPageSummary;
  Notify OnNewPage;
  TableNotify OnTableScroll;

  // Character attributes: setting one stores it and writes its tag, even
  // when the value does not change.
  bool Bold() const { return bold_; }
  bool Italic() const { return italic_; }
  bool Underline() const { return underline_; }
  bool Condensed() const { return condensed_; }
  bool DoubleWidth() const { return doubleWidth_; }
  bool DoubleHeight() const { return doubleHeight_; }
  bool Proportional() const { return proportional_; }
  TScriptMode ScriptMode() const { return script_; }
  TAlignment Alignment() const { return alignment_; }
  void SetBold(bool on);
  void SetItalic(bool on);
  void SetUnderline(bool on);
  void SetCondensed(bool on);
  void SetDoubleWidth(bool on);
  void SetDoubleHeight(bool on);
  void SetProportional(bool on);
  void SetScriptMode(TScriptMode mode);
  void SetAlignment(TAlignment alignment);

  const std::string& PrinterDefinition() const { return definitionFile_; }
  void SetPrinterDefinition(const std::string& fileName);
  const TPrinterDefinition& Definition() const { return definition_; }

  // Building. Everything but BeginDoc does nothing before the first BeginDoc.
  void BeginDoc();
  void GotoXY(int x, int y);
  void SetColumn(int x) { GotoXY(x, line_); }
  void SetLine(int y) { GotoXY(column_, y); }
  void WriteText(const std::string& text);  // UTF-8; characters below 32 dropped
  void NewLine();
  void NewPage();
  void PrintTableHeader(const TMemTable& table, bool rules, bool borders);
  void PrintTable(TMemTable& table, bool rules, bool borders);
  void EndDoc();

  int CurrentLine() const { return line_; }
  int CurrentColumn() const { return column_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // Page n (1-based) as markup.
  const std::string& Page(int n) const { return pages_.at(static_cast<std::size_t>(n - 1)); }
  const std::vector<std::string>& Pages() const { return pages_; }
  const TPrintColumns& Columns() const { return columns_; }

 private:
  void Write(const std::string& markup);
  void WriteAttributeTags();
  void WriteFooter();
  void StartTable(const TMemTable& table, bool borders);
  void BreakPageKeepingColumn();

  std::vector<std::string> pages_;
  int column_ = 0;
  int line_ = 0;
  TPrintColumns columns_;
  bool inPageSummary_ = false;
  bool lastWasRule_ = false;
  bool bold_ = false, italic_ = false, underline_ = false, condensed_ = false;
  bool doubleWidth_ = false, doubleHeight_ = false, proportional_ = false;
  TScriptMode script_ = TScriptMode::smNormal;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  std::string definitionFile_;
  TPrinterDefinition definition_;
};

// The program's documents (the configuration, the event list): condensed,
// with "--- Strona %n% z %p% ---" at the foot of every page.
void SetUpProgramPages(TUniPrinter& printer);

// The COLUMN tag of a column: "<COLUMN 0 ,30 ,0 ,1 ,1>".
std::string ColumnTag(const TPrintColumn& column);
// The columns a table prints with: visible fields, one blank between them.
TPrintColumns TableColumns(const TMemTable& table, bool borders);

}  // namespace tarvek
