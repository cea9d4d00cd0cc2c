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

QString RunTool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfText(const QString& pdf) { return RunTool(QStringLiteral("pdftotext"), {"-layout", pdf, "-"}); }

// Every text must occur, in this order.
void ExpectInOrder(const QString& text, const QStringList& parts) {
  qsizetype at = 0;
  for (const QString& part : parts) {
    const qsizetype found = text.indexOf(part, at);
    EXPECT_GE(found, 0) << "missing after position " << at << ": " << part.toStdString();
    if (found >= 0) at = found + part.size();
  }
}

class PrintoutTest : public testing::WindowTest {
 protected:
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
    const QString pdf = DataPath(name);
    dialogs_->fileNames.push_back(pdf);
    int pages = 0;
    dialogs_->dialogActions.push_back([&](QDialog& dialog) {
      auto* preview = qobject_cast<TPreview*>(&dialog);
      EXPECT_NE(preview, nullptr);
      if (preview == nullptr) return static_cast<int>(QDialog::Rejected);
      preview->show();
      pages = preview->PageCount();
      if (const QString keep = qEnvironmentVariable("TARVEK_PRINT_SHOTS"); !keep.isEmpty()) {
        QApplication::processEvents();
        preview->grab().save(keep + QStringLiteral("/preview-") + name + QStringLiteral(".png"));
      }
      QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("btnPrint")), Qt::LeftButton);
      QTest::keyClick(preview, Qt::Key_Escape);
      return preview->result();
    });
    auto* toolBar = window.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    QAction* print = window.Action(QStringLiteral("acPrint"));
    EXPECT_TRUE(print->isEnabled());
    QTest::mouseClick(toolBar->widgetForAction(print), Qt::LeftButton);
    EXPECT_TRUE(dialogs_->dialogActions.empty()) << "no preview was shown";
    EXPECT_TRUE(QFile::exists(pdf));
    // For looking at the pages: TARVEK_PRINT_SHOTS=folder keeps a copy.
    if (const QString keep = qEnvironmentVariable("TARVEK_PRINT_SHOTS"); !keep.isEmpty()) {
      QFile::remove(keep + u'/' + name);
      QFile::copy(pdf, keep + u'/' + name);
    }
    const QString text = PdfText(pdf);
    EXPECT_EQ(text.count(QStringLiteral("--- Strona ")), pages);
    return text;
  }
};

const QStringList kGprsHeadings = {"KT-512VM", "Tryb pracy", "Parametry", "Połączenie podstawowe",
                                   "Downloading", "Kody", "Wejścia/Wyjścia", "Konfiguracja wejść",
                                   "Wyjścia", "Test aktywności", "Raporty o zasilaniu", "Zabezpieczenia"};
const QStringList kClipHeadings = {"KT-512VM", "Tryb pracy", "Kody", "Wejścia/Wyjścia",
                                   "Konfiguracja wejść", "Wyjścia", "Test aktywności",
                                   "Raporty o zasilaniu", "Zabezpieczenia"};

TEST_F(PrintoutTest, FactoryConfigurationPrintsEverySectionInOrder) {
  TFDevice& window = WindowWith(nullptr);
  const QString text = PrintFromPreview(window, "factory.pdf");
  ExpectInOrder(text, kGprsHeadings);
  ExpectInOrder(text, {"Podstawowe medium komunikacji", "GPRS", "Port lokalny", "8082",
                       "Klucz szyfrowania", "5A3C9E17B2D4460F8A1C7E3B9D205F64", "Adres IP", "0.0.0.0",
                       "8083", "Publiczny", "Kod dostępu", "7C3A", "Centrum SMS", "+48501200777", "NC",
                       "Brak", "bistabilne", "monostabilne", "10", "Testy GPRS - Powtarzaj co", "0:10",
                       "Testy SMS/CLIP - Powtarzaj co", "0:30", "Krótki", "GPRS/SMS", "Zły AKU",
                       "Powrót 230V", "Maks. liczba SMSów wysyłanych w ciągu 1 godz.", "20"});
  EXPECT_FALSE(text.contains(QStringLiteral("Połączenie rezerwowe")));
  EXPECT_TRUE(text.contains(QStringLiteral("--- Strona 1 z 2 ---")));
  EXPECT_TRUE(text.contains(QStringLiteral("--- Strona 2 z 2 ---")));
}

