// Programming and read-back from the main window against kt512-sim: every
// chunk once, the memory byte for byte, a repeat from the failed chunk,
// the firmware warning and a value the transmitter would not keep.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <map>

#include "comm/config_transfer.h"
#include "config/builtin_values.h"
#include "program_fixture.h"
#include "text/hex.h"
#include "ui/editor/marker_frame.h"
#include "ui/editor/widgets/radio_group.h"

namespace tarvek::testing {
namespace {

using test::SimProcess;

std::string ImageBytes(const ValueList& list) {
  const std::vector<std::uint8_t> bytes = *HexToBytes(EncodeImage(list));
  return std::string(bytes.begin(), bytes.end());
}

// The simulator's line of every chunk of a full transfer from `first` on:
// address, "+" the bytes it carried, status. The last chunk carries only
// what is left of an image of `imageSize` bytes.
std::vector<std::string> ChunksFrom(int first, std::size_t imageSize, const char* status = "0") {
  std::vector<std::string> chunks;
  for (int chunk = first; chunk < kChunks; ++chunk) {
    const std::size_t n = std::min<std::size_t>(44, imageSize - chunk * 44);
    char text[32];
    std::snprintf(text, sizeof text, "%04X+%zu %s", chunk * 44, n, status);
    chunks.push_back(text);
  }
  return chunks;
}

TEST_F(ProgramTest, SendWritesTheWholeImageOnceAfterTheSaveDemandAndSetsTheClockOnce) {
  SimProcess sim(ZeroMemorySim());
  OpenWindow();
  window_->SetFinished(true);
  ASSERT_NO_FATAL_FAILURE(Connect(sim));
  const ValueList sent = Stored();
  dialogs_->fileNames.push_back(DataPath(QStringLiteral("zapis.tvk")));

  Trigger("acSendAll");

  ASSERT_EQ(dialogs_->fileRequests.size(), 1u);
  EXPECT_EQ(dialogs_->fileRequests[0].title,
            QStringLiteral("Przed programowaniem nadajnika zapisz plik jako:"));
  EXPECT_TRUE(QFile::exists(DataPath(QStringLiteral("zapis.tvk"))));
  ASSERT_TRUE(sim.wait_for_lines("session ", 1 + 1 + kChunks, std::chrono::seconds(5)));
  // The image ends at its used length: the last chunk carries only its
  // remaining bytes, and the access code bytes stay as they were.
  const std::string image = ImageBytes(sent);
  EXPECT_EQ(Of(sim, "Set"), ChunksFrom(0, image.size()));
  EXPECT_EQ(Of(sim, "SetTime").size(), 1u);
  const std::string memory = MemoryBytes();
  ASSERT_EQ(memory.size(), static_cast<std::size_t>(kMemorySize));
  EXPECT_GT(image.size(), 128u * 44u);
  EXPECT_EQ(memory.substr(0, image.size()), image);
  EXPECT_EQ(memory.substr(image.size()),
            std::string(kAccessCodeAddress - image.size(), '\0') + kSimAccessCode);
  EXPECT_TRUE(dialogs_->messages.empty()) << dialogs_->MessageTexts().join(u'|').toStdString();
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(TransmitWindow()->isVisible());
  Shot(*TransmitWindow(), QStringLiteral("transmit-after-send"));
  // The window went away by itself; that the transmitter holds what was
  // sent is still to be read, in the status bar and in the log.
  const QString verified = QStringLiteral("Dane w nadajniku zweryfikowane - zgodne z wysłanymi.");
  // The log ends with the whole sequence's time; the status bar has both.
  EXPECT_TRUE(window_->statusBar()->currentMessage().startsWith(QStringLiteral("Wysyłanie danych: ") + verified +
                                                                QStringLiteral(" Czas całej operacji: ")))
      << window_->statusBar()->currentMessage().toStdString();
  EXPECT_TRUE(window_->statusBar()->isVisible());
  InTools([&](TModTransmitForm& form) { EXPECT_EQ(Outcome(Rows(form)), verified); });
}

TEST_F(ProgramTest, ReadBackLoadsWhatWasProgrammed) {
  SimProcess sim(ZeroMemorySim());
  const SaveQuestionSkipped noSaveQuestion;
  OpenWindow();
  window_->findChild<QLineEdit*>(QStringLiteral("edKonto"))->setText(QStringLiteral("123456"));
  window_->SetFinished(true);
  ASSERT_NO_FATAL_FAILURE(Connect(sim));
  const ValueList sent = Stored();
  Trigger("acSendAll");
  ASSERT_EQ(Of(sim, "Set").size(), static_cast<std::size_t>(kChunks));

  // Something else in the editor, then the transmitter's configuration.
  ASSERT_TRUE(window_->LoadConfiguration(nullptr));
  window_->State().ClearModified();
  ASSERT_NE(Stored(), sent);
  // The Send read the transmitter too: a backup before, a verify after.
  const std::size_t readBySend = Of(sim, "Get").size();
  EXPECT_EQ(readBySend, 2u * kChunks);
  Trigger("acGetAll");

  EXPECT_EQ(Of(sim, "Get").size() - readBySend, static_cast<std::size_t>(kChunks));
  EXPECT_EQ(Stored(), sent);
  EXPECT_FALSE(window_->IsModified());
  EXPECT_TRUE(window_->CurrentFile().isEmpty());
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The red markers of the connection fields, by name: marked or not.
std::map<std::string, bool> Markers(QWidget& window) {
  std::map<std::string, bool> shown;
  for (const char* name : {"shNazwaAPN1", "shRemoteIP1", "shLocalPort", "shPIN", "shKonto"}) {
    auto* marker = window.findChild<MarkerFrame*>(QString::fromLatin1(name));
    EXPECT_NE(marker, nullptr) << name;
    if (marker) shown[name] = marker->IsMarked();
  }
  return shown;
}

TEST_F(ProgramTest, ReadBackKeepsTheMandatoryMarkersAsOpeningTheFileDoes) {
  SimProcess sim(ZeroMemorySim());
  const SaveQuestionSkipped noSaveQuestion;
  OpenWindow();
  window_->findChild<QLineEdit*>(QStringLiteral("edKonto"))->setText(QStringLiteral("123456"));
  window_->SetFinished(true);
  ASSERT_NO_FATAL_FAILURE(Connect(sim));
  window_->activateWindow();
  QApplication::processEvents();
  // The installer programs a GPRS configuration and reads it back, both
  // from the keyboard, working in a field of the editor.
  auto* account = window_->findChild<QLineEdit*>(QStringLiteral("edKonto"));
  window_->Editor().SelectPage(PageId::Params);
  account->setFocus(Qt::MouseFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), account);
  QTest::keyClick(account, Qt::Key_W, Qt::ControlModifier);
  ASSERT_EQ(Of(sim, "Set").size(), static_cast<std::size_t>(kChunks));
  const std::map<std::string, bool> beforeRead = Markers(*window_);
  for (const auto& [name, marked] : beforeRead) EXPECT_TRUE(marked) << name;

  // The read-back starts from another page, by the tool button.
  window_->Editor().SelectPage(PageId::Mode);
  auto* toolBar = window_->findChild<QToolBar*>();
  ASSERT_NE(toolBar, nullptr);
  QWidget* getButton = toolBar->widgetForAction(window_->Action(QStringLiteral("acGetAll")));
  ASSERT_NE(getButton, nullptr);
  const std::size_t readBefore = Of(sim, "Get").size();
  dialogs_->answers.assign({Answer::Yes});  // the unsaved account number goes
  QTest::mouseClick(getButton, Qt::LeftButton);
  ASSERT_EQ(Of(sim, "Get").size() - readBefore, static_cast<std::size_t>(kChunks));

  EXPECT_EQ(dialogs_->questions.size(), 1);
  window_->Editor().SelectPage(PageId::Params);
  EXPECT_EQ(Markers(*window_), beforeRead);
}

TEST_F(ProgramTest, AFailedReadBackIsReportedAndLeavesTheEditorAsItWas) {
  SimProcess sim(ZeroMemorySim({"--fault", "Get@01B8:fail=5"}));
  OpenWindow();
  window_->findChild<QLineEdit*>(QStringLiteral("edKonto"))->setText(QStringLiteral("4321"));
  window_->State().ClearModified();
  const ValueList before = Stored();
  ASSERT_NO_FATAL_FAILURE(Connect(sim));

  Trigger("acGetAll");

  EXPECT_EQ(dialogs_->MessageTexts(),
            QStringList{QStringLiteral("Nie wszystkie dane zostały poprawnie odczytane z centralki.")});
  EXPECT_EQ(Of(sim, "Get").size(), 11u);
  EXPECT_EQ(Stored(), before);
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(TransmitWindow()->isVisible());
}

TEST_F(ProgramTest, ARepeatedSendGoesOnFromTheFailedChunkWithoutSettingTheClockAgain) {
  SimProcess sim(ZeroMemorySim({"--fault", "Set@01B8:fail=5"}));
  const SaveQuestionSkipped noSaveQuestion;
  // The progress looked at below is the repeat's own, not a verify's read.
  Settings().WriteInteger("Application", "VerifyAfterSend", 0);
  OpenWindow();
  window_->SetFinished(true);
  ASSERT_NO_FATAL_FAILURE(Connect(sim));
  const ValueList sent = Stored();
  dialogs_->answers.assign({Answer::Yes});
  // The log waits for the user after a failure; the repeat counted only its
  // own chunks.
  QString progress;
  dialogs_->dialogActions.push_back([&progress](QDialog& form) {
    progress = form.findChild<QLabel*>(QStringLiteral("laPacket"))->text();
    Shot(form, QStringLiteral("transmit-after-repeated-send"));
    return int(QDialog::Accepted);
  });

  Trigger("acSendAll");

  EXPECT_EQ(dialogs_->questions,
            QStringList{QStringLiteral("Nie wszystkie dane zostały poprawnie przesłane do centralki.\n"
                                       "Powtórzyć transmisję?")});
  const std::size_t size = ImageBytes(sent).size();
  std::vector<std::string> expected = ChunksFrom(0, size);
  expected.resize(10);
  expected.push_back(ChunksFrom(10, size, "5").front());
  const std::vector<std::string> rest = ChunksFrom(10, size);
  expected.insert(expected.end(), rest.begin(), rest.end());
  const std::vector<std::string> sets = Of(sim, "Set");
  ASSERT_EQ(sets.size(), expected.size());
  EXPECT_EQ(std::vector(sets.begin(), sets.begin() + 10), std::vector(expected.begin(), expected.begin() + 10));
  EXPECT_EQ(sets[10], "01B8 5");  // refused before it was looked at
  EXPECT_EQ(std::vector(sets.begin() + 11, sets.end()), rest);
  EXPECT_EQ(Of(sim, "SetTime").size(), 1u);
  EXPECT_EQ(progress, QStringLiteral("119/119"));
  EXPECT_EQ(MemoryBytes().substr(0, ImageBytes(sent).size()), ImageBytes(sent));
}

TEST_F(ProgramTest, EscDuringASendStopsItAtTheNextChunkAndOffersTheRepeat) {
  // Chunk 5 is slow, so that the key arrives while the Send runs.
  SimProcess sim(ZeroMemorySim({"--fault", "Set@00DC:delay=400"}));
  const SaveQuestionSkipped noSaveQuestion;
  OpenWindow();
  window_->SetFinished(true);
  ASSERT_NO_FATAL_FAILURE(Connect(sim));
  // Esc once the simulator has taken the first chunk.
  QTimer watcher;
  watcher.setInterval(10);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    if (!sim.lines_starting("session ").empty() && TransmitWindow()->isVisible() &&
        sim.lines().back().find(" Set ") != std::string::npos) {
      watcher.stop();
      QTest::keyClick(TransmitWindow(), Qt::Key_Escape);
    }
  });
  watcher.start();
  dialogs_->answers.assign({Answer::Yes, Answer::No});

