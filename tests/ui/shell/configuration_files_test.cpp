/*
 * Drives the main window through saving and opening configuration files, with recorded dialogs in
 * place of real ones. Queued file names and answers stand in for the user, and shown messages are
 * kept for checking. The fixture writes files either complete, with factory values for every
 * unnamed field, or exactly as given, to model files cut short. The tests follow a configuration
 * from the editor to disk and back, and check which files are refused and with what message. They
 * also check what a failed save leaves behind and how odd values are shown and written again.
 */
#include <QAction>

#include <algorithm>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>

#include "config/builtin_values.h"
#include "config/config_file.h"
#include "config/configuration_header.h"
#include "config/file_field_order.h"
#include "config/value_list.h"
#include "ui/editor/widgets/coded_combo.h"
#include "ui/common/app_context.h"
#include "file_size_limit.h"
#include "window_fixture.h"

namespace tarvek::testing {
namespace {

class ConfigurationFilesTest : public WindowTest {
 protected:
  // A file as another copy of the program would have written it: every
  // field and phone list line is there, with factory values where `lines`
  // does not name it.
  QString WriteFile(const QString& name, std::vector<std::string> lines) {
    for (const std::string& missing : MissingStoredLines(ValueList(lines))) {
      // Fields starting "cb" or "cm" fall back to "0" when the factory list has no value for them.
      // All other fields fall back to an empty text.
      const bool coded = missing.rfind("cb", 0) == 0 || missing.rfind("cm", 0) == 0;
      lines.push_back(missing + "=" + FactoryValues().ReadText(missing, coded ? "0" : ""));
    }
    return WriteLines(name, std::move(lines));
  }
  // Exactly these lines.
  QString WriteLines(const QString& name, std::vector<std::string> lines) {
    const QString path = DataPath(name);
    const FileResult result = WriteConfigurationFile(
        path.toStdString(), ValueList(std::move(lines)), [](const std::string&) { return false; });
    // A failed write fails the test with the writer's message, yet the path is still returned.
    EXPECT_TRUE(result.ok()) << result.message;
    return path;
  }
};

TEST_F(ConfigurationFilesTest, SaveWithoutAFileAsksForOneAndReopensTheSameConfiguration) {
  TFDevice& w = OpenWindow();
  w.Editor().DescriptionMemo()->setPlainText(QStringLiteral("a\n\nc"));
  w.Editor().AccessCodeEdit()->setText(QStringLiteral("BEEF"));
  w.SetFinished(true);
  // A change clears the finished flag, so it is set again before saving.
  w.NotifyChange(nullptr);
  w.SetFinished(true);
  const QString path = DataPath(QStringLiteral("dom.TVK"));
  dialogs_->fileNames.push_back(path);
  // With no current file, Save asks for a name through the file dialog. It then takes that file as
  // current, shows it in the title and remembers its folder with a trailing slash as DataDir.
  w.Action("acFileSave")->trigger();
  ASSERT_EQ(dialogs_->fileRequests.size(), 1u);
  EXPECT_EQ(dialogs_->fileRequests[0].title, QStringLiteral("Zapisz jako:"));
  EXPECT_EQ(dialogs_->fileRequests[0].filter,
            QStringLiteral("Pliki konfiguracjne (*.TVK);;Wszystkie pliki (*.*)"));
  EXPECT_FALSE(w.IsModified());
  EXPECT_EQ(w.CurrentFile(), path);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Tarvek KT-512VM  [dom.TVK]"));
  EXPECT_EQ(Settings().ReadString("Application", "DataDir", ""),
            (folder_.path() + QStringLiteral("/Dane/")).toStdString());

  ValueList saved;
  ASSERT_TRUE(ReadConfigurationFile(path.toStdString(), saved).ok());
  // A finished configuration is stored as Valid=1, ahead of the application name.
  EXPECT_EQ(saved.lines()[0], "Valid=1");
  EXPECT_EQ(saved.lines()[1], "Application=Tarvek2009");

  // Yes is queued for any question the new configuration asks before it clears the editor.
  dialogs_->answers.assign({Answer::Yes});
  ASSERT_TRUE(w.NewConfiguration());
  EXPECT_FALSE(w.IsFinished());
  dialogs_->fileNames.push_back(path);
  w.Action("acFileOpen")->trigger();
  // No message mentioning an error may appear while opening.
  EXPECT_TRUE(dialogs_->MessageTexts().filter(QStringLiteral("Błąd")).isEmpty());
  EXPECT_EQ(w.Editor().DescriptionMemo()->toPlainText(), QStringLiteral("a\n\nc"));
  EXPECT_EQ(w.Editor().AccessCodeEdit()->text(), QStringLiteral("BEEF"));
  EXPECT_TRUE(w.IsFinished());
  EXPECT_FALSE(w.IsModified());
  EXPECT_EQ(w.CurrentFile(), path);
  EXPECT_EQ(dialogs_->fileRequests.back().filter,
            QStringLiteral("Pliki konfiguracyjne (*.TVK);;Wszystkie pliki (*.*)"));
}

// A configuration far from the factory one: every kind of field, both
// APNs, input lines with reactions and phone numbers shared by reports.
ValueList ShopConfiguration() {
  // Two phone entries share one number under report codes 64 and 96. Both APNs are set, and input
  // 1 has a description, reactions and timings, so most kinds of field move away from their
  // factory values.
  return ValueList({
      "rgTrybKom=2", "edPIN=4321", "edSMSCenter=+48602951111", "cbRoaming=1",
      "edUser1Port=2000", "edUser1IP=3232235786", "edUser2IP=167772161", "rbAccessSrv=2",
      "rbAccessCln=1", "edRemotePort1=9000", "edRemoteIP1=3232235777", "edUzytkownikAPN1=jan",
      "edHasloAPN1=tajne", "cmAPNProto1=0", "edRemoteIP2=167837953", "edRemotePort2=9001",
      "cmAPNProto2=1", "edNazwaAPN2=zapas", "cbUseCipher2=1", "edNazwaAPN1=internet",
      "cbUzyjAPN2=1", "edIntGPRS=60", "edLocalPort=7000", "edKonto=1234",
      "edWeOpis1=Drzwi wej\xB6" "ciowe", "cmWeTyp1=0", "edWePob1=7", "edWeWyz1=3",
      "cmWeRR1=9", "cbAlarm1=1", "edSBLongWeA1=21", "cbPowrot1=1", "edSBLongWeP1=61",
      "edWyCzas3=25", "cmWyMonoBi3=1", "edHBGodz=2", "edHBMin=15",
      "cmSBOpis1=64", "edStacja1=+48601000001", "edSBNazwa1=Dom",
      "cmSBOpis2=96", "edStacja2=+48601000001", "edSBNazwa2=Dom",
      "InfoCount=2", "InfoText0=sklep", "CACode=1A2B"});
}

TEST_F(ConfigurationFilesTest, SaveAndReopenKeepEveryFieldSlotAndTheFinishedFlag) {
  TFDevice& w = OpenWindow();
  const ValueList shop = ShopConfiguration();
  // before is taken from the editor after loading, so the round trip compares the editor's own
  // output before and after the file.
  ASSERT_TRUE(w.LoadConfiguration(&shop));
  ValueList before;
  ASSERT_TRUE(w.StoreConfiguration(before));
  // The editor kept the values (no rule put them back to factory ones).
  for (const char* line : {"edStacja2=+48601000001", "edRemoteIP2=167837953", "cmWeRR1=9",
                           "rbAccessSrv=2", "edHBMin=15", "cmSBOpis2=96"}) {
    EXPECT_NE(std::find(before.lines().begin(), before.lines().end(), line), before.lines().end())
        << line;
  }
  EXPECT_EQ(before.ReadText("edWeOpis1"), "Drzwi wej\xB6" "ciowe");  // Windows-1250
  w.SetFinished(true);

  const QString path = DataPath(QStringLiteral("sklep.TVK"));
  dialogs_->fileNames.push_back(path);
  ASSERT_TRUE(w.SaveConfigurationAs(QStringLiteral("Zapisz jako:")));
  dialogs_->answers.assign({Answer::Yes});
  ASSERT_TRUE(w.NewConfiguration());
  ASSERT_TRUE(w.OpenConfigurationFile(path));
  EXPECT_EQ(w.Editor().CurrentPage(), PageId::Params);
  // What was opened can be printed.
  EXPECT_TRUE(w.Action("acPrint")->isEnabled());

  ValueList after;
  ASSERT_TRUE(w.StoreConfiguration(after));
  // The lines must match exactly, in the same order.
  EXPECT_EQ(after.lines(), before.lines());
  EXPECT_TRUE(w.IsFinished());
  EXPECT_FALSE(w.IsModified());
  EXPECT_TRUE(dialogs_->messages.empty()) << dialogs_->MessageTexts().join(u'|').toStdString();
}

struct RefusedCase {
  const char* name;
  std::vector<std::string> lines;
  const char* message;
  // Most refusals use this caption. A row names a different one where the message comes from
  // elsewhere.
  const char* caption = "Błąd";
};

class RefusedFileTest : public ConfigurationFilesTest,
                        public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFileTest, FromTheCommandLineLeavesANewConfiguration) {
  const QString path = WriteFile(QStringLiteral("zly.TVK"), GetParam().lines);
  bool fileCommandsBack = false;
  // Runs while the message is shown and records whether the file commands were already enabled at
  // that moment.
  dialogs_->onMessage = [this, &fileCommandsBack](const ShownMessage&) {
    fileCommandsBack = window_ && window_->Action("acFileNew")->isEnabled();
  };
  // Opening through the start-up decision is the same path as a file named on the command line.
  TFDevice& w = OpenWindow(DecideStartup({path}));
  // '@' in a table message stands for the file's path.
  const QString expected = QString::fromUtf8(GetParam().message).replace(u'@', path);
  EXPECT_EQ(dialogs_->MessageTexts(), QStringList({expected}));
  ASSERT_EQ(dialogs_->messages.size(), 1u);
  EXPECT_EQ(dialogs_->messages[0].caption, QString::fromUtf8(GetParam().caption));
  // The user is told only after the hourglass and the file commands are back.
  ASSERT_FALSE(dialogs_->messages.empty());
  EXPECT_FALSE(dialogs_->messages[0].busyCursor);
  EXPECT_TRUE(fileCommandsBack);
  EXPECT_TRUE(w.CurrentFile().isEmpty());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Tarvek KT-512VM"));
  // The editor holds a new configuration: no file, a plain title, the code a new configuration
  // starts with, and the Mode page.
  EXPECT_EQ(w.Editor().AccessCodeEdit()->text(), QStringLiteral("7C3A"));
  EXPECT_EQ(w.Editor().CurrentPage(), PageId::Mode);
}

// A CfgVersion of 2 is refused as the wrong version. Device 44 or no device is the wrong device
// type. "tarvek2009" in lower case is refused as a foreign format, so the application name is
// compared with case.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedFileTest,
    ::testing::Values(
        RefusedCase{"Version2", {"Valid=1", "Application=Tarvek2009", "CfgVersion=2", "Device=45"},
                    "Niewłaściwa wersja pliku"},
        RefusedCase{"Device44", {"Valid=1", "Application=Tarvek2009", "CfgVersion=1", "Device=44"},
                    "Błędny typ urządzenia"},
        RefusedCase{"NoDevice", {"Valid=1", "Application=Tarvek2009", "CfgVersion=1"},
                    "Błędny typ urządzenia"},
        RefusedCase{"NotOurs", {"Valid=1", "Application=tarvek2009", "CfgVersion=1", "Device=45"},
                    "Niewłaściwy format pliku @"},
        // A version that is no number is the conversion error, in the application's box.
        RefusedCase{"VersionNoNumber",
                    {"Valid=1", "Application=Tarvek2009", "CfgVersion=1x", "Device=45"},
                    "'1x' nie jest poprawną wartością całkowitą", "Tarvek KT-512VM"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(ConfigurationFilesTest, OpenRefusedByTheUserKeepsEverything) {
  const QString path = WriteFile(QStringLiteral("dom.TVK"),
                                 {"Valid=0", "Application=Tarvek2009", "CfgVersion=1",
                                  "Device=46", "CACode=1234"});
  TFDevice& w = OpenWindow();
  // Marks the editor modified, so opening first asks whether to go on.
  w.NotifyChange(nullptr);
  dialogs_->answers.assign({Answer::No});
  w.Action("acFileOpen")->trigger();
  // After No, no file dialog is shown and nothing changes.
  EXPECT_TRUE(dialogs_->fileRequests.empty());
  dialogs_->answers.assign({Answer::Yes});
  dialogs_->fileNames.push_back(path);
  w.Action("acFileOpen")->trigger();
  EXPECT_EQ(w.Editor().AccessCodeEdit()->text(), QStringLiteral("1234"));  // Device=46 opens
  EXPECT_EQ(w.CurrentFile(), path);
}

TEST_F(ConfigurationFilesTest, AFileHoldsTheHeaderTheFieldsThePhoneListAndTheCode) {
  TFDevice& w = OpenWindow();
  const QString path = DataPath(QStringLiteral("nowy.TVK"));
  // Saves the editor as it is when the window opens, without a file being chosen through a dialog.
  ASSERT_TRUE(w.SaveConfigurationFile(path, true));
  ValueList file;
  ASSERT_TRUE(ReadConfigurationFile(path.toStdString(), file).ok());
  std::vector<std::string> names;
  for (const std::string& line : file.lines()) names.push_back(line.substr(0, line.find('=')));
  std::vector<std::string> expected = {"Valid", "Application", "CfgVersion", "Device"};
  for (std::string_view field : FileFieldOrder()) expected.emplace_back(field);
  // Each of the 36 phone entries is written as its three names in this order. The count and CACode
  // close the file.
  for (int n = 1; n <= 36; ++n) {
    for (const char* base : {"cmSBOpis", "edStacja", "edSBNazwa"}) expected.push_back(base + std::to_string(n));
  }
  expected.insert(expected.end(), {"InfoCount", "CACode"});
  EXPECT_EQ(names, expected);
  // A configuration that was never finished is written as Valid=0, and the code is a new
  // configuration's.
  EXPECT_EQ(file.lines()[0], "Valid=0");
  EXPECT_EQ(file.ReadText("CACode"), "7C3A");
}

TEST_F(ConfigurationFilesTest, ARefusedOpenKeepsTheCurrentFileAndRemembersItsFolder) {
  const QString good = WriteFile(QStringLiteral("dom.TVK"),
                                 {"Valid=0", "Application=Tarvek2009", "CfgVersion=1",
                                  "Device=45", "CACode=1234"});
  ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("Inne")));
  const QString refused = folder_.path() + QStringLiteral("/Inne/zly.TVK");
  ASSERT_TRUE(WriteConfigurationFile(refused.toStdString(),
                                     ValueList({"Valid=1", "Application=Tarvek2009",
                                                "CfgVersion=1", "Device=44", "CACode=9999"}),
                                     {})
                  .ok());
  TFDevice& w = OpenWindow(DecideStartup({good}));
  dialogs_->fileNames.push_back(refused);
  w.Action("acFileOpen")->trigger();
  EXPECT_EQ(dialogs_->MessageTexts(), QStringList{QStringLiteral("Błędny typ urządzenia")});
  EXPECT_EQ(w.CurrentFile(), good);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Tarvek KT-512VM  [dom.TVK]"));
  EXPECT_EQ(w.Editor().AccessCodeEdit()->text(), QStringLiteral("1234"));
  EXPECT_TRUE(w.Action("acPrint")->isEnabled());  // what is shown can still be printed
  // The folder was remembered although the file did not open.
  w.Action("acFileOpen")->trigger();
  // Canonical paths are compared so a link in the temporary path cannot make equal folders differ.
  EXPECT_EQ(QDir(dialogs_->fileRequests.back().folder).canonicalPath(),
            QDir(folder_.path() + QStringLiteral("/Inne")).canonicalPath());
}

TEST_F(ConfigurationFilesTest, AFailedSaveKeepsTheOldFileAndTheModifiedFlag) {
  const QString path = WriteFile(QStringLiteral("dom.TVK"),
                                 {"Valid=0", "Application=Tarvek2009", "CfgVersion=1",
                                  "Device=45", "CACode=1234"});
  TFDevice& w = OpenWindow(DecideStartup({path}));
  QFile original(path);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray before = original.readAll();
  original.close();
  w.NotifyChange(nullptr);
  {
    // The disk takes no more than a few bytes of the new content.
    FileSizeLimit full(16);
    w.Action("acFileSave")->trigger();
  }
  EXPECT_TRUE(w.IsModified());
  ASSERT_FALSE(dialogs_->messages.empty());
  EXPECT_EQ(dialogs_->messages.back().caption, QStringLiteral("Tarvek KT-512VM"));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  // The file on disk is still the old one byte for byte: the cut-short write never replaced it.
  EXPECT_EQ(original.readAll(), before);
}


TEST_F(ConfigurationFilesTest, AFileCutShortOpensWithAWarningAndUnfinished) {
  const QString complete = WriteFile(QStringLiteral("caly.TVK"),
                                     {"Valid=1", "Application=Tarvek2009", "CfgVersion=1", "Device=45"});
  const QString cut = WriteLines(QStringLiteral("uciety.TVK"),
                                 {"Valid=1", "Application=Tarvek2009", "CfgVersion=1", "Device=45",
                                  "edPIN=1234", "CACode=1234"});
  TFDevice& w = OpenWindow();
  dialogs_->fileNames.push_back(complete);
  w.Action("acFileOpen")->trigger();
  EXPECT_TRUE(dialogs_->messages.empty()) << dialogs_->MessageTexts().join(u'|').toStdString();
  EXPECT_TRUE(w.IsFinished());

  dialogs_->fileNames.push_back(cut);
  w.Action("acFileOpen")->trigger();
  ASSERT_EQ(dialogs_->messages.size(), 1u);
  EXPECT_EQ(dialogs_->messages[0].kind, MessageKind::Warning);
  // The cut file has only the header, edPIN and CACode: 241 values are missing. The first one is
  // named with its label, its page and its field name.
  EXPECT_EQ(dialogs_->messages[0].text,
            QStringLiteral("W pliku brakuje wartości parametrów: 241 (pierwszy brakujący: Podstawowe medium komunikacji (strona Tryb pracy) [rgTrybKom]).\n"
                           "Przyjęto dla nich wartości fabryczne. Sprawdź konfigurację przed jej wysłaniem."));
  EXPECT_FALSE(dialogs_->messages[0].busyCursor);
  // What it has is loaded, and it must be walked through before programming.
  EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("edPIN"))->text(), QStringLiteral("1234"));
  EXPECT_FALSE(w.IsFinished());
  // The cut file stays current but unfinished, and Save As is disabled.
  EXPECT_FALSE(w.Action("acSaveAs")->isEnabled());
  EXPECT_EQ(w.CurrentFile(), cut);
}