TEST_F(PrintoutTest, FullGprsConfigurationPrintsEveryValue) {
  const ValueList list = testing::FullConfiguration(true);
  TFDevice& window = WindowWith(&list);
  const QString text = PrintFromPreview(window, "gprs.pdf");
  ExpectInOrder(text, kGprsHeadings);
  ExpectInOrder(text, {"Konto", "4455", "Rejestruj nr własny MSISDN", "X", "9001", "45",
                       "0123456789ABCDEF0123456789ABCDEF", "Połączenie podstawowe", "10.1.2.3", "9002",
                       "apn.firma.pl", "uzytk1", "haslo1", "Prywatny", "Szyfruj dane", "X",
                       "Połączenie rezerwowe", "192.168.7.9", "9003", "apn2.pl", "uzytk2", "haslo2",
                       "Publiczny", "Weryfikuj kod dostępu i numer", "telefonu z listy", "Weryfikuj kod dostępu i IP",
                       "10.9.8.7", "10.9.8.6", "9004", "A1B2", "Akceptuj roaming", "4321", "+48600111222"});
  ExpectInOrder(text, {"Drzwi", "GPRS/CLIP", "KA1", "600100011", "KP1", "600100012", "Strefa 2", "GPRS/SMS",
                       "KA2", "KP2", "Strefa 4", "Tylko CLIP", "Strefa 8", "Tylko CLIP/", "KA8",
                       "600100025", "KP8", "600100026"});
  EXPECT_TRUE(text.contains(QStringLiteral("główne")));  // the long description wraps in its cell
  ExpectInOrder(text, {"monostabilne", "120", "bistabilne", "monostabilne", "300", "monostabilne", "5"});
  EXPECT_FALSE(text.contains(QStringLiteral("6543")));  // a bistable output has no time
  ExpectInOrder(text, {"TAK oraz...", "SMS", "TEST8", "600100031", "Testy GPRS - Powtarzaj co", "2:15",
                       "Testy SMS/CLIP - Powtarzaj co", "24:45", "Długi", "Odpowiadaj testem na dzwonienie"});
  ExpectInOrder(text, {"Zły AKU", "ZAKU", "600100027", "Aku OK", "AKUOK", "600100028", "Brak 230V", "BRAK230",
                       "600100029", "Powrót 230V", "POW230", "600100030"});
  ExpectInOrder(text, {"Reset ilości wyzwoleń wejść [h]", "5", "Czas blokowania wejść po wyzwoleniu [min]", "3",
                       "Liczba prób komunikacji (CLIP/SMS)", "7", "99"});
}

TEST_F(PrintoutTest, ClipSmsModeLeavesOutTheGprsSections) {
  for (const bool factory : {true, false}) {
    ValueList list = factory ? ValueList() : testing::FullConfiguration(false);
    if (factory) {
      list.AddText("Application", "Tarvek2009");
      list.AddText("rgTrybKom", "0");
    }
    TFDevice& window = WindowWith(&list);
    const QString text = PrintFromPreview(window, factory ? "clip-factory.pdf" : "clip.pdf");
    ExpectInOrder(text, kClipHeadings);
    for (const char* gone : {"Parametry", "Połączenie podstawowe", "Połączenie rezerwowe", "Downloading",
                             "Testy GPRS", "GPRS/SMS", "apn.firma.pl", "4455"}) {
      EXPECT_FALSE(text.contains(QString::fromUtf8(gone))) << gone;
    }
    ExpectInOrder(text, {"Podstawowe medium komunikacji", "CLIP/SMS", "Raporty o zasilaniu", "SMS"});
    if (!factory) {
      ExpectInOrder(text, {"A1B2", "4321", "+48600111222", "CLIP", "600100011", "600100012",
                           "CLIP+SMS", "KA2", "CLIP/SMS", "SMS", "KA8",
                           "Testy SMS/CLIP - Powtarzaj co", "24:45", "ZAKU", "POW230", "99"});
    }
    window_->State().ClearModified();
    dialogs_->answers.assign({Answer::Yes});
    window_->close();
    window_.reset();
  }
}

