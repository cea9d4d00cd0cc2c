// The configuration printout end to end: the editor's configuration printed
// from the preview into a PDF file, read back with pdftotext; the same
// printout from tarvek-cli; the editor captions it quotes.
#include <gtest/gtest.h>

#include <QAction>
#include <QFontInfo>
#include <QApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>

#include "config/config_file.h"
#include "config/value_list.h"
#include "config/editor_captions.h"
#include "print/page_layout.h"
#include "print/page_painter.h"
#include "print/configuration_printout.h"
#include "print/uni_printer.h"
#include "print/value_list_source.h"
#include "text/cp1250.h"
#include "ui/print/print_configuration.h"
#include "ui/print/print_output.h"
#include "ui/print/tpreview.h"
#include "opening_cases.h"
#include "window_fixture.h"

namespace tarvek {
namespace {

// Starts the program and waits up to 30 seconds. A timeout or a nonzero exit code records a
// non-fatal failure together with the tool's standard error. Whatever standard output was captured
// is still returned, so the caller goes on with text that may be empty or cut short.
QString RunTool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The -layout option keeps each word at its place across the line, so the cells of one printed row
// land on one text line separated by blanks. The "-" target sends the text to standard output,
// which RunTool returns.
QString PdfText(const QString& pdf) { return RunTool(QStringLiteral("pdftotext"), {"-layout", pdf, "-"}); }

// Every text must occur, in this order.
void ExpectInOrder(const QString& text, const QStringList& parts) {
  // The search position moves past each part it finds, so the next part must come later in the
  // text. A missing part leaves the position where it was, so the parts after it are still
  // searched from the last match. For example, with parts "a" and "b" in "ba", "a" is found at 1,
  // and "b" is then looked for from 2 and reported missing.
  qsizetype at = 0;
  for (const QString& part : parts) {
    const qsizetype found = text.indexOf(part, at);
    EXPECT_GE(found, 0) << "missing after position " << at << ": " << part.toStdString();
    if (found >= 0) at = found + part.size();
  }
}

// Each entry is a whole line of the page text: its cells (a caption and its
// value, or the cells of a table row) separated by blanks, nothing else on the
// line; the lines in this order. So a value is checked beside its own caption.
using Cells = QStringList;
void ExpectLinesInOrder(const QString& text, const std::vector<Cells>& rows) {
  // The page text is split into lines; each row must match one whole line, found at or after the
  // line that follows the previous match.
  const QStringList lines = text.split(u'\n');
  qsizetype at = 0;
  for (const Cells& cells : rows) {
    QStringList escaped;
    // Escaping makes dots, brackets, slashes and plus signs in captions and values literal; the
    // cells are then joined by runs of blanks and anchored at both ends. For example, {"Port",
    // "8083"} becomes ^\s*Port\s+8083\s*$, which matches "   Port      8083" but not "Port lokalny
    // 8083", so a value is only accepted beside its own caption.
    for (const QString& cell : cells) escaped << QRegularExpression::escape(cell);
    const QRegularExpression whole(QStringLiteral("^\\s*") + escaped.join(QStringLiteral("\\s+")) +
                                   QStringLiteral("\\s*$"));
    qsizetype found = -1;
    // The scan stops at the first matching line, so a row that occurs twice binds to its earliest
    // place after the previous match.
    for (qsizetype i = at; i < lines.size() && found < 0; ++i) {
      if (whole.match(lines[i]).hasMatch()) found = i;
    }
    EXPECT_GE(found, 0) << "no line \"" << cells.join(QStringLiteral(" | ")).toStdString() << "\" after line " << at;
    // A missing row leaves the start line unchanged, so one absent row does not hide the later
    // ones.
    if (found >= 0) at = found + 1;
  }
}

// Headings stand on lines of their own.
std::vector<Cells> OwnLines(const QStringList& headings) {
  // Each heading becomes a row of one cell, which ExpectLinesInOrder then requires to be the only
  // text on its line.
  std::vector<Cells> lines;
  for (const QString& heading : headings) lines.push_back({heading});
  return lines;
}

// Builds on WindowTest's OpenWindow, DataPath, window_ and the scripted dialogs_ queues, which
// stand in for file names, dialog handling and answers.
class PrintoutTest : public testing::WindowTest {
 protected:
  // A null list leaves the configuration the window opened with; otherwise the list is loaded, and
  // a refused load is reported with the editor's error text.
  TFDevice& WindowWith(const ValueList* list) {
    TFDevice& window = OpenWindow();
    if (list != nullptr) {
      QString error;
      EXPECT_TRUE(window.LoadConfiguration(list, false, &error)) << error.toStdString();
    }
    return window;
  }