// Presses a shortcut where the user is working.
void Press(QKeySequence keys) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  // Uses the sequence's first key with its modifiers, so the platform's own save shortcut is
  // pressed.
  QTest::keyClick(focus, keys[0].key(), keys[0].keyboardModifiers());
}

TEST_F(ConfigurationFilesTest, ANumberTypedAndNotLeftIsSavedCorrected) {
  const QString path = WriteFile(QStringLiteral("dom.TVK"),
                                 {"Valid=1", "Application=Tarvek2009", "CfgVersion=1", "Device=45"});
  TFDevice& w = OpenWindow(DecideStartup({path}));
  w.activateWindow();
  ASSERT_EQ(w.Editor().CurrentPage(), PageId::Params);
  const auto typeInto = [&](const char* field, const char* text) {
    auto* spin = w.findChild<QSpinBox*>(QString::fromLatin1(field));
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QString::fromLatin1(text));
    // The field must keep the focus, so the save happens with the typed text not yet committed by
    // leaving it.
    ASSERT_TRUE(spin->hasFocus());
  };
  const auto saved = [](const QString& file, const char* name) {
    ValueList list;
    EXPECT_TRUE(ReadConfigurationFile(file.toStdString(), list).ok());
    return list.ReadText(name);
  };
  // Ctrl+S with the caret still in the field.
  typeInto("edIntGPRS", "100");
  Press(QKeySequence::Save);
  EXPECT_EQ(saved(path, "edIntGPRS"), "100");
  EXPECT_FALSE(w.IsModified());

  // The tool bar's save of a finished configuration: the value out of range
  // is corrected as leaving the field would. (A value in range typed would
  // have been a change, which unfinishes the configuration.)
  w.SetFinished(true);
  typeInto("edIntGPRS", "299");
  ASSERT_TRUE(w.Action("acSaveCurrent")->isEnabled());
  const QString other = DataPath(QStringLiteral("kopia.TVK"));
  dialogs_->fileNames.push_back(other);
  auto* toolBar = w.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
  QTest::mouseClick(toolBar->widgetForAction(w.Action("acSaveCurrent")), Qt::LeftButton);
  // 299 is above the field's range and is written as 255, the same value the spin box then shows.
  EXPECT_EQ(saved(other, "edIntGPRS"), "255");
  EXPECT_EQ(w.findChild<QSpinBox*>(QStringLiteral("edIntGPRS"))->text(), QStringLiteral("255"));
}