TEST_F(PrintoutTest, PrintingTwiceGivesTheSameDocument) {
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
  TFDevice& window = WindowWith(nullptr);
  PrintFromPreview(window, "geometry.pdf");
  // Word boxes in points: A4 landscape is 842 x 595.
  const QString boxes =
      RunTool(QStringLiteral("pdftotext"), {"-bbox", "-f", "1", "-l", "1", DataPath("geometry.pdf"), "-"});
  const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
  const auto size = page.match(boxes);
  ASSERT_TRUE(size.hasMatch());
  EXPECT_NEAR(size.captured(1).toDouble(), 842, 1);
  EXPECT_NEAR(size.captured(2).toDouble(), 595, 1);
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
  const ValueList list = testing::FullConfiguration(true);
  TFDevice& window = WindowWith(&list);
  const QString fromWindow = PrintFromPreview(window, "window.pdf");
  ValueList stored;
  ASSERT_TRUE(window.StoreConfiguration(stored));
  stored.Insert(0, "Application=Tarvek2009");
  const QString file = DataPath("full.TVK");
  ASSERT_TRUE(WriteConfigurationFile(file.toStdString(), stored, [](const std::string&) { return true; }).ok());
  const QString pdf = DataPath("cli.pdf");
  const QString out = RunTool(QStringLiteral(TARVEK_BIN_DIR "/tarvek-cli"), {"print", file, pdf});
  EXPECT_TRUE(out.startsWith(QStringLiteral("Stron: ")));
  EXPECT_EQ(PdfText(pdf), fromWindow);

  // A file the configurator would refuse is refused, and nothing is written.
  ValueList broken = stored;
  broken.SetValue("edWePob1", "abc");
  ASSERT_TRUE(WriteConfigurationFile(DataPath("broken.TVK").toStdString(), broken,
                                     [](const std::string&) { return true; })
                  .ok());
  for (const QString& input : {DataPath("none.TVK"), DataPath("broken.TVK")}) {
    QProcess refused;
    refused.start(QStringLiteral(TARVEK_BIN_DIR "/tarvek-cli"), {"print", input, DataPath("x.pdf")});
    ASSERT_TRUE(refused.waitForFinished(30000));
    EXPECT_EQ(refused.exitCode(), 2) << input.toStdString();
    EXPECT_FALSE(QFile::exists(DataPath("x.pdf")));
    if (input.endsWith(QStringLiteral("broken.TVK"))) {
      EXPECT_TRUE(QString::fromUtf8(refused.readAllStandardError())
                      .contains(QStringLiteral("'abc' nie jest poprawną wartością całkowitą")));
    }
  }
}

TEST_F(PrintoutTest, CancelledPdfFileNamePrintsNothing) {
  TFDevice& window = WindowWith(nullptr);
  dialogs_->dialogActions.push_back([](QDialog& dialog) {
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnPrint")), Qt::LeftButton);
    return static_cast<int>(QDialog::Rejected);
  });
  window.Action(QStringLiteral("acPrint"))->trigger();
  ASSERT_EQ(dialogs_->fileRequests.size(), 1u);
  EXPECT_EQ(dialogs_->fileRequests[0].filter, "Pliki PDF (*.pdf)");
  EXPECT_TRUE(dialogs_->messages.empty());
  EXPECT_TRUE(QDir(DataPath("")).entryList({"*.pdf"}).isEmpty());
}

