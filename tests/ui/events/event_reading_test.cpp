// "Pobierz zdarzenia" against kt512-sim: how many events are asked for, the
// phone numbers completed from the device's memory, and a reading that
// fails or is interrupted half-way still showing what was read.
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

#include <fstream>

#include "config/image_codec.h"
#include "event_test_support.h"
#include "sim/core/factory_image.h"
#include "ui/editor/widgets/radio_group.h"

namespace tarvek::testing {
namespace {

using test::SimConfig;
using test::SimProcess;

// Records as the transmitter keeps them: code, Param, BCD moment.
const QString kArmed = QStringLiteral("0100240315102030");          // 1, Param 0
const QString kLineAlarm = QStringLiteral("0302240314080000");      // 3, Param 2
const QString kReached5 = QStringLiteral("2505240313235959");       // 37, station 5
const QString kDialling5 = QStringLiteral("2405240313235950");      // 36, station 5
const QString kReachedNone = QStringLiteral("2500240313235940");    // 37, Param 0
const QString kReachedBeyond = QStringLiteral("2525240313235930");  // 37, Param 37
const QString kDialling7 = QStringLiteral("2407240313235920");      // 36, station 7 (no number)

const QString kArmedLine = QStringLiteral("2024-03-15 10:20:30             Uzbrojenie systemu (wejście)");
const QString kLineAlarmLine = QStringLiteral("2024-03-14 08:00:00     Pobudzenie linii wejściowej (2)");
const QString kReached5Line =
    QStringLiteral("2024-03-13 23:59:59 Dodzwonienie się na wybrany numer (5) [600111222]");
const QString kDialling5Line = QStringLiteral("2024-03-13 23:59:50 Wybieranie numeru (5) [600111222]");

// Builds simulator settings that point it at a staged records file. Any extra arguments, such as a
// fault rule, are appended after it, so "--events-file" and its path always come first.
SimConfig WithEvents(const QString& eventsFile, std::vector<std::string> extra = {}) {
  SimConfig config;
  config.extra = {"--events-file", eventsFile.toStdString()};
  config.extra.insert(config.extra.end(), extra.begin(), extra.end());
  return config;
}

// Adds the two steps most tests repeat: staging a device memory with one station number, and
// reading the last N events through the tools mode of the transmission window.
class EventReading : public EventReadingTest {
 protected:
  // A device memory whose station 5 holds 600111222, the rest factory.
  std::string MemoryWithStation5() {
    // The factory image is copied into a zero-filled buffer, so any bytes past the factory size
    // stay zero before station 5 is encoded into it.
    const std::vector<std::uint8_t> factory = sim::factory_memory("7C3A");
    auto image = std::make_unique<ImageBuffer>();
    image->fill(0);
    std::copy(factory.begin(), factory.end(), image->begin());
    // The station tests rely on this write. If EncodeParameter returned zero, station 5 would stay
    // empty and its rows would show no number.
    EXPECT_GT(EncodeParameter(*image, ValueList({"edStacja5=600111222"}), *FindParameterByName("edStacja5")), 0u);
    const std::string path = folder_.path().toStdString() + "/memory.bin";
    // Only factory.size() bytes are written, so the memory file is as long as the factory image
    // and not as long as the whole buffer.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(image->data()), static_cast<std::streamsize>(factory.size()));
    return path;
  }

