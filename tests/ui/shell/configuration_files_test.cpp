#include <QAction>
#include <sys/resource.h>

#include <csignal>
#include <algorithm>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "config/builtin_values.h"
#include "config/config_file.h"
#include "config/configuration_header.h"
#include "config/file_field_order.h"
#include "config/value_list.h"
#include "ui/shell/app_context.h"
#include "window_fixture.h"

namespace tarvek::testing {
namespace {

// While it lives, no file of the process grows beyond `bytes`: writing
// fails as on a full disk, also for root.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit old_{};
  void (*previous_)(int) = nullptr;
};

class ConfigurationFilesTest : public WindowTest {
 protected:
  // A file as another copy of the program would have written it: every
  // field and phone list line is there, with factory values where `lines`
  // does not name it.
  QString WriteFile(const QString& name, std::vector<std::string> lines) {
    for (const std::string& missing : MissingStoredLines(ValueList(lines))) {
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
    EXPECT_TRUE(result.ok()) << result.message;
    return path;
  }
};

TEST_F(ConfigurationFilesTest, SaveWithoutAFileAsksForOneAndReopensTheSameConfiguration) {
  TFDevice& w = OpenWindow();
  w.Editor().DescriptionMemo()->setPlainText(QStringLiteral("a\n\nc"));
  w.Editor().AccessCodeEdit()->setText(QStringLiteral("BEEF"));
  w.SetFinished(true);
  w.NotifyChange(nullptr);
  w.SetFinished(true);
  const QString path = DataPath(QStringLiteral("dom.TVK"));
  dialogs_->fileNames.push_back(path);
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
  EXPECT_EQ(saved.lines()[0], "Valid=1");
  EXPECT_EQ(saved.lines()[1], "Application=Tarvek2009");

  dialogs_->answers.assign({Answer::Yes});
  ASSERT_TRUE(w.NewConfiguration());
  EXPECT_FALSE(w.IsFinished());
  dialogs_->fileNames.push_back(path);
  w.Action("acFileOpen")->trigger();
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
  EXPECT_EQ(after.lines(), before.lines());
  EXPECT_TRUE(w.IsFinished());
  EXPECT_FALSE(w.IsModified());
  EXPECT_TRUE(dialogs_->messages.empty()) << dialogs_->MessageTexts().join(u'|').toStdString();
}

struct RefusedCase {
  const char* name;
  std::vector<std::string> lines;
  const char* message;
  const char* caption = "Błąd";
};

class RefusedFileTest : public ConfigurationFilesTest,
                        public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFileTest, FromTheCommandLineLeavesANewConfiguration) {
  const QString path = WriteFile(QStringLiteral("zly.TVK"), GetParam().lines);
  bool fileCommandsBack = false;
  dialogs_->onMessage = [this, &fileCommandsBack](const ShownMessage&) {
    fileCommandsBack = window_ && window_->Action("acFileNew")->isEnabled();
  };
  TFDevice& w = OpenWindow(DecideStartup({path}));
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
  EXPECT_EQ(w.Editor().AccessCodeEdit()->text(), QStringLiteral("7C3A"));
  EXPECT_EQ(w.Editor().CurrentPage(), PageId::Mode);
}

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
  w.NotifyChange(nullptr);
  dialogs_->answers.assign({Answer::No});
  w.Action("acFileOpen")->trigger();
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
  ASSERT_TRUE(w.SaveConfigurationFile(path, true));
  ValueList file;
  ASSERT_TRUE(ReadConfigurationFile(path.toStdString(), file).ok());
  std::vector<std::string> names;
  for (const std::string& line : file.lines()) names.push_back(line.substr(0, line.find('=')));
  std::vector<std::string> expected = {"Valid", "Application", "CfgVersion", "Device"};
  for (std::string_view field : FileFieldOrder()) expected.emplace_back(field);
  for (int n = 1; n <= 36; ++n) {
    for (const char* base : {"cmSBOpis", "edStacja", "edSBNazwa"}) expected.push_back(base + std::to_string(n));
  }
  expected.insert(expected.end(), {"InfoCount", "CACode"});
  EXPECT_EQ(names, expected);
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
  EXPECT_EQ(original.readAll(), before);
}

}  // namespace
}  // namespace tarvek::testing