  // acPrint from the tool bar, then " Drukuj" in the preview into a PDF file.
  QString PrintFromPreview(TFDevice& window, const QString& name) {
    // Both the PDF file name and the preview's handling are queued before the tool button is
    // clicked, because the click opens the preview and the print inside it asks for a file name.
    const QString pdf = DataPath(name);
    dialogs_->fileNames.push_back(pdf);
    // The page count is captured by reference. The queued action runs inside the click below, so
    // by the time the footers are counted it already holds the preview's count.
    int pages = 0;
    dialogs_->dialogActions.push_back([&](QDialog& dialog) {
      auto* preview = qobject_cast<TPreview*>(&dialog);
      EXPECT_NE(preview, nullptr);
      // Any dialog other than the preview is rejected at once, so the test does not use a null
      // pointer.
      if (preview == nullptr) return static_cast<int>(QDialog::Rejected);
      preview->show();
      pages = preview->PageCount();
      // Processing events lets the freshly shown preview paint before it is grabbed into a
      // picture.
      if (const QString keep = qEnvironmentVariable("TARVEK_PRINT_SHOTS"); !keep.isEmpty()) {
        QApplication::processEvents();
        preview->grab().save(keep + QStringLiteral("/preview-") + name + QStringLiteral(".png"));
      }
      // The click on btnPrint prints into the queued PDF name. Escape then closes the preview, and
      // its result is handed back as the dialog's result.
      QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("btnPrint")), Qt::LeftButton);
      QTest::keyClick(preview, Qt::Key_Escape);
      return preview->result();
    });
    // Clicking the tool bar's own button, not just triggering the action, also checks that acPrint
    // sits on ToolBar1 and is enabled there.
    auto* toolBar = window.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    QAction* print = window.Action(QStringLiteral("acPrint"));
    EXPECT_TRUE(print->isEnabled());
    QTest::mouseClick(toolBar->widgetForAction(print), Qt::LeftButton);
    // The queued action is only consumed when a dialog is actually run, so a leftover entry means
    // the click never opened the preview.
    EXPECT_TRUE(dialogs_->dialogActions.empty()) << "no preview was shown";
    EXPECT_TRUE(QFile::exists(pdf));
    // For looking at the pages: TARVEK_PRINT_SHOTS=folder keeps a copy.
    if (const QString keep = qEnvironmentVariable("TARVEK_PRINT_SHOTS"); !keep.isEmpty()) {
      // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
      QFile::remove(keep + u'/' + name);
      QFile::copy(pdf, keep + u'/' + name);
    }
    const QString text = PdfText(pdf);
    // Each page carries one footer starting "--- Strona ", so the footer count in the PDF must
    // equal the page count the preview reported.
    EXPECT_EQ(text.count(QStringLiteral("--- Strona ")), pages);
    return text;
  }
};

// The headings of a GPRS-mode printout in print order, each on a line of its own. The CLIP list
// below is the same without Parametry, Połączenie podstawowe and Downloading.
const QStringList kGprsHeadings = {"KT-512VM", "Tryb pracy", "Parametry", "Połączenie podstawowe",
                                   "Downloading", "Kody", "Wejścia/Wyjścia", "Konfiguracja wejść",
                                   "Wyjścia", "Test aktywności", "Raporty o zasilaniu", "Zabezpieczenia"};
const QStringList kClipHeadings = {"KT-512VM", "Tryb pracy", "Kody", "Wejścia/Wyjścia",
                                   "Konfiguracja wejść", "Wyjścia", "Test aktywności",
                                   "Raporty o zasilaniu", "Zabezpieczenia"};