  // Opens tools mode, asks for the last `count` events and looks at the list.
  ShownList ReadLast(const SimProcess& sim, const QString& count, QStringList* log = nullptr) {
    OpenWindow();
    EXPECT_TRUE(OpenClient(sim));
    ShownList shown;
    // The list's action has to be queued before bbGetEvents is clicked, because the list opens
    // during that click and OnEventList then inspects it and closes it.
    InTools([&](TModTransmitForm& form) {
      TypeEventCount(form, count);
      OnEventList(shown);
      Click(form, "bbGetEvents");
      // The log rows are copied after the click returns, so callers see the whole transmission
      // log, including the lines about a failure.
      if (log != nullptr) *log = Rows(form);
      // The progress panel must be hidden again once the reading ends, whether it completed,
      // failed or was interrupted.
      EXPECT_FALSE(form.findChild<QWidget*>(QStringLiteral("paProgress"))->isVisible());
    });
    return shown;
  }
};

// Ten events are asked for but only three are stored, so the request count is capped at three and
// indexes 0, 1 and 2 are read.
TEST_F(EventReading, LastTenOfThreeEventsReadsIndexesZeroToTwoAndShowsThem) {
  SimProcess sim(WithEvents(EventsFile({kArmed, kLineAlarm, kReachedNone})));
  QStringList log;
  const ShownList shown = ReadLast(sim, QStringLiteral("10"), &log);
  ASSERT_TRUE(shown.opened);
  EXPECT_EQ(shown.rows, (QStringList{kArmedLine, kLineAlarmLine,
                                     QStringLiteral("2024-03-13 23:59:40 Dodzwonienie się na wybrany numer (0)")}));
  EXPECT_EQ(shown.count, QStringLiteral("3"));
  const auto events = SimSessions(sim, "GetEvent", 3);
  ASSERT_EQ(events.size(), 3u);
  // Each GetEvent session line must name its index in order and report result 0.
  for (int i = 0; i < 3; ++i) EXPECT_NE(events[i].find("GetEvent " + std::to_string(i) + " -> 0"), std::string::npos) << events[i];
  // No memory read happens here, because the only station event, kReachedNone, has Param 0 and so
  // names no station.
  EXPECT_TRUE(SimSessions(sim, "Get").empty());
  // Only the last four log rows are compared: the count read, then one row per event index.
  EXPECT_EQ(log.mid(log.size() - 4), (QStringList{QStringLiteral("Odczyt liczby zdarzeń - OK."),
                                                  QStringLiteral("Odczyt zdarzenia (0000) - OK."),
                                                  QStringLiteral("Odczyt zdarzenia (0001) - OK."),
                                                  QStringLiteral("Odczyt zdarzenia (0002) - OK.")}));
  // SetEventListPause records pauses instead of sleeping, so exactly one 2000 ms pause is expected
  // before the list opens.
  EXPECT_EQ(pauses_, std::vector<int>{2000});
  EXPECT_TRUE(shown.maximized);
  EXPECT_TRUE(shown.fixedPitch);
  EXPECT_EQ(shown.note,
            QStringLiteral("Wymienione na liście numery telefonów pochodzą z bieżącej konfiguracji nadajnika."));
  // The note about the phone numbers is drawn with a full red channel.
  EXPECT_EQ(shown.noteColorRed, 255);
  EXPECT_TRUE(dialogs_->messages.empty());
}

// When the device reports zero events, the count is asked for once and no GetEvent follows, yet
// the empty list is still opened.
TEST_F(EventReading, CountOfZeroSendsNoEventRequestAndOpensAnEmptyList) {
  SimProcess sim(SimConfig{.extra = {"--events", "0"}});
  const ShownList shown = ReadLast(sim, QStringLiteral("10"));
  ASSERT_TRUE(shown.opened);
  EXPECT_TRUE(shown.rows.isEmpty());
  EXPECT_EQ(shown.count, QStringLiteral("0"));
  EXPECT_EQ(SimSessions(sim, "GetEvCnt", 1).size(), 1u);
  EXPECT_TRUE(SimSessions(sim, "GetEvent").empty());
}

TEST_F(EventReading, StationEventsGetTheDevicesNumberWithOneMemoryReadPerStation) {
  // The five records cover station 5 named twice, Param 0, Param 37 and station 7, which holds no
  // number in the staged memory.
  SimConfig config = WithEvents(EventsFile({kReached5, kDialling5, kReachedNone, kReachedBeyond, kDialling7}));
  config.memory_file = MemoryWithStation5();
  SimProcess sim(config);
  const ShownList shown = ReadLast(sim, QStringLiteral("20"));
  ASSERT_TRUE(shown.opened);
  EXPECT_EQ(shown.rows, (QStringList{
                            kReached5Line,
                            kDialling5Line,
                            QStringLiteral("2024-03-13 23:59:40 Dodzwonienie się na wybrany numer (0)"),
                            QStringLiteral("2024-03-13 23:59:30 Dodzwonienie się na wybrany numer (37)"),
                            QStringLiteral("2024-03-13 23:59:20 Wybieranie numeru (7)"),
                        }));
  // Station 5 is named twice and read once; station 7 is read and empty.
  const auto reads = SimSessions(sim, "Get", 2);
  ASSERT_EQ(reads.size(), 2u);
  // Reads follow the order in which stations first appear. 0098 belongs to station 5, as the
  // failure test below shows, and 00C0 to station 7. Params 0 and 37 trigger no read.
  EXPECT_NE(reads[0].find("Get 0098+20 -> 0"), std::string::npos) << reads[0];
  EXPECT_NE(reads[1].find("Get 00C0+20 -> 0"), std::string::npos) << reads[1];
}

TEST_F(EventReading, FailedRequestHalfWayStillShowsWhatWasReadWithItsNumbers) {
  // The fault makes the third GetEvent session fail. Indexes 0 and 1 arrive, index 2 does not, and
  // kDialling7 at index 3 is never requested.
  SimConfig config = WithEvents(EventsFile({kReached5, kArmed, kLineAlarm, kDialling7}),
                                {"--fault", "GetEvent#3:fail=4"});
  config.memory_file = MemoryWithStation5();
  SimProcess sim(config);
  QStringList log;
  const ShownList shown = ReadLast(sim, QStringLiteral("10"), &log);
  ASSERT_TRUE(shown.opened);
  EXPECT_EQ(shown.rows, (QStringList{kReached5Line, kArmedLine}));
  EXPECT_EQ(shown.count, QStringLiteral("2"));
  // Station 5 is still read after the failure, so the row that was already read keeps its number.
  // Station 7 is never reached, so it is not read.
  ASSERT_EQ(SimSessions(sim, "Get", 1).size(), 1u);  // the station read came last
  EXPECT_EQ(SimSessions(sim, "GetEvent").size(), 3u);
  EXPECT_TRUE(log.contains(QStringLiteral("Odczyt zdarzenia - Błąd: Operacja nie wykonana")));
  EXPECT_EQ(log.back(), QStringLiteral("Odczyt konfiguracji (0098) - OK."));
}

TEST_F(EventReading, EscHalfWayStopsTheRequestsAndKeepsWhatWasRead) {
  SimProcess sim(WithEvents(EventsFile({kArmed, kLineAlarm, kArmed, kLineAlarm, kArmed, kLineAlarm})));
  OpenWindow();
  ASSERT_TRUE(OpenClient(sim));
  ShownList shown;
  InTools([&](TModTransmitForm& form) {
    TypeEventCount(form, QStringLiteral("10"));
    // The user presses Esc once the second event is in, and confirms.
    auto* bar = form.findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
    bool commandsWaited = false;
    // The progress bar reaches 2 once the second event is in, which is the moment the user
    // "presses" Esc.
    auto escAfterTwo = QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
      if (value != 2) return;
      // Meanwhile no second command can start and the window stays.
      commandsWaited = !form.findChild<QWidget*>(QStringLiteral("bbGetEvents"))->isEnabled() &&
                       !form.findChild<QWidget*>(QStringLiteral("bbGetTime"))->isEnabled() &&
                       !form.findChild<QWidget*>(QStringLiteral("bbClose"))->isEnabled();
      QTest::keyClick(&form, Qt::Key_Escape);
    });
    // The scripted answer Yes confirms the "Przerwać transmisję?" question that Esc raises.
    dialogs_->answers.assign({Answer::Yes});
    OnEventList(shown);
    Click(form, "bbGetEvents");
    // The lambda captures locals by reference, so it is disconnected before they go out of scope.
    QObject::disconnect(escAfterTwo);
    EXPECT_TRUE(commandsWaited);
    EXPECT_TRUE(form.findChild<QWidget*>(QStringLiteral("bbGetEvents"))->isEnabled());
    EXPECT_TRUE(form.findChild<QWidget*>(QStringLiteral("bbClose"))->isEnabled());
    // The counter stopped where the user interrupted.
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("laPacket"))->text(), QStringLiteral("2/6"));
    EXPECT_EQ(Rows(form).back(), QStringLiteral("Transmisja przerwana przez użytkownika"));
  });
  ASSERT_TRUE(shown.opened);
  EXPECT_EQ(shown.rows, (QStringList{kArmedLine, kLineAlarmLine}));
  EXPECT_EQ(dialogs_->questions, QStringList{QStringLiteral("Przerwać transmisję?")});
  EXPECT_EQ(SimSessions(sim, "GetEvent", 2).size(), 2u);
}

