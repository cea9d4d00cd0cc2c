// The configuration printout laid out as page markup.
#include "print/configuration_printout.h"

#include <string>
#include <vector>

#include "config/editor_captions.h"

namespace tarvek {

namespace {

// The column where every heading, table and the title start.
constexpr int kLeftColumn = 2;
// The input lines and outputs listed in the grids; each loop numbers its controls from 1 up to its
// count.
constexpr int kInputCount = 8;
constexpr int kOutputCount = 4;

std::string Numbered(std::string_view stem, int n) { return std::string(stem) + std::to_string(n); }

// Treats CR, LF and CRLF each as one break, so "a\r\nb\n" gives {"a", "b"}. A trailing break adds
// no empty line, while empty text still gives one empty line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += separator;
    out += lines[i];
  }
  return out;
}

// A caption's lines except the last, joined by a carriage return.
std::string WithoutLastLine(const std::string& caption) {
  std::vector<std::string> lines = SplitLines(caption);
  // A one-line caption is kept whole rather than emptied.
  if (lines.size() > 1) lines.pop_back();
  return JoinLines(lines, "\r");
}

// Keeps references to the printer, the source and the tables, so it must not outlive them. Besides
// the constructor, Body is its only public method, and it writes every section in page order.
class PrintoutBuilder {
 public:
  PrintoutBuilder(TUniPrinter& printer, const PrintoutSource& source, PrintoutTables& tables)
      : p_(printer), s_(source), t_(tables) {}

  void Body();

 private:
  void Heading(const std::string& text, bool strong);
  void Pairs(int nameWidth, int valueWidth);
  void PairRow(const std::string& prefix, std::string_view control, const std::string& suffix = {});
  // Takes the name from a separate label's caption instead of the control's own caption text.
  void LabelledRow(std::string_view label, std::string_view control) {
    PairRow(s_.Caption(label), control);
  }
  void PrintPairs();
  void PrepareGrid(std::vector<TableField> fields);
  void Grid();
  void Connection(int n);
  void InputsGrid();
  void OutputsGrid();
  void PowerGrid();

  TUniPrinter& p_;
  const PrintoutSource& s_;
  PrintoutTables& t_;
};

void PrintoutBuilder::Heading(const std::string& text, bool strong) {
  // The column is saved and set again after each NewLine, so the heading and what follows it start
  // where the caller left the column.
  const int column = p_.CurrentColumn();
  p_.NewLine();
  if (p_.CurrentLine() + 4 >= p_.LinesPerPage) p_.NewPage();
  p_.SetColumn(column);
  if (strong) {
    p_.SetBold(true);
    p_.SetUnderline(true);
  }
  p_.WriteText(text);
  if (strong) {
    p_.SetUnderline(false);
    p_.SetBold(false);
  }
  p_.NewLine();
  p_.SetColumn(column);
}

void PrintoutBuilder::Pairs(int nameWidth, int valueWidth) {
  p_.NewLine();
  p_.SetColumn(kLeftColumn);
  // Each section closes the pairs table and gives it new column widths. PairRow then appends rows
  // until PrintPairs prints them.
  t_.pairs.Close();
  t_.pairs.SetFields({{"Name", "", nameWidth, FieldAlignment::Left, true},
                      {"Value", "", valueWidth, FieldAlignment::Right, true}});
  t_.pairs.Open();
}

void PrintoutBuilder::PairRow(const std::string& prefix, std::string_view control,
                              const std::string& suffix) {
  // The value and its suffix form one text, in which every kind of line break becomes CRLF. The
  // name is the prefix followed by the control's caption.
  const std::string value = JoinLines(SplitLines(s_.ValueText(control) + suffix), "\r\n");
  t_.pairs.Append({prefix + s_.CaptionText(control), value});
}

void PrintoutBuilder::PrintPairs() {
  // The table needs at least one line left on the page; otherwise a new page starts first.
  if (p_.CurrentLine() + 1 >= p_.LinesPerPage) p_.NewPage();
  p_.PrintTable(t_.pairs, true, true);
}

void PrintoutBuilder::PrepareGrid(std::vector<TableField> fields) {
  t_.grid.Close();
  t_.grid.SetFields(std::move(fields));
  t_.grid.Open();
}

void PrintoutBuilder::Grid() {
  p_.NewLine();
  p_.SetColumn(kLeftColumn);
  // The header needs three lines and the table at least one more, so each check may start a new
  // page before its part.
  if (p_.CurrentLine() + 3 >= p_.LinesPerPage) p_.NewPage();
  p_.PrintTableHeader(t_.grid, true, true);
  p_.SetColumn(kLeftColumn);
  if (p_.CurrentLine() + 1 >= p_.LinesPerPage) p_.NewPage();
  p_.PrintTable(t_.grid, true, true);
}