TEST_F(PrintoutTest, FactoryConfigurationPrintsEverySectionInOrder) {
  // A null list keeps the configuration a new window starts with, which this test treats as the
  // factory one.
  TFDevice& window = WindowWith(nullptr);
  const QString text = PrintFromPreview(window, "factory.pdf");
  ExpectLinesInOrder(text, OwnLines(kGprsHeadings));
  // For the factory values, the flag rows print "-"; the full configuration test expects "X" in
  // the same places. The table rows for inputs 1 and 7 and outputs 1 and 3 are checked whole.
  ExpectLinesInOrder(text, {{"Podstawowe medium komunikacji", "GPRS"},
                            {"Konto"},
                            {"Rejestruj nr własny MSISDN", "-"},
                            {"Port lokalny", "8082"},
                            {"Odstęp pomiędzy sesjami [min]", "30"},
                            {"Klucz szyfrowania", "5A3C9E17B2D4460F8A1C7E3B9D205F64"},
                            {"Połączenie podstawowe"},
                            {"Adres IP", "0.0.0.0"},
                            {"Port", "8083"},
                            {"Rodzaj APN", "Publiczny"},
                            {"Szyfruj dane", "-"},
                            {"Adres 1", "0.0.0.0"},
                            {"Adres 2", "0.0.0.0"},
                            {"Port", "8085"},
                            {"Kod dostępu", "7C3A"},
                            {"Akceptuj roaming", "-"},
                            {"PIN karty SIM"},
                            {"Centrum SMS", "+48501200777"},
                            {"1", "NC", "4", "10", "Brak", "-", "-"},
                            {"7", "NC", "4", "10", "Brak", "-", "-"},
                            {"1", "bistabilne"},
                            {"3", "monostabilne", "10"},
                            {"GPRS", "NIE"},
                            {"SMS/CLIP", "brak"},
                            {"Testy GPRS - Powtarzaj co", "0:10"},
                            {"Testy SMS/CLIP - Powtarzaj co", "0:30"},
                            {"Długość CLIP", "Krótki"},
                            {"Opis", "Aktywny", "Kod raportu", "GPRS/SMS"},
                            {"Zły AKU", "-"},
                            {"Powrót 230V", "-"},
                            {"Reset ilości wyzwoleń wejść [h]", "1"},
                            {"Czas blokowania wejść po wyzwoleniu [min]", "1"},
                            {"Liczba prób komunikacji (CLIP/SMS)", "3"},
                            {"Maks. liczba SMSów wysyłanych w ciągu 1 godz.", "20"}});
  // With factory values the backup connection section is absent, and the printout takes exactly
  // two pages whose footers count "1 z 2" and "2 z 2".
  EXPECT_FALSE(text.contains(QStringLiteral("Połączenie rezerwowe")));
  EXPECT_TRUE(text.contains(QStringLiteral("--- Strona 1 z 2 ---")));
  EXPECT_TRUE(text.contains(QStringLiteral("--- Strona 2 z 2 ---")));
}