// The title bar of tools mode offers closing; pressed while the events are
// being read, it must neither end the reading half-way nor bring the window
// back in the work style, and the window still closes with bbClose after.
TEST_F(EventReading, TitleBarCloseDuringAReadingIsRefusedAndTheReadingEnds) {
  SimProcess sim(WithEvents(EventsFile({kArmed, kLineAlarm, kArmed, kLineAlarm})));
  OpenWindow();
  ASSERT_TRUE(OpenClient(sim));
  ShownList shown;
  bool visibleAfter = false;
  bool toolsStyleAfter = false;
  InTools([&](TModTransmitForm& form) {
    TypeEventCount(form, QStringLiteral("10"));
    auto* bar = form.findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
    bool closeRefused = false;
    auto closeAfterTwo = QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
      if (value != 2) return;
      // The close request the title bar's close button sends.
      form.close();
      // form.close() sends a close event. The form must reject it, so it stays visible while the
      // reading goes on.
      closeRefused = form.isVisible();
    });
    OnEventList(shown);
    Click(form, "bbGetEvents");
    QObject::disconnect(closeAfterTwo);
    EXPECT_TRUE(closeRefused);
    visibleAfter = form.isVisible();
    // If the close-button hint is still set, the window kept the tools style after the refused
    // close.
    toolsStyleAfter = (form.windowFlags() & Qt::WindowCloseButtonHint) != 0;
    EXPECT_TRUE(form.findChild<QWidget*>(QStringLiteral("bbClose"))->isEnabled());
  });
  ASSERT_TRUE(shown.opened);
  EXPECT_EQ(shown.count, QStringLiteral("4"));
  EXPECT_TRUE(visibleAfter);
  EXPECT_TRUE(toolsStyleAfter);
  // The main window is enabled again and the link is still up, which shows the refused close did
  // not tear down the session.
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_TRUE(IsConnected());
}