void PrintoutBuilder::Connection(int n) {
  // The controls of connection n end their names with n, for example edRemoteIP2 for the second
  // connection.
  Heading(s_.Caption(Numbered("laAPN", n)), false);
  Pairs(12, 40);
  LabelledRow("laRemoteIP", Numbered("edRemoteIP", n));
  LabelledRow("LaRemotePort", Numbered("edRemotePort", n));
  LabelledRow("laNazwaAPN", Numbered("edNazwaAPN", n));
  LabelledRow("laUzykownikAPN", Numbered("edUzytkownikAPN", n));
  LabelledRow("laHasloAPN", Numbered("edHasloAPN", n));
  LabelledRow("laAPNProto", Numbered("cmAPNProto", n));
  LabelledRow("laUseCipher", Numbered("cbUseCipher", n));
  PrintPairs();
}

void PrintoutBuilder::InputsGrid() {
  using A = FieldAlignment;
  // Twelve fields: the caption column comes from laWe plus n, followed by eleven values. The stems
  // below must stay in the same order as the fields after the first.
  PrepareGrid({{"Linia", s_.Caption("laWeNr"), 3, A::Left},
               {"Opis", s_.Caption("laWeOpis"), 15, A::Left},
               {"Typ", s_.Caption("laWeTyp"), 3, A::Left},
               {"CzasPob", WithoutLastLine(s_.Caption("laWePob")), 10, A::Right},
               {"IloscWyzw", WithoutLastLine(s_.Caption("laWeWyz")), 8, A::Right},
               {"Reakcja", s_.Caption("laWeRR"), 13, A::Center},
               {"Alarm", "Alarm", 7, A::Center},
               {"KodA", s_.Caption("laSBLongWeA"), 15, A::Left},
               {"NumeryA", s_.Caption("laSBNumA"), 30, A::Left},
               {"Powrot", "Powrót", 7, A::Center},
               {"KodP", s_.Caption("laSBLongWeP"), 15, A::Left},
               {"NumeryP", s_.Caption("laSBNumP"), 30, A::Left}});
  for (int n = 1; n <= kInputCount; ++n) {
    std::vector<std::string> row{s_.Caption(Numbered("laWe", n))};
    for (const char* stem : {"edWeOpis", "cmWeTyp", "edWePob", "edWeWyz", "cmWeRR", "cbAlarm",
                             "edSBLongWeA", "edSBNumA", "cbPowrot", "edSBLongWeP", "edSBNumP"}) {
      row.push_back(s_.ValueText(Numbered(stem, n)));
    }
    t_.grid.Append(std::move(row));
  }
}

void PrintoutBuilder::OutputsGrid() {
  using A = FieldAlignment;
  PrepareGrid({{"Wyjscie", s_.Caption("laWyNr"), 7, A::Center},
               {"Rodzaj", s_.Caption("laWyMonoBi"), 12, A::Left},
               {"CzasAkt", s_.Caption("laWyCzas"), 21, A::Right}});
  for (int n = 1; n <= kOutputCount; ++n) {
    const std::string kind = Numbered("cmWyMonoBi", n);
    // A bistable output has no active time.
    const std::string time = s_.ItemIndex(kind) == 1 ? std::string() : s_.ValueText(Numbered("edWyCzas", n));
    t_.grid.Append({s_.Caption(Numbered("laWy", n)), s_.ValueText(kind), time});
  }
}

void PrintoutBuilder::PowerGrid() {
  using A = FieldAlignment;
  PrepareGrid({{"Opis", "Opis", 25, A::Left},
               {"Aktywny", "Aktywny", 7, A::Center},
               {"Kod", s_.Caption("laSBKodLong"), 15, A::Left},
               {"Numery", s_.Caption("laSBNumV"), 30, A::Left}});
  struct PowerRow {
    const char* box;
    const char* code;
    const char* phones;
  };
  for (const PowerRow& r : {PowerRow{"cbAlarmV", "edSBKodLong4", "edSBNumVA"},
                            PowerRow{"cbPowrotV", "edSBKodLong5", "edSBNumVP"},
                            PowerRow{"cbBrak230", "edSBBrak230", "edSBNumA230"},
                            PowerRow{"cbPowrot230", "edSBPowrot230", "edSBNumP230"}}) {
    // Each row takes its description from the checkbox's caption and its active mark from the
    // checkbox's value.
    t_.grid.Append({s_.CaptionText(r.box), s_.ValueText(r.box), s_.ValueText(r.code), s_.ValueText(r.phones)});
  }
}