TEST_F(PrintoutTest, FullGprsConfigurationPrintsEveryValue) {
  // The true argument gives the GPRS variant of the full configuration; the CLIP test below uses
  // false.
  const ValueList list = testing::FullConfiguration(true);
  TFDevice& window = WindowWith(&list);
  const QString text = PrintFromPreview(window, "gprs.pdf");
  ExpectLinesInOrder(text, OwnLines(kGprsHeadings));
  // The primary and backup connections each repeat the captions "Adres IP", "Port", "Nazwa APN"
  // and so on. Because rows are matched in order, each value is tied to the section heading
  // printed before it.
  ExpectLinesInOrder(text, {{"Konto", "4455"},
                            {"Rejestruj nr własny MSISDN", "X"},
                            {"Port lokalny", "9001"},
                            {"Odstęp pomiędzy sesjami [min]", "45"},
                            {"Klucz szyfrowania", "0123456789ABCDEF0123456789ABCDEF"},
                            {"Połączenie podstawowe"},
                            {"Adres IP", "10.1.2.3"},
                            {"Port", "9002"},
                            {"Nazwa APN", "apn.firma.pl"},
                            {"Użytkownik", "uzytk1"},
                            {"Hasło", "haslo1"},
                            {"Rodzaj APN", "Prywatny"},
                            {"Szyfruj dane", "X"},
                            {"Połączenie rezerwowe"},
                            {"Adres IP", "192.168.7.9"},
                            {"Port", "9003"},
                            {"Nazwa APN", "apn2.pl"},
                            {"Użytkownik", "uzytk2"},
                            {"Hasło", "haslo2"},
                            {"Rodzaj APN", "Publiczny"},
                            {"Szyfruj dane", "-"},
                            {"Połączenie", "Weryfikuj kod dostępu i numer"},
                            {"inicjowane przez", "telefonu z listy"},
                            {"Połączenie", "Weryfikuj kod dostępu i IP"},
                            {"Adres 1", "10.9.8.7"},
                            {"Adres 2", "10.9.8.6"},
                            {"Port", "9004"},
                            {"Kody"},
                            {"Kod dostępu", "A1B2"},
                            {"Akceptuj roaming", "X"},
                            {"PIN karty SIM", "4321"},
                            {"Centrum SMS", "+48600111222"}});
  // The input lines, each row whole: description, type, times, counts,
  // reaction, alarm with its code and numbers, return with its code and numbers.
  ExpectLinesInOrder(text, {{"1", "Drzwi", "NC", "11", "1", "GPRS/CLIP", "X", "KA1", "600100011", "X", "KP1",
                             "600100012"},
                            {"wejściowe"},
                            {"główne"},
                            {"2", "Strefa 2", "NO", "12", "2", "GPRS/SMS", "X", "KA2", "600100013", "X", "KP2",
                             "600100014"},
                            {"3", "Strefa 3", "NC", "13", "3", "GPRS/CLIP+SMS", "X", "KA3", "600100015", "X", "KP3",
                             "600100016"},
                            {"4", "Strefa 4", "NO", "14", "4", "Tylko CLIP", "X", "600100017", "X", "600100018"},
                            {"5", "Strefa 5", "NC", "15", "5", "Tylko SMS", "X", "KA5", "600100019", "X", "KP5",
                             "600100020"},
                            {"6", "Strefa 6", "NO", "16", "6", "GPRS+CLIP", "X", "KA6", "600100021", "X", "KP6",
                             "600100022"},
                            {"7", "Strefa 7", "NC", "17", "7", "GPRS+SMS", "X", "KA7", "600100023", "X", "KP7",
                             "600100024"},
                            {"8", "Strefa 8", "NO", "18", "8", "Tylko CLIP/", "X", "KA8", "600100025", "X", "KP8",
                             "600100026"},
                            {"SMS"}});
  // Output 2 is bistable and its row has no time cell; the monostable rows end in their time.
  ExpectLinesInOrder(text, {{"1", "monostabilne", "120"},
                            {"2", "bistabilne"},
                            {"3", "monostabilne", "300"},
                            {"4", "monostabilne", "5"}});
  // The full configuration holds 6543 as a time somewhere, and it must not be printed at all,
  // because it belongs to the bistable output.
  EXPECT_FALSE(text.contains(QStringLiteral("6543")));  // a bistable output has no time
  ExpectLinesInOrder(text, {{"GPRS", "TAK oraz..."},
                            {"SMS/CLIP", "SMS"},
                            {"Kod testu", "TEST8"},
                            {"Telefony CLIP/SMS", "600100031"},
                            {"Testy GPRS - Powtarzaj co", "2:15"},
                            {"Testy SMS/CLIP - Powtarzaj co", "24:45"},
                            {"Długość CLIP", "Długi"},
                            {"Odpowiadaj testem na dzwonienie", "X"}});
  // The power report rows carry the flag, the report code and the phone number on one line.
  ExpectLinesInOrder(text, {{"Zły AKU", "X", "ZAKU", "600100027"},
                            {"Aku OK", "X", "AKUOK", "600100028"},
                            {"Brak 230V", "X", "BRAK230", "600100029"},
                            {"Powrót 230V", "X", "POW230", "600100030"}});
  ExpectLinesInOrder(text, {{"Bez zabezpieczeń", "-"},
                            {"Reset ilości wyzwoleń wejść [h]", "5"},
                            {"Czas blokowania wejść po wyzwoleniu [min]", "3"},
                            {"Liczba prób komunikacji (CLIP/SMS)", "7"},
                            {"Maks. liczba SMSów wysyłanych w ciągu 1 godz.", "99"}});
}