TEST_F(ConfigurationFilesTest, TheSaveCheckShowsThePageOfTheFieldItNames) {
  // A CLIP test without a number to call.
  const QString path = WriteFile(QStringLiteral("dom.TVK"), {"Valid=0", "Application=Tarvek2009",
                                                             "CfgVersion=1", "Device=45", "cmRodzPow=1"});
  TFDevice& w = OpenWindow(DecideStartup({path}));
  w.activateWindow();
  ASSERT_EQ(w.Editor().CurrentPage(), PageId::Params);
  // DevInfo is a starting value no message would leave, so an unchanged value means the check was
  // not reached.
  PageId shownPage = PageId::DevInfo;
  QWidget* focusThen = nullptr;
  dialogs_->onMessage = [&](const ShownMessage&) {
    shownPage = w.Editor().CurrentPage();
    focusThen = QApplication::focusWidget();
  };
  w.findChild<QWidget*>(QStringLiteral("edPIN"))->setFocus();
  Press(QKeySequence::Save);
  EXPECT_EQ(dialogs_->MessageTexts(), QStringList{QStringLiteral("Brak przypisanych numerów telefonów!")});
  // When the message is shown, the check has already moved to the We page and put the focus on the
  // test button.
  EXPECT_EQ(shownPage, PageId::We);
  EXPECT_EQ(focusThen, w.findChild<QWidget*>(QStringLiteral("bbTest")));
}