TEST_F(EventReading, AllEventsOverTheLocalLinkShowsTheCountAndReadsThemAll) {
  // The simulator creates a pseudo-terminal link at this path, and the environment variables make
  // the serial port kSimSerialPort open that link with a 3 s timeout.
  const std::string link = folder_.path().toStdString() + "/ttyKT";
  ::setenv(("TARVEK_SERIAL_DEVICE_" + std::to_string(kSimSerialPort)).c_str(), link.c_str(), 1);
  ::setenv("TARVEK_SERIAL_TIMEOUT_MS", "3000", 1);
  SimConfig config = WithEvents(EventsFile({kArmed, kLineAlarm, kReachedNone, kArmed}));
  // Without TCP, the simulator talks only over the pty link, so the whole reading goes through the
  // serial protocol.
  config.tcp = false;
  config.pty_link = link;
  SimProcess sim(config);
  OpenWindow();
  // The last argument is false, and the device code comes from code_ through the callback.
  ASSERT_TRUE(OpenDeviceConnection(kSerialProtocol, RConnectionParams{}, [this] { return code_; }, false,
                                   window_.get()));
  ShownList shown;
  QString shownCount;
  InTools([&](TModTransmitForm& form) {
    TypeEventCount(form, QStringLiteral("5"));
    auto* choice = form.findChild<RadioGroup*>(QStringLiteral("rgEvCount"));
    ASSERT_TRUE(choice->isEnabled());
    // The click lands 5 px from the left edge of item 0, which selects "all events" instead of the
    // typed "5".
    QTest::mouseClick(choice->Button(0), Qt::LeftButton, {}, QPoint(5, choice->Button(0)->height() / 2));
    ASSERT_EQ(choice->ItemIndex(), 0);
    // With "all" chosen, the count field is hidden, so the typed 5 has no effect.
    EXPECT_FALSE(form.findChild<QSpinBox*>(QStringLiteral("edEvCount"))->isVisible());
    OnEventList(shown);
    Click(form, "bbGetEvents");
    shownCount = form.findChild<QLineEdit*>(QStringLiteral("edEventCnt"))->text();
  });
  ASSERT_TRUE(shown.opened);
  // edEventCnt shows the count the device reported, 4, and all four events are read even though 5
  // was typed.
  EXPECT_EQ(shownCount, QStringLiteral("4"));
  EXPECT_EQ(shown.count, QStringLiteral("4"));
  EXPECT_EQ(SimSessions(sim, "GetEvent", 4).size(), 4u);
}

TEST_F(EventReading, WithoutADescriberNothingIsReadAndTheUserIsTold) {
  SimProcess sim(WithEvents(EventsFile({kArmed})));
  OpenWindow();
  ASSERT_TRUE(OpenClient(sim));
  // Clearing EventDescriber makes the form refuse to read, so it only shows a message.
  TransmissionProfile().EventDescriber = {};
  InTools([&](TModTransmitForm& form) { Click(form, "bbGetEvents"); });
  EXPECT_EQ(dialogs_->MessageTexts(), QStringList{QStringLiteral("Nie określono funkcji opisu zdarzeń.")});
  // No count is asked for and no pause is recorded, which shows the check happens before any
  // transmission.
  EXPECT_TRUE(SimSessions(sim, "GetEvCnt").empty());
  EXPECT_TRUE(pauses_.empty());
}

}  // namespace
}  // namespace tarvek::testing