// The loop runs twice: once with a hand-built factory list and once with the CLIP variant of the
// full configuration. The hand-built list carries only the Application entry and rgTrybKom set to
// 0, which this test expects to print as CLIP/SMS mode.
TEST_F(PrintoutTest, ClipSmsModeLeavesOutTheGprsSections) {
  for (const bool factory : {true, false}) {
    ValueList list = factory ? ValueList() : testing::FullConfiguration(false);
    if (factory) {
      list.AddText("Application", "Tarvek2009");
      list.AddText("rgTrybKom", "0");
    }
    TFDevice& window = WindowWith(&list);
    const QString text = PrintFromPreview(window, factory ? "clip-factory.pdf" : "clip.pdf");
    ExpectLinesInOrder(text, OwnLines(kClipHeadings));
    // The GPRS-only headings and captions, and the full configuration's APN name and account
    // value, must all be absent from the CLIP printout.
    for (const char* gone : {"Parametry", "Połączenie podstawowe", "Połączenie rezerwowe", "Downloading",
                             "Testy GPRS", "GPRS/SMS", "apn.firma.pl", "4455"}) {
      EXPECT_FALSE(text.contains(QString::fromUtf8(gone))) << gone;
    }
    ExpectLinesInOrder(text, {{"Podstawowe medium komunikacji", "CLIP/SMS"},
                              {"Raporty o zasilaniu"},
                              {"Opis", "Aktywny", "Kod raportu", "SMS"}});
    if (!factory) {
      // A CLIP reaction sends no code: its rows have numbers only.
      ExpectLinesInOrder(text, {{"Kod dostępu", "A1B2"},
                                {"PIN karty SIM", "4321"},
                                {"Centrum SMS", "+48600111222"},
                                {"1", "Drzwi", "NC", "11", "1", "CLIP", "X", "600100011", "X", "600100012"},
                                {"2", "Strefa 2", "NO", "12", "2", "CLIP+SMS", "X", "KA2", "600100013", "X", "KP2",
                                 "600100014"},
                                {"3", "Strefa 3", "NC", "13", "3", "CLIP/SMS", "X", "KA3", "600100015", "X", "KP3",
                                 "600100016"},
                                {"8", "Strefa 8", "NO", "18", "8", "SMS", "X", "KA8", "600100025", "X", "KP8",
                                 "600100026"},
                                {"SMS/CLIP", "SMS"},
                                {"Testy SMS/CLIP - Powtarzaj co", "24:45"},
                                {"Zły AKU", "X", "ZAKU", "600100027"},
                                {"Powrót 230V", "X", "POW230", "600100030"},
                                {"Maks. liczba SMSów wysyłanych w ciągu 1 godz.", "99"}});
    }
    // Clearing the modified flag and queuing a Yes answer keep the close from stopping on a
    // question. Resetting window_ lets the next round open a new window.
    window_->State().ClearModified();
    dialogs_->answers.assign({Answer::Yes});
    window_->close();
    window_.reset();
  }
}

TEST_F(PrintoutTest, PrintingTwiceGivesTheSameDocument) {
  // Both builds go into the same printer. Equal pages show that the second build replaces the
  // first one's pages instead of adding to them or depending on what is left over.
  const ValueList list = testing::FullConfiguration(true);
  TFDevice& window = WindowWith(&list);
  TUniPrinter& printer = EditorUniPrinter();
  ASSERT_TRUE(BuildConfigurationDocument(window, printer));
  const std::vector<std::string> first = printer.Pages();
  ASSERT_TRUE(BuildConfigurationDocument(window, printer));
  EXPECT_EQ(printer.Pages(), first);
  EXPECT_GE(first.size(), 2u);
}

TEST_F(PrintoutTest, PageIsLaidOutInLandscapeWithTheFooterBelowTheGrid) {
  // Prints the factory configuration only to get geometry.pdf; the page text itself is not checked
  // here.
  TFDevice& window = WindowWith(nullptr);
  PrintFromPreview(window, "geometry.pdf");
  // Word boxes in points: A4 landscape is 842 x 595.
  const QString boxes =
      RunTool(QStringLiteral("pdftotext"), {"-bbox", "-f", "1", "-l", "1", DataPath("geometry.pdf"), "-"});
  // The -bbox output is HTML with the page size in points, and a box (xMin, yMin, xMax, yMax) for
  // each word of the first page.
  const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
  const auto size = page.match(boxes);
  ASSERT_TRUE(size.hasMatch());
  EXPECT_NEAR(size.captured(1).toDouble(), 842, 1);
  EXPECT_NEAR(size.captured(2).toDouble(), 595, 1);
  // Finds the first box whose text is exactly w and returns its top-left corner. A missing word
  // records a failure and yields (0, 0), which then also fails the position checks.
  auto word = [&](const QString& w) {
    const QRegularExpression re(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>") +
                                QRegularExpression::escape(w) + u'<');
    const auto m = re.match(boxes);
    EXPECT_TRUE(m.hasMatch()) << w.toStdString();
    return QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
  };
  // The picture (300 units per inch) fills the printable area of the page.
  const QRectF printable = ProgramPrinter().pageLayout().paintRect(QPageLayout::Point);
  const int L = GridLineHeight(printable.height() / 72, MetricsOf(ProgramPrinter()).screenDpi, 60);
  constexpr double kPointsPerUnit = 72.0 / 300;
  // The title at grid column 2 (condensed: 2 x 18 units), one line down.
  EXPECT_NEAR(word(QStringLiteral("KT-512VM")).x(), printable.left() + 36 * kPointsPerUnit, 1.5);
  EXPECT_NEAR(word(QStringLiteral("KT-512VM")).y(), printable.top() + L * kPointsPerUnit, 3);
  // The footer on line 60; one piece of text, so its second word follows
  // "--- " by four glyphs of the plain width (25 units).
  const QPointF footer = word(QStringLiteral("Strona"));
  EXPECT_NEAR(footer.y(), printable.top() + 60 * L * kPointsPerUnit, 3);
  EXPECT_NEAR(footer.x(), printable.left() + 4 * 25 * kPointsPerUnit, 1.5);
}