TEST_F(PrintoutTest, PrintPagesMakesCopiesAndReportsAPrinterThatFails) {
  TUniPrinter document;
  SetUpConfigurationPrinter(document);
  document.BeginDoc();
  document.WriteText("Pierwsza");
  document.NewPage();
  document.WriteText("Druga");
  document.EndDoc();
  QPrinter target(QPrinter::HighResolution);
  target.setOutputFormat(QPrinter::PdfFormat);

  EXPECT_FALSE(PrintPages(document, target, 0));
  EXPECT_TRUE(dialogs_->fileRequests.empty());

  dialogs_->fileNames.push_back(DataPath("copies.pdf"));
  ASSERT_TRUE(PrintPages(document, target, 2));
  const QString text = PdfText(DataPath("copies.pdf"));
  EXPECT_EQ(text.count(QStringLiteral("--- Strona 1 z 2 ---")), 2);
  EXPECT_EQ(text.count(QStringLiteral("--- Strona 2 z 2 ---")), 2);
  ExpectInOrder(text, {"Pierwsza", "Druga", "Pierwsza", "Druga"});

  dialogs_->fileNames.push_back(DataPath("no-such-folder/x.pdf"));
  EXPECT_FALSE(PrintPages(document, target, 1));
  ASSERT_EQ(dialogs_->messages.size(), 1u);
  EXPECT_EQ(dialogs_->messages[0].kind, MessageKind::Error);
  EXPECT_TRUE(dialogs_->messages[0].text.contains(QStringLiteral("no-such-folder/x.pdf")));
}

TEST_F(PrintoutTest, PrinterFontsResolveToTheirMetricTwins) {
  InstallPrintFontSubstitutes();
  for (const auto& [face, twin] : {std::pair{"Arial", "Liberation Sans"}, std::pair{"Tahoma", "Liberation Sans"},
                                   std::pair{"Courier New", "Liberation Mono"}}) {
    EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(face))).family(), QString::fromLatin1(twin)) << face;
  }
}

// Where two page lists first differ, for a readable failure.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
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
  const std::vector<testing::OpeningCase> cases = testing::OpeningCases();
  TFDevice& window = OpenWindow();
  for (const auto& [name, list] : cases) {
    QString error;
    // Opened over a new configuration (a list without an access code keeps
    // the one the editor holds).
    ASSERT_TRUE(window.LoadConfiguration(nullptr, false, &error));
    ASSERT_TRUE(window.LoadConfiguration(&list, false, &error)) << name << ": " << error.toStdString();
    TUniPrinter fromEditor;
    SetUpConfigurationPrinter(fromEditor);
    ASSERT_TRUE(BuildConfigurationDocument(window, fromEditor));
    TUniPrinter fromFile;
    SetUpConfigurationPrinter(fromFile);
    PrintoutTables tables;
    BuildConfigurationPrintout(fromFile, ValueListPrintoutSource(list), tables);
    EXPECT_TRUE(fromEditor.Pages() == fromFile.Pages())
        << name << ": " << FirstDifference(fromEditor.Pages(), fromFile.Pages());
  }

  // A value that is no number where one is needed: the same first complaint.
  for (const auto& bad : std::vector<std::vector<std::pair<std::string, std::string>>>{
           {{"edOpRapZas", "x1"}}, {{"cmWeRR2", "1.5"}, {"cbSN", "tak"}}, {{"cmSBOpis9", "?"}},
           {{"edRemoteIP2", "10.0.0.1"}}}) {
    const ValueList list = testing::WithValues(testing::FullConfiguration(true), bad);
    QString editorError;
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
  for (const QLabel* label : window.findChildren<QLabel*>()) shown << label->text();
  for (const char* name : {"laAPN1", "laAPN2", "laRemoteIP", "LaRemotePort", "laNazwaAPN", "laUzykownikAPN",
                           "laHasloAPN", "laAPNProto", "edKonto", "edLocalPort", "edIntGPRS", "edCipherKey",
                           "edUser1IP", "edUser2IP", "edUser1Port", "edKodDostepu", "edPIN", "edSMSCenter",
                           "laWeNr", "laWeOpis", "laWeTyp", "laWePob", "laWeWyz", "laWeRR", "laSBLongWeA",
                           "laSBNumA", "laSBLongWeP", "laWyNr", "laWyMonoBi", "laWyCzas", "laSBKodLong",
                           "cmRodzPow", "edSBKod8", "edSBNumTest", "edHBGodz", "cmDlugoscCLIP",
                           "edResetIlWyzw", "edCzestSMS", "edHBIlPow", "edMaxSMS", "laWe8", "laWy4"}) {
    const std::string_view caption = EditorCaption(name);
    EXPECT_TRUE(shown.contains(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()))))
        << name << ": " << caption;
  }
}

}  // namespace
}  // namespace tarvek