struct LoadedValueCase {
  const char* name;
  std::vector<std::string> lines;
  // Receives the window after the save and the list read back from the saved file.
  std::function<void(TFDevice&, const ValueList& saved)> check;
};

class LoadedValueTest : public ConfigurationFilesTest,
                        public ::testing::WithParamInterface<LoadedValueCase> {};

// Opens a file with odd values and saves it again: what the editor shows
// and what it writes back.
TEST_P(LoadedValueTest, OpenedAndSavedAgain) {
  std::vector<std::string> lines = {"Valid=0", "Application=Tarvek2009", "CfgVersion=1", "Device=45"};
  lines.insert(lines.end(), GetParam().lines.begin(), GetParam().lines.end());
  const QString path = WriteFile(QStringLiteral("dziwny.TVK"), lines);
  TFDevice& w = OpenWindow(DecideStartup({path}));
  ASSERT_EQ(w.CurrentFile(), path) << dialogs_->MessageTexts().join(u'|').toStdString();
  // The open must succeed (current file set) before the file is written back over itself.
  ASSERT_TRUE(w.SaveConfigurationFile(path, true));
  ValueList saved;
  ASSERT_TRUE(ReadConfigurationFile(path.toStdString(), saved).ok());
  GetParam().check(w, saved);
  EXPECT_TRUE(dialogs_->messages.empty()) << dialogs_->MessageTexts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoadedValueTest,
    ::testing::Values(
        // Item codes are compared whole: beyond 32 bits no entry has them.
        LoadedValueCase{"CodesAbove32Bits", {"rgTrybKom=4294967296", "cmWeRR1=4294967297"},
                        [](TFDevice& w, const ValueList& saved) {
                          EXPECT_TRUE(w.Editor().IsGprsMode());
                          EXPECT_EQ(saved.ReadText("rgTrybKom"), "2");
                          auto* rr = w.findChild<QComboBox*>(QStringLiteral("cmWeRR1"));
                          EXPECT_EQ(rr->currentIndex(), 0);
                          EXPECT_EQ(saved.ReadText("cmWeRR1"), std::to_string(ItemCodeAt(rr, 0)));
                        }},
        LoadedValueCase{"OneEmptyDescriptionLine", {"InfoCount=1", "InfoText0="},
                        [](TFDevice&, const ValueList& saved) {
                          // A count of one is kept even though its only line is empty.
                          EXPECT_EQ(saved.ReadText("InfoCount"), "1");
                        }},
        // Only fields take values: labels and the status bar keep theirs.
        LoadedValueCase{"LabelsAreNoFields", {"StatusPanel0=obce", "laPIN=obce", "Label33=obce"},
                        [](TFDevice& w, const ValueList& saved) {
                          EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("StatusPanel0"))->text(), QString());
                          EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("laPIN"))->text(),
                                    QStringLiteral("PIN karty SIM"));
                          // The foreign label text is not taken, and the status panel is not
                          // written to the file.
                          EXPECT_FALSE(saved.Contains("StatusPanel0"));
                        }},
        // The description shows its beginning, not its end.
        LoadedValueCase{"DescriptionFromItsStart", {"edWeOpis1=Drzwi tylne garazu"},
                        [](TFDevice& w, const ValueList&) {
                          // The caret stays at 0, so a description longer than the field shows its
                          // start.
                          EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("edWeOpis1"))->cursorPosition(), 0);
                        }}),
    [](const ::testing::TestParamInfo<LoadedValueCase>& info) { return std::string(info.param.name); });