TEST_F(PrintoutTest, CommandLinePrintsTheSamePagesAsThePreview) {
  // The same full configuration is printed from the preview, stored back into a value list,
  // written to a .TVK file, and printed by tarvek-cli. The two PDFs' text must be identical.
  const ValueList list = testing::FullConfiguration(true);
  TFDevice& window = WindowWith(&list);
  const QString fromWindow = PrintFromPreview(window, "window.pdf");
  ValueList stored;
  ASSERT_TRUE(window.StoreConfiguration(stored));
  // Stored lists are written with the Application entry as their first line.
  stored.Insert(0, "Application=Tarvek2009");
  const QString file = DataPath("full.TVK");
  // The callback given here answers true to every name passed to it.
  ASSERT_TRUE(WriteConfigurationFile(file.toStdString(), stored, [](const std::string&) { return true; }).ok());
  const QString pdf = DataPath("cli.pdf");
  const QString out = RunTool(QStringLiteral(TARVEK_BIN_DIR "/tarvek-cli"), {"print", file, pdf});
  // The command line reports the page count on standard output, starting with "Stron: ".
  EXPECT_TRUE(out.startsWith(QStringLiteral("Stron: ")));
  EXPECT_EQ(PdfText(pdf), fromWindow);

  // A file the configurator would refuse is refused, and nothing is written.
  ValueList broken = stored;
  // edWePob1 is set to a value that is not a whole number. The command line must refuse that file
  // just as it refuses a file that does not exist.
  broken.SetValue("edWePob1", "abc");
  ASSERT_TRUE(WriteConfigurationFile(DataPath("broken.TVK").toStdString(), broken,
                                     [](const std::string&) { return true; })
                  .ok());
  for (const QString& input : {DataPath("none.TVK"), DataPath("broken.TVK")}) {
    QProcess refused;
    // Each refusal must end with exit code 2. Because both runs target the same x.pdf, checking
    // after each run shows that neither of them created it.
    refused.start(QStringLiteral(TARVEK_BIN_DIR "/tarvek-cli"), {"print", input, DataPath("x.pdf")});
    ASSERT_TRUE(refused.waitForFinished(30000));
    EXPECT_EQ(refused.exitCode(), 2) << input.toStdString();
    EXPECT_FALSE(QFile::exists(DataPath("x.pdf")));
    if (input.endsWith(QStringLiteral("broken.TVK"))) {
      // For the broken file, standard error must name the bad value 'abc' in the integer
      // complaint.
      EXPECT_TRUE(QString::fromUtf8(refused.readAllStandardError())
                      .contains(QStringLiteral("'abc' nie jest poprawną wartością całkowitą")));
    }
  }
}

TEST_F(PrintoutTest, CancelledPdfFileNamePrintsNothing) {
  TFDevice& window = WindowWith(nullptr);
  // The preview's print button is pressed, but no file name is queued, so the one file request
  // gets no name. No message and no PDF may follow, and the preview is then rejected.
  dialogs_->dialogActions.push_back([](QDialog& dialog) {
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnPrint")), Qt::LeftButton);
    return static_cast<int>(QDialog::Rejected);
  });
  window.Action(QStringLiteral("acPrint"))->trigger();
  ASSERT_EQ(dialogs_->fileRequests.size(), 1u);
  // The single file request must offer only PDF files.
  EXPECT_EQ(dialogs_->fileRequests[0].filter, "Pliki PDF (*.pdf)");
  EXPECT_TRUE(dialogs_->messages.empty());
  EXPECT_TRUE(QDir(DataPath("")).entryList({"*.pdf"}).isEmpty());
}