  Trigger("acSendAll");

  EXPECT_EQ(dialogs_->questions,
            (QStringList{QStringLiteral("Przerwać transmisję?"),
                         QStringLiteral("Nie wszystkie dane zostały poprawnie przesłane do centralki.\n"
                                        "Powtórzyć transmisję?")}));
  const auto sets = Of(sim, "Set");
  ASSERT_FALSE(sets.empty());
  EXPECT_LT(sets.size(), static_cast<std::size_t>(kChunks));
  // Every chunk sent before the key was taken, each once.
  const std::vector<std::string> started = ChunksFrom(0, ImageBytes(Stored()).size());
  EXPECT_EQ(sets, std::vector(started.begin(), started.begin() + sets.size()));
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// However a Send or a read-back fails, the main window takes input again,
// the hourglass is gone and the log has been shown for the user to read.
TEST_F(ProgramTest, EveryFailedSequenceGivesTheWindowAndTheCursorBack) {
  struct Case {
    const char* name;
    const char* command;
    std::vector<std::string> faults;
    std::string code;
    QString lastLogLine;
  };
  const Case cases[] = {
      {"transmitter hangs up half-way through a Send", "acSendAll", {"--fault", "Set@01B8:close"}, kSimAccessCode,
       QStringLiteral("Zapis konfiguracji - Błąd")},
      // The backup read before the Send is the first to meet the code; the
      // user does not go on without it.
      {"wrong access code for a Send", "acSendAll", {}, "0000",
       QStringLiteral("Nie udało się odczytać konfiguracji do kopii zapasowej.")},
      {"wrong access code for a read-back", "acGetAll", {}, "0000",
       QStringLiteral("Odczyt konfiguracji - Błąd: Błędny kod dostępu")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimProcess sim(ZeroMemorySim(c.faults));
    const SaveQuestionSkipped noSaveQuestion;
    OpenWindow();
    window_->SetFinished(true);
    code_ = c.code;
    ASSERT_NO_FATAL_FAILURE(Connect(sim));
    QStringList log;
    bool windowWaited = true;
    bool hourglassOverLog = true;
    const bool byEnter = &c == &cases[0];
    dialogs_->dialogActions.push_back([&](QDialog& form) {
      log = Rows(form);
      windowWaited = window_->isEnabled();
      hourglassOverLog = QApplication::overrideCursor() != nullptr;
      // The user reads the log and closes it from the keyboard: Enter, or
      // Space on the focused "Zamknij".
      form.show();
      form.activateWindow();
      QApplication::processEvents();
      QTest::keyClick(QApplication::focusWidget(), byEnter ? Qt::Key_Return : Qt::Key_Space);
      EXPECT_FALSE(form.isVisible()) << (byEnter ? "Enter" : "Space");
      return form.result();
    });
    dialogs_->answers.assign({Answer::No, Answer::No});

    Trigger(c.command);

    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.back().startsWith(c.lastLogLine)) << log.back().toStdString();
    EXPECT_FALSE(windowWaited);
    // Waiting for the user is no work: no hourglass over the log that waits
    // for "Zamknij", nor over any question or error box.
    EXPECT_FALSE(hourglassOverLog);
    if (std::string(c.command) == "acSendAll") {
      EXPECT_EQ(window_->statusBar()->currentMessage(), QStringLiteral("Wysyłanie danych: ") + log.back());
    }
    ASSERT_FALSE(dialogs_->messages.empty());
    for (const ShownMessage& shown : dialogs_->messages) {
      EXPECT_FALSE(shown.busyCursor) << shown.text.toStdString();
    }
    EXPECT_TRUE(window_->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(TransmitWindow() != nullptr && TransmitWindow()->isVisible());
    CloseDeviceConnection();
    window_.reset();
    AccessBackoff().Reset();
    dialogs_->answers.clear();
    dialogs_->questions.clear();
    dialogs_->messages.clear();
    dialogs_->dialogActions.clear();
  }
}

TEST_F(ProgramTest, FirmwareWithoutPublicApnAccessSwitchesItOffAfterTheWarning) {
  struct Case {
    const char* version;
    bool warned;
  };
  const SaveQuestionSkipped noSaveQuestion;
  OpenWindow();
  auto* access = window_->findChild<RadioGroup*>(QStringLiteral("rbAccessCln"));
  for (const Case& c : {Case{"1.0209", true}, Case{"1.020B", false}, Case{"1.0210", false}}) {
    SCOPED_TRACE(c.version);
    SimProcess sim(ZeroMemorySim({"--version", c.version}));
    dialogs_->questions.clear();
    dialogs_->answers.assign({Answer::Yes});
    access->SetItemIndex(1);
    window_->SetFinished(true);
    ASSERT_NO_FATAL_FAILURE(Connect(sim));

    Trigger("acSendAll");

    const QString warning = QStringLiteral(
        "Funkcjonalność dostępu zdalnego przez APN publiczny dla tej wersji firmware nie jest "
        "dostępna i zostanie zdeaktywowana.");
    EXPECT_EQ(dialogs_->questions.contains(warning), c.warned);
    EXPECT_EQ(access->ItemIndex(), c.warned ? 0 : 1);
    EXPECT_TRUE(window_->IsFinished());
    EXPECT_EQ(Of(sim, "Set").size(), static_cast<std::size_t>(kChunks));
    CloseDeviceConnection();
  }
}

TEST_F(ProgramTest, CancellingTheFirmwareWarningSendsNothing) {
  SimProcess sim(ZeroMemorySim({"--version", "1.0209"}));
  OpenWindow();
  window_->findChild<RadioGroup*>(QStringLiteral("rbAccessCln"))->SetItemIndex(1);
  window_->SetFinished(true);
  ASSERT_NO_FATAL_FAILURE(Connect(sim));
  dialogs_->answers.assign({Answer::Cancel});
  Trigger("acSendAll");
  EXPECT_TRUE(dialogs_->fileRequests.empty());
  EXPECT_TRUE(Of(sim, "Set").empty());
  EXPECT_EQ(window_->findChild<RadioGroup*>(QStringLiteral("rbAccessCln"))->ItemIndex(), 1);
}

TEST_F(ProgramTest, AValueTheTransmitterWouldCutIsNamedAndItsPageShownInsteadOfProgramming) {
  SimProcess sim(ZeroMemorySim());
  const SaveQuestionSkipped noSaveQuestion;
  OpenWindow();
  // As a finished file with a 15-digit account number brings it.
  ValueList list = FactoryValues();
  list.SetValue("edKonto", "123456789012345");
  ASSERT_TRUE(window_->LoadConfiguration(&list));
  window_->SetFinished(true);
  ASSERT_NO_FATAL_FAILURE(Connect(sim));

  Trigger("acSendAll");

  ASSERT_EQ(dialogs_->messages.size(), 1u);
  EXPECT_EQ(dialogs_->messages[0].kind, MessageKind::Error);
  EXPECT_TRUE(dialogs_->messages[0].text.contains(QStringLiteral("edKonto"))) << dialogs_->messages[0].text.toStdString();
  EXPECT_TRUE(dialogs_->messages[0].text.contains(QStringLiteral("12345678901234\"")));
  EXPECT_EQ(window_->Editor().CurrentPage(), PageId::Params);
  EXPECT_EQ(window_->focusWidget(), window_->findChild<QWidget*>(QStringLiteral("edKonto")));
  EXPECT_TRUE(Of(sim, "Set").empty());
  EXPECT_TRUE(window_->isEnabled());
}

}  // namespace
}  // namespace tarvek::testing