TEST_F(ConfigurationFilesTest, APhoneCodeNoReportHasLeavesItsNumberUnassignedAndNamed) {
  const QString path = WriteFile(
      QStringLiteral("kody.TVK"),
      {"Valid=1", "Application=Tarvek2009", "CfgVersion=1", "Device=45", "cmSBOpis1=300",
       "edStacja1=+48111", "edSBNazwa1=Jan", "cmSBOpis2=64", "edStacja2=+48222", "edSBNazwa2=Ewa",
       "cmWeRR1=1", "cbAlarm1=1"});
  TFDevice& w = OpenWindow(DecideStartup({path}));
  // Code 300 belongs to no report, so its number +48111 is named in the message and left out of
  // every report. The configuration opens unfinished.
  EXPECT_EQ(dialogs_->MessageTexts(),
            QStringList{QStringLiteral("Numery telefonów z nieznanym kodem raportu nie są przypisane "
                                       "do żadnego raportu: +48111.")});
  // The entry with a known code (64) still fills input 1's first report number.
  EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("edSBNumA1"))->text(), QStringLiteral("+48222"));
  EXPECT_FALSE(w.IsFinished());
  // Saved again, the entry is unused and keeps its number.
  ASSERT_TRUE(w.SaveConfigurationFile(path, true));
  ValueList saved;
  ASSERT_TRUE(ReadConfigurationFile(path.toStdString(), saved).ok());
  // The unknown code is saved as 0, and the number it carried is kept.
  EXPECT_EQ(saved.ReadText("cmSBOpis1"), "0");
  EXPECT_EQ(saved.ReadText("edStacja1"), "+48111");
  EXPECT_EQ(saved.ReadText("cmSBOpis2"), "64");
}

TEST_F(ConfigurationFilesTest, AValueThatIsNoNumberIsQuotedAsWritten) {
  const QString path = WriteFile(QStringLiteral("zly.TVK"), {"Valid=0", "Application=Tarvek2009",
                                                             "CfgVersion=1", "Device=45", "edWePob1=\xB3"});
  OpenWindow(DecideStartup({path}));
  // The message quotes the value exactly as the file holds it.
  EXPECT_EQ(dialogs_->MessageTexts(),
            QStringList{QStringLiteral("'ł' nie jest poprawną wartością całkowitą")});
}

}  // namespace
}  // namespace tarvek::testing