TEST_F(PrintoutTest, PrintPagesMakesCopiesAndReportsAPrinterThatFails) {
  // A two-page document is built on the program's page setup, with one word on each page, so
  // copies and page order can be read back.
  TUniPrinter document;
  SetUpProgramPages(document);
  document.BeginDoc();
  document.WriteText("Pierwsza");
  document.NewPage();
  document.WriteText("Druga");
  document.EndDoc();
  QPrinter target(QPrinter::HighResolution);
  target.setOutputFormat(QPrinter::PdfFormat);

  // Zero copies prints nothing and returns false before any file name is asked for.
  EXPECT_FALSE(PrintPages(document, target, 0));
  EXPECT_TRUE(dialogs_->fileRequests.empty());

  dialogs_->fileNames.push_back(DataPath("copies.pdf"));
  // Two copies print the whole document twice in a row. Each footer therefore appears twice, and
  // the pages read first, second, first, second rather than each page twice in a row.
  ASSERT_TRUE(PrintPages(document, target, 2));
  const QString text = PdfText(DataPath("copies.pdf"));
  EXPECT_EQ(text.count(QStringLiteral("--- Strona 1 z 2 ---")), 2);
  EXPECT_EQ(text.count(QStringLiteral("--- Strona 2 z 2 ---")), 2);
  ExpectInOrder(text, {"Pierwsza", "Druga", "Pierwsza", "Druga"});

  // A path inside a missing folder makes the print fail; it must return false and show exactly one
  // error message naming that path.
  dialogs_->fileNames.push_back(DataPath("no-such-folder/x.pdf"));
  EXPECT_FALSE(PrintPages(document, target, 1));
  ASSERT_EQ(dialogs_->messages.size(), 1u);
  EXPECT_EQ(dialogs_->messages[0].kind, MessageKind::Error);
  EXPECT_TRUE(dialogs_->messages[0].text.contains(QStringLiteral("no-such-folder/x.pdf")));
}

TEST_F(PrintoutTest, PrinterFontsResolveToTheirMetricTwins) {
  // After the substitutes are installed, QFontInfo reports the family actually resolved. Arial and
  // Tahoma must come out as Liberation Sans, and Courier New as Liberation Mono.
  InstallPrintFontSubstitutes();
  for (const auto& [face, twin] : {std::pair{"Arial", "Liberation Sans"}, std::pair{"Tahoma", "Liberation Sans"},
                                   std::pair{"Courier New", "Liberation Mono"}}) {
    EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(face))).family(), QString::fromLatin1(twin)) << face;
  }
}

// Where two page lists first differ, for a readable failure.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  // On the first page that differs, i counts the shared leading characters. Up to 120 characters
  // from 60 before i are then shown for each side; for example, i = 100 shows characters 40 to
  // 159. If all shared pages match, the page counts are reported instead.
  for (std::size_t p = 0; p < std::min(a.size(), b.size()); ++p) {
    if (a[p] == b[p]) continue;
    std::size_t i = 0;
    while (i < a[p].size() && i < b[p].size() && a[p][i] == b[p][i]) ++i;
    const std::size_t from = i > 60 ? i - 60 : 0;
    return "page " + std::to_string(p + 1) + ": editor ..." + a[p].substr(from, 120) + "\n   file ..." +
           b[p].substr(from, 120);
  }
  return "page count " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
}

// The printout computed from a file's value list alone is the one the
// editor shows after loading that list, odd values included.
TEST_F(PrintoutTest, ValueListPrintoutEqualsTheEditorsAfterLoading) {
  // For each opening case the editor loads the list, then two printouts are built: one from the
  // editor, and one from the value list alone through ValueListPrintoutSource. Both use the
  // program's page setup, and their pages must be equal.
  const std::vector<testing::OpeningCase> cases = testing::OpeningCases();
  TFDevice& window = OpenWindow();
  for (const auto& [name, list] : cases) {
    QString error;
    // Opened over a new configuration (a list without an access code keeps
    // the one the editor holds).
    ASSERT_TRUE(window.LoadConfiguration(nullptr, false, &error));
    ASSERT_TRUE(window.LoadConfiguration(&list, false, &error)) << name << ": " << error.toStdString();
    TUniPrinter fromEditor;
    SetUpProgramPages(fromEditor);
    ASSERT_TRUE(BuildConfigurationDocument(window, fromEditor));
    TUniPrinter fromFile;
    SetUpProgramPages(fromFile);
    PrintoutTables tables;
    // tables receives the tables BuildConfigurationPrintout fills; this test compares only the
    // pages.
    BuildConfigurationPrintout(fromFile, ValueListPrintoutSource(list), tables);
    EXPECT_TRUE(fromEditor.Pages() == fromFile.Pages())
        << name << ": " << FirstDifference(fromEditor.Pages(), fromFile.Pages());
  }

  // A value that is no number where one is needed: the same first complaint.
  for (const auto& bad : std::vector<std::vector<std::pair<std::string, std::string>>>{
           {{"edOpRapZas", "x1"}}, {{"cmWeRR2", "1.5"}, {"cbSN", "tak"}}, {{"cmSBOpis9", "?"}},
           {{"edRemoteIP2", "10.0.0.1"}}}) {
    // Each bad case writes one or two non-numeric values into the GPRS full configuration. The
    // editor must refuse the list, and constructing ValueListPrintoutSource must throw a message
    // identical to the editor's error text. If nothing is thrown, fileError stays empty and the
    // comparison fails.
    const ValueList list = testing::WithValues(testing::FullConfiguration(true), bad);
    QString editorError;
    // Each bad list is loaded over a fresh configuration, as in the cases above.
    ASSERT_TRUE(window.LoadConfiguration(nullptr, false, &editorError));
    EXPECT_FALSE(window.LoadConfiguration(&list, false, &editorError)) << bad.front().first;
    std::string fileError;
    try {
      ValueListPrintoutSource source(list);
    } catch (const std::exception& e) {
      fileError = e.what();
    }
    EXPECT_EQ(fileError, editorError.toStdString()) << bad.front().first;
  }
}