void PrintoutBuilder::Body() {
  // The grid stays open across all three grids. PrepareGrid reopens it with new fields, and
  // CloseGrid in BuildConfigurationPrintout closes it at the end.
  t_.grid.Open();
  p_.SetColumn(kLeftColumn);

  Heading(s_.Caption("tsMode"), true);
  Pairs(30, 8);
  PairRow({}, "rgTrybKom");
  PrintPairs();

  // The parameters, connections and downloading sections print only in GPRS mode, and the second
  // connection only when its panel is visible.
  if (s_.IsGprsMode()) {
    Heading(s_.Caption("tsParams"), true);
    Pairs(60, 32);
    PairRow({}, "edKonto");
    PairRow({}, "cbMSISDN");
    if (s_.Visible("paMSISDN")) {
      PairRow({}, "edNrTech");
      PairRow({}, "cbUzyjAPN2");
    }
    PairRow({}, "edLocalPort");
    PairRow({}, "edIntGPRS");
    PairRow({}, "edCipherKey");
    PrintPairs();

    Connection(1);
    if (s_.Visible("paAPN2")) Connection(2);

    Heading(s_.Caption("gbDownloading"), false);
    Pairs(17, 32);
    for (const char* control : {"rbAccessCln", "rbAccessSrv", "edUser1IP", "edUser2IP", "edUser1Port"}) {
      PairRow({}, control);
    }
    PrintPairs();
  }

  Heading(s_.Caption("gbKodDostepu"), false);
  Pairs(16, 12);
  PairRow({}, "edKodDostepu");
  if (s_.Visible("cbRoaming")) PairRow({}, "cbRoaming");
  PairRow({}, "edPIN");
  PairRow({}, "edSMSCenter");
  PrintPairs();

  Heading(s_.Caption("tsWe"), true);
  Heading("Konfiguracja wejść", false);
  InputsGrid();
  Grid();

  Heading(s_.Caption("grWyjscia"), false);
  OutputsGrid();
  Grid();

  // Adds an extra line after the outputs grid and resets the column before the next heading.
  p_.NewLine();
  p_.SetColumn(kLeftColumn);
  Heading(s_.Caption("gbSBTestAkt"), false);
  Pairs(31, 30);
  if (s_.Visible("cmRodzPowGPRS")) PairRow({}, "cmRodzPowGPRS");
  PairRow({}, "cmRodzPow");
  PairRow({}, "edSBKod8");
  PairRow({}, "edSBNumTest");
  if (s_.Visible("gbTestGPRS")) {
    // The test time is the hour control's value with ":" and the minute number appended as a
    // suffix. Its name is the group caption followed by " - ".
    PairRow(s_.Caption("gbTestGPRS") + " - ", "edHBGodzGPRS",
            std::string(":").append(std::to_string(s_.Number("edHBMinGPRS"))));
  }
  PairRow(s_.Caption("gbTest") + " - ", "edHBGodz", std::string(":").append(std::to_string(s_.Number("edHBMin"))));
  PairRow({}, "cmDlugoscCLIP");
  PairRow({}, "cbTestOnRing");
  PrintPairs();

  Heading(s_.Caption("gbTechAlarms"), false);
  PowerGrid();
  Grid();

  p_.NewLine();
  p_.SetColumn(kLeftColumn);
  Heading(s_.Caption("gbZabezp"), false);
  Pairs(45, 3);
  for (const char* control : {"cbBezZabezp", "edResetIlWyzw", "edCzestSMS", "edHBIlPow", "edMaxSMS"}) {
    PairRow({}, control);
  }
  PrintPairs();
}

}  // namespace

void BuildConfigurationPrintout(TUniPrinter& printer, const PrintoutSource& source,
                                PrintoutTables& tables) {
  // Its destructor closes the grid on every way out of this function, including an exception.
  struct CloseGrid {
    TMemTable& grid;
    ~CloseGrid() { grid.Close(); }
  } closeGrid{tables.grid};
  // Prints the title line in bold at the left column, then the body.
  printer.BeginDoc();
  printer.SetAlignment(TAlignment::taLeftJustify);
  printer.NewLine();
  printer.SetColumn(kLeftColumn);
  printer.SetBold(true);
  printer.WriteText("KT-512VM");
  printer.SetBold(false);
  printer.NewLine();
  printer.SetColumn(kLeftColumn);
  PrintoutBuilder(printer, source, tables).Body();
  printer.EndDoc();
}

}  // namespace tarvek