TEST_F(PrintoutTest, QuotedCaptionsAreTheEditorsOwn) {
  TFDevice& window = OpenWindow();
  QStringList shown;
  // Gathers the text of every label in the editor window, then checks that each caption
  // EditorCaption gives is one of them. Field names as well as label names are looked up, so
  // captions are keyed by both.
  for (const QLabel* label : window.findChildren<QLabel*>()) shown << label->text();
  for (const char* name : {"laAPN1", "laAPN2", "laRemoteIP", "LaRemotePort", "laNazwaAPN", "laUzykownikAPN",
                           "laHasloAPN", "laAPNProto", "edKonto", "edLocalPort", "edIntGPRS", "edCipherKey",
                           "edUser1IP", "edUser2IP", "edUser1Port", "edKodDostepu", "edPIN", "edSMSCenter",
                           "laWeNr", "laWeOpis", "laWeTyp", "laWePob", "laWeWyz", "laWeRR", "laSBLongWeA",
                           "laSBNumA", "laSBLongWeP", "laWyNr", "laWyMonoBi", "laWyCzas", "laSBKodLong",
                           "cmRodzPow", "edSBKod8", "edSBNumTest", "edHBGodz", "cmDlugoscCLIP",
                           "edResetIlWyzw", "edCzestSMS", "edHBIlPow", "edMaxSMS", "laWe8", "laWy4"}) {
    const std::string_view caption = EditorCaption(name);
    // The caption is a string_view without a terminating null, so its size is passed along
    // explicitly.
    EXPECT_TRUE(shown.contains(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()))))
        << name << ": " << caption;
  }
}

// Each caption the printout gives a field is the text of the label that
// stands beside that very field in the editor (the label's buddy).
TEST_F(PrintoutTest, EachPrintedCaptionIsTheLabelBesideItsOwnField) {
  TFDevice& window = OpenWindow();
  // The printout's captions come from the full GPRS configuration's source, and each is compared
  // with the label whose buddy is the named field.
  const ValueListPrintoutSource printed(testing::FullConfiguration(true));
  for (const char* name : {"edKonto", "edNrTech", "edLocalPort", "edIntGPRS", "edCipherKey", "edUser1IP", "edUser2IP",
                           "edUser1Port", "edKodDostepu", "edPIN", "edSMSCenter", "cmRodzPowGPRS", "cmRodzPow",
                           "edSBKod8", "edSBNumTest", "edHBGodzGPRS", "edHBGodz", "cmDlugoscCLIP", "edResetIlWyzw",
                           "edCzestSMS", "edHBIlPow", "edMaxSMS"}) {
    SCOPED_TRACE(name);
    const QWidget* field = window.findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(field, nullptr);
    const QLabel* beside = nullptr;
    // Every label is checked; if several have the field as buddy, the last one found is used.
    for (const QLabel* label : window.findChildren<QLabel*>()) {
      if (label->buddy() == field) beside = label;
    }
    ASSERT_NE(beside, nullptr) << "no label stands beside the field";
    EXPECT_EQ(beside->text().toStdString(), printed.Caption(name));
  }
}

}  // namespace
}  // namespace tarvek
