/*
 * Tests of the transmit window driven against a simulated device process: opening network, UDP,
 * serial and call-in connections, what each writes to the log, aborting with Esc, and the
 * tools-mode commands for version, clock and event count. Each test starts a SimProcess, whose
 * extra arguments add clock values, device ids and faults such as "GetTime:delay=300". It then
 * calls OpenWindow before any connection is opened. The fixture's dialogs_ records message boxes
 * and questions and returns scripted answers, so nothing modal blocks a test. InTools runs its
 * callback with the open window in tools mode, and CaptureFinish fills a row list that is read
 * after the connection call returns.
 */
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QProgressBar>
#include <QRadioButton>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include "comm/device_sequences.h"
#include "comm/device_time.h"
#include "comm/loaded_library.h"
#include "ui/editor/widgets/radio_group.h"
#include "transmit_fixture.h"

namespace tarvek::testing {
namespace {

using test::SimConfig;
using test::SimProcess;

// Builds a simulator config whose only change from the defaults is the extra command-line
// arguments, such as a clock value or a fault.
SimConfig Sim(std::vector<std::string> extra) {
  SimConfig config;
  config.extra = std::move(extra);
  return config;
}

// Log block written before a default TCP client connection opens, in log order. The UDP test edits
// a copy by index: row 7 is the TCP line and row 8 the computer's port line.
const QStringList kNetworkParameterRows = {
    QStringLiteral("----------------------"),
    QStringLiteral("Parametry połączenia:"),
    QStringLiteral(" "),
    QStringLiteral("Kod dostępu: ****"),
    QStringLiteral("Rodzaj połączenia: Połączenie zdalne (Sieć)"),
    QStringLiteral("Sposób komunikacji: GPRS - połączenie z nadajnikiem (klient - APN prywatny)"),
    QStringLiteral("Adres IP nadajnika: 127.0.0.1"),
    QStringLiteral("Użyj protokołu TCP"),
    QStringLiteral("Numer portu w komputerze, na którym będą odbierane pakiety z nadajnika: 0"),
    QStringLiteral("Timeout: 3s"),
    QStringLiteral("----------------------"),
    QStringLiteral(" "),
};

// Default simulator over TCP: a successful open hides the window and leaves it and the connection
// alive until CloseDeviceConnection.
TEST_F(TransmitTest, NetworkConnectionLogsEveryStepAndLeavesTheWindowHidden) {
  SimProcess sim;
  OpenWindow();
  ASSERT_TRUE(OpenClient(sim));
  TModTransmitForm* form = TransmitWindow();
  ASSERT_NE(form, nullptr);
  const QStringList connected = {QStringLiteral("Połączenie otwarte"), QStringLiteral("Odczyt wersji - OK"),
                                 QStringLiteral("<KT-512VM 1.0210>")};
  // The parameter block comes first, then the open, the version check and the device answer in
  // angle brackets.
  EXPECT_EQ(Rows(*form), kNetworkParameterRows + connected);
  EXPECT_FALSE(form->isVisible());
  // edVer holds the device answer without the angle brackets, and Session().FirmwareVersion()
  // keeps only the part after the model name.
  EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("edVer"))->text(), QStringLiteral("KT-512VM 1.0210"));
  EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("edProtocol"))->text(),
            QStringLiteral("Sieciowa (GPRS - połączenie z nadajnikiem)"));
  EXPECT_EQ(form->Session().FirmwareVersion(), "1.0210");
  EXPECT_TRUE(IsConnected());
  EXPECT_TRUE(window_->isEnabled());
  // No override cursor may be left once the open has finished.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  window_->UpdateActions();
  EXPECT_TRUE(window_->Action(QStringLiteral("acComm"))->isEnabled());
  // Closing the connection also destroys the window, so TransmitWindow() returns null afterwards.
  CloseDeviceConnection();
  EXPECT_FALSE(IsConnected());
  EXPECT_EQ(TransmitWindow(), nullptr);
}

TEST_F(TransmitTest, UdpConnectionLogsTheTransmittersPortAsWell) {
  SimConfig config;
  config.tcp = false;
  config.udp = true;
  SimProcess sim(config);
  OpenWindow();
  RConnectionParams record{};
  SetRecordAddress(record, "127.0.0.1");
  record.RemotePort = static_cast<std::uint32_t>(sim.udp_port());
  const int localPort = test::free_udp_port();
  record.LocalPort = static_cast<std::uint32_t>(localPort);
  // Timeout bits of 3 give the "Timeout: 3s" row, which the UDP log keeps unchanged.
  record.Flags = TARVEK_CONNFLAG_UDP | (3u << TARVEK_CONNFLAG_TIMEOUT_SHIFT);
  ASSERT_TRUE(OpenDeviceConnection(kClientProtocol, record, [this] { return code_; }, false, window_.get()));
  // As over TCP, but UDP names the transmitter's port as well.
  QStringList parameters = kNetworkParameterRows;
  // Worked through the indexes: row 7 becomes the UDP line, the inserted transmitter port line
  // takes index 8, and the computer's port line moves from 8 to 9, where it gets the real local
  // port. The timeout line moves to 10.
  parameters[7] = QStringLiteral("Użyj protokołu UDP");
  parameters.insert(8, QStringLiteral("Numer portu w nadajniku, na który będą wysyłane pakiety z komputera: ") +
                           QString::number(sim.udp_port()));
  parameters[9] = QStringLiteral("Numer portu w komputerze, na którym będą odbierane pakiety z nadajnika: ") +
                  QString::number(localPort);
  const QStringList connected = {QStringLiteral("Połączenie otwarte"), QStringLiteral("Odczyt wersji - OK"),
                                 QStringLiteral("<KT-512VM 1.0210>")};
  EXPECT_EQ(Rows(*TransmitWindow()), parameters + connected);
  EXPECT_TRUE(IsConnected());
  CloseDeviceConnection();
}

TEST_F(TransmitTest, LocalConnectionLogsTheSerialPortOfTheWindow) {
  // Points the serial device for port kSimSerialPort at a link in the test folder, which the
  // simulator creates as a pty through pty_link. A 3000 ms serial timeout is set as well.
  const std::string link = folder_.path().toStdString() + "/ttyKT";
  ::setenv(("TARVEK_SERIAL_DEVICE_" + std::to_string(kSimSerialPort)).c_str(), link.c_str(), 1);
  ::setenv("TARVEK_SERIAL_TIMEOUT_MS", "3000", 1);
  SimConfig config;
  config.tcp = false;
  config.pty_link = link;
  SimProcess sim(config);
  OpenWindow();
  // Whatever the opener passes, a local library is reached through edPort.
  RConnectionParams record{};
  // 99 is set so that a logged port 7 can only have come from the window's edPort.
  record.LocalPort = 99;
  ASSERT_TRUE(OpenDeviceConnection(kSerialProtocol, record, {}, true, window_.get()));
  EXPECT_EQ(Rows(*TransmitWindow()), (QStringList{
                                         QStringLiteral("----------------------"),
                                         QStringLiteral("Parametry połączenia:"),
                                         QStringLiteral(" "),
                                         QStringLiteral("Rodzaj połączenia: Połączenie lokalne (RS)"),
                                         QStringLiteral("Sposób komunikacji: Port szeregowy RS-232"),
                                         QStringLiteral("Numer portu szeregowego: 7"),
                                         QStringLiteral("----------------------"),
                                         QStringLiteral(" "),
                                         QStringLiteral("Połączenie otwarte"),
                                         QStringLiteral("Odczyt wersji - OK"),
                                         QStringLiteral("<KT-512VM 1.0210>"),
                                     }));
  // Finished without a failure: nothing for the user to read.
  EXPECT_TRUE(dialogs_->messages.empty());
  // A local open that succeeds hides the window, the same as a network one.
  EXPECT_FALSE(TransmitWindow()->isVisible());
}

TEST_F(TransmitTest, WrongDeviceIsLoggedWithItsIdentifierAndTheConnectionIsNotMade) {
  // The simulator reports device id 44, so the version read succeeds but the device is rejected.
  SimProcess sim(Sim({"--device-id", "44"}));
  OpenWindow();
  QStringList rows;
  QString version = QStringLiteral("unread");
  // The failed open shows the window modally. This action copies its log and edVer while it is
  // still alive, then accepts it so the open can return.
  dialogs_->dialogActions.push_back([&](QDialog& form) {
    rows = Rows(form);
    version = form.findChild<QLineEdit*>(QStringLiteral("edVer"))->text();
    return int(QDialog::Accepted);
  });
  EXPECT_FALSE(OpenClient(sim));
  ASSERT_GE(rows.size(), 2);
  EXPECT_EQ(rows.mid(rows.size() - 2),
            (QStringList{QStringLiteral("Odczyt wersji - OK"), QStringLiteral("<-- Niewłaściwe urządzenie (ID:44)-->")}));
  // A rejected device's version text is not put into edVer.
  EXPECT_TRUE(version.isEmpty());
  EXPECT_EQ(TransmitWindow(), nullptr);
  EXPECT_FALSE(IsConnected());
  EXPECT_TRUE(window_->isEnabled());
}

TEST_F(TransmitTest, NoLibraryForTheProtocolIsAnErrorBox) {
  SimProcess sim;
  OpenWindow();
  // 0x100 is a protocol with no library to load, so the open fails before any window is made.
  EXPECT_FALSE(OpenDeviceConnection(0x100, ClientRecord(sim), {}, false, window_.get()));
  EXPECT_EQ(dialogs_->MessageTexts(), QStringList{QStringLiteral("Brak odpowiedniego protokołu transmisji!")});
  // The error box appears with the normal cursor, not the busy one.
  EXPECT_FALSE(dialogs_->messages[0].busyCursor);
  EXPECT_EQ(TransmitWindow(), nullptr);
}

TEST_F(TransmitTest, EscDuringTheWaitForTheTransmitterEndsTheAttempt) {
  OpenWindow();
  RConnectionParams record{};
  // The call-in library listens on a free local TCP port and waits for a transmitter that never
  // connects.
  record.LocalPort = static_cast<std::uint32_t>(test::free_tcp_port());
  record.Flags = TARVEK_CONNFLAG_TCP;
  bool smsShown = false;
  bool mainDisabled = false;
  bool hourglass = false;
  // Esc once the window waits for the call, with its SMS instruction up.
  QTimer watcher;
  // Polls every 50 ms, because the wait runs inside OpenDeviceConnection and the test can only act
  // from timers.
  watcher.setInterval(50);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    TModTransmitForm* form = TransmitWindow();
    // Acts only once the window exists and its SMS instruction label is shown, which marks the
    // wait for the transmitter.
    if (form == nullptr || !form->findChild<QLabel*>(QStringLiteral("txSMS"))->isVisible()) return;
    watcher.stop();
    smsShown = true;
    // State is sampled before Esc: during the wait the main window must be disabled and the busy
    // cursor shown.
    mainDisabled = !window_->isEnabled();
    hourglass = QApplication::overrideCursor() != nullptr;
    QTest::keyClick(form, Qt::Key_Escape);
  });
  watcher.start();
  // Without the instruction the wait must still end, and the test fail.
  QTimer::singleShot(5000, [&] {
    if (!watcher.isActive()) return;
    watcher.stop();
    if (TransmitWindow() != nullptr) QTest::keyClick(TransmitWindow(), Qt::Key_Escape);
  });
  // Answers Yes to the single "abort transmission?" question that Esc raises.
  dialogs_->answers.assign({Answer::Yes});
  QStringList rows;
  CaptureFinish(rows);
  EXPECT_FALSE(OpenDeviceConnection(kCallInProtocol, record, {}, false, window_.get()));
  EXPECT_TRUE(smsShown);
  EXPECT_TRUE(mainDisabled);
  EXPECT_TRUE(hourglass);
  EXPECT_EQ(dialogs_->questions, QStringList{QStringLiteral("Przerwać transmisję?")});
  // The abort line comes before the open-failure line, and these two rows end the log.
  EXPECT_EQ(rows.mid(rows.size() - 2), (QStringList{QStringLiteral("Transmisja przerwana przez użytkownika"),
                                                    QStringLiteral("Błąd otwarcia połączenia")}));
  EXPECT_TRUE(rows.contains(QStringLiteral(
      "Sposób komunikacji: GPRS - oczekiwanie na nadajnik (serwer - APN publiczny)")));
  // After the abort the window is destroyed, the main window is enabled again and the cursor is
  // restored.
  EXPECT_EQ(TransmitWindow(), nullptr);
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(TransmitTest, RefusedOpenSkipsTheWait) {
  OpenWindow();
  RConnectionParams record{};  // port 0: the call-in library cannot listen
  QStringList rows;
  CaptureFinish(rows);
  EXPECT_FALSE(OpenDeviceConnection(kCallInProtocol, record, {}, false, window_.get()));
  // The open fails at once, so the log goes straight from opening to the failure, with no wait
  // rows and no abort question.
  EXPECT_EQ(rows.mid(rows.size() - 2), (QStringList{QStringLiteral("Otwieranie połączenia..."),
                                                    QStringLiteral("Błąd otwarcia połączenia")}));
  EXPECT_TRUE(dialogs_->questions.isEmpty());
}

TEST_F(TransmitTest, EscDuringASequenceStopsItBeforeTheNextSession) {
  // The second version read (the clock command's check) answers slowly.
  SimProcess sim(Sim({"--fault", "GetVer#2:delay=600"}));
  OpenWindow();
  ASSERT_TRUE(OpenClient(sim));
  dialogs_->answers.assign({Answer::Yes});
  QStringList rows;
  InTools([&](TModTransmitForm& form) {
    // The key press is queued with the form as context before Click, because Click only returns
    // once the command ends.
    QTimer::singleShot(150, &form, [&form] { QTest::keyClick(&form, Qt::Key_Escape); });
    Click(form, "bbGetTime");
    rows = Rows(form);
    // An aborted tools command leaves the window open.
    EXPECT_TRUE(form.isVisible());
  });
  EXPECT_EQ(dialogs_->questions, QStringList{QStringLiteral("Przerwać transmisję?")});
  EXPECT_EQ(rows.mid(rows.size() - 2), (QStringList{QStringLiteral("Odczyt wersji - OK"),
                                                    QStringLiteral("Transmisja przerwana przez użytkownika")}));
  // The simulator's request log proves the clock read itself was never sent.
  for (const std::string& line : sim.lines()) EXPECT_EQ(line.find("GetTime"), std::string::npos) << line;
}

TEST_F(TransmitTest, WrongAccessCodeWaitsLongerEachTimeUntilASuccess) {
  SimProcess sim;
  // The starting code is refused by the simulator. code_ is read through the callback each time,
  // so changing it between clicks changes the code that is sent.
  code_ = "0000";
  OpenWindow();
  ASSERT_TRUE(OpenClient(sim));
  QStringList rows;
  InTools([&](TModTransmitForm& form) {
    // Three refused reads add three "wrong access code" rows to the log, counted below.
    for (int i = 0; i < 3; ++i) Click(form, "bbGetTime");
    rows = Rows(form);
    code_ = "7C3A";
    Click(form, "bbGetTime");
    code_ = "1111";
    Click(form, "bbGetTime");
  });
  // Waits of 2, 4 and 8 follow the three refusals, the accepted fourth click adds none, and the
  // next refusal starts again at 2. The wait doubles per refusal and starts over after a success.
  EXPECT_EQ(slept_, (std::vector<int>{2, 4, 8, 2}));
  EXPECT_EQ(rows.back(), QStringLiteral("Odczyt czasu - Błąd: Błędny kod dostępu"));
  EXPECT_EQ(rows.filter(QStringLiteral("Błędny kod dostępu")).size(), 3);
}

TEST_F(TransmitTest, ClockReadShowsTheDeviceTime) {
  // The clock argument is year, month, day, hour, minute and second in two digits each, so
  // 240229235959 is read back as 2024-02-29, 23:59:59. Stopping the clock keeps the seconds from
  // moving on.
  SimProcess sim(Sim({"--clock", "240229235959", "--clock-stopped"}));
  OpenWindow();
  ASSERT_TRUE(OpenClient(sim));
  InTools([&](TModTransmitForm& form) {
    Click(form, "bbGetTime");
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("edCzas"))->text(), QStringLiteral("2024-02-29, 23:59:59"));
    EXPECT_EQ(form.findChild<QDateEdit*>(QStringLiteral("edDate"))->date(), QDate(2024, 2, 29));
    EXPECT_EQ(form.findChild<QSpinBox*>(QStringLiteral("edHour"))->value(), 23);
    EXPECT_EQ(form.findChild<QSpinBox*>(QStringLiteral("edSecond"))->value(), 59);
    EXPECT_EQ(Rows(form).back(), QStringLiteral("Odczyt czasu - OK."));
  });
  // A successful read shows no message box.
  EXPECT_TRUE(dialogs_->messages.empty());
}

// While a tools command talks to the device, a click on another command or
// a close request from the title bar waits: the clock read ends, the window
// stays in tools mode, and everything is offered again afterwards.
TEST_F(TransmitTest, ACommandUnderWayKeepsTheWindowAndTheOtherCommandsWaiting) {
  // The 300 ms delay on GetTime keeps the command running long enough for the checks in the row
  // handler.
  SimProcess sim(Sim({"--clock", "240229235959", "--clock-stopped", "--fault", "GetTime:delay=300"}));
  OpenWindow();
  ASSERT_TRUE(OpenClient(sim));
  InTools([&](TModTransmitForm& form) {
    auto* log = form.findChild<QTableView*>(QStringLiteral("RxDBGrid1"))->model();
    bool waited = false;
    bool stayed = false;
    // The first log row written during the read runs this handler while the command is still under
    // way. Later rows are ignored through waited.
    auto onFirstRow = QObject::connect(log, &QAbstractItemModel::rowsInserted, [&] {
      if (waited) return;
      waited = !form.findChild<QWidget*>(QStringLiteral("bbGetVer"))->isEnabled() &&
               !form.findChild<QWidget*>(QStringLiteral("bbGetEventCnt"))->isEnabled() &&
               !form.findChild<QWidget*>(QStringLiteral("bbClose"))->isEnabled();
      // A close request during the command must be refused, and stayed records that the window is
      // still shown.
      form.close();
      stayed = form.isVisible();
    });
    Click(form, "bbGetTime");
    // Disconnected so later log rows from other commands cannot call close on the form.
    QObject::disconnect(onFirstRow);
    EXPECT_TRUE(waited);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("edCzas"))->text(), QStringLiteral("2024-02-29, 23:59:59"));
    // Once the read ends, every command button and Close are enabled again.
    for (const char* name : {"bbGetVer", "bbGetTime", "bbGetEventCnt", "bbGetEvents", "bbClose"}) {
      EXPECT_TRUE(form.findChild<QWidget*>(QString::fromLatin1(name))->isEnabled()) << name;
    }
  });
  EXPECT_TRUE(window_->isEnabled());
}

TEST_F(TransmitTest, ClockNamingThirtiethOfFebruaryIsRefusedWithTheDateMessage) {
  // 240230120000 names 30 February, which the window refuses instead of showing it.
  SimProcess sim(Sim({"--clock", "240230120000", "--clock-stopped"}));
  OpenWindow();
  ASSERT_TRUE(OpenClient(sim));
  InTools([&](TModTransmitForm& form) {
    auto* hour = form.findChild<QSpinBox*>(QStringLiteral("edHour"));
    const int hourBefore = hour->value();
    Click(form, "bbGetTime");
    // The refused time is not shown, and the spin boxes keep their earlier values.
    EXPECT_TRUE(form.findChild<QLineEdit*>(QStringLiteral("edCzas"))->text().isEmpty());
    EXPECT_EQ(hour->value(), hourBefore);
  });
  // The refusal is the only message box, captioned as an error and shown without the busy cursor.
  ASSERT_EQ(dialogs_->messages.size(), 1u);
  EXPECT_EQ(dialogs_->messages[0].text, QStringLiteral("Niewłaściwe dane w polu daty i czasu!"));
  EXPECT_EQ(dialogs_->messages[0].caption, QStringLiteral("Błąd"));
  EXPECT_FALSE(dialogs_->messages[0].busyCursor);
}

TEST_F(TransmitTest, SettingTheClockSendsTheComputersTimeTaggedWithYearAndMonth) {
  // The device starts at 2010-01-01 with its clock stopped, so a later read can only match the
  // computer's year if the sync took effect.
  SimProcess sim(Sim({"--clock", "100101000000", "--clock-stopped"}));
  OpenWindow();
  ASSERT_TRUE(OpenClient(sim));
  InTools([&](TModTransmitForm& form) {
    // The time is formatted just before the click. Its first four characters are two digits of
    // year and two of month, for example "2503", and they tag the log line.
    const std::string sent = FormatTimeText(LocalNow());
    Click(form, "bbSynchronize");
    const QString tag = QString::fromStdString(sent.substr(0, 4));
    EXPECT_EQ(Rows(form).back(), QStringLiteral("Ustawienie czasu (") + tag + QStringLiteral(") - OK."));
    // With tag "2503" the shown time must start "2025-03". This assumes the month does not change
    // between the format and the click.
    EXPECT_TRUE(form.findChild<QLineEdit*>(QStringLiteral("edCzas"))->text().startsWith(
        QStringLiteral("20") + tag.left(2) + u'-' + tag.mid(2)));
    // The device now tells the computer's time.
    Click(form, "bbGetTime");
    // Only the year is compared after the read, which keeps the check from failing if the month
    // has changed.
    EXPECT_TRUE(form.findChild<QLineEdit*>(QStringLiteral("edCzas"))->text().startsWith(
        QStringLiteral("20") + tag.left(2)));
  });
}

TEST_F(TransmitTest, EventCountReadsTheHexCount) {
  // edEventCnt must show the same digits that were passed to the simulator.
  SimProcess sim(Sim({"--events", "500"}));
  OpenWindow();
  ASSERT_TRUE(OpenClient(sim));
  InTools([&](TModTransmitForm& form) {
    Click(form, "bbGetEventCnt");
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("edEventCnt"))->text(), QStringLiteral("500"));
    EXPECT_EQ(Rows(form).back(), QStringLiteral("Odczyt liczby zdarzeń - OK."));
  });
}

TEST_F(TransmitTest, DroppedLinkIsLoggedWithItsTextAndTheWindowStaysOpen) {
  // The simulator drops the link when GetTime arrives.
  SimProcess sim(Sim({"--fault", "GetTime:close"}));
  OpenWindow();
  ASSERT_TRUE(OpenClient(sim));
  InTools([&](TModTransmitForm& form) {
    Click(form, "bbGetTime");
    // The link error is written into the log line of the command, and no message box is shown.
    EXPECT_EQ(Rows(form).back(), QStringLiteral("Odczyt czasu - Błąd: Niespodziewane zakończenie połaczenia"));
    EXPECT_TRUE(form.isVisible());
    // The next command finds the link gone, and says so in the log.
    Click(form, "bbGetTime");
    // The next click fails already at the version check that comes before the clock command.
    EXPECT_EQ(Rows(form).back(), QStringLiteral("Odczyt wersji - Niespodziewane zakończenie połaczenia"));
  });
  EXPECT_TRUE(dialogs_->messages.empty());
}

TEST_F(TransmitTest, FailedSessionInASequenceKeepsTheWindowOpenForTheLog) {
  SimProcess sim(Sim({"--fault", "GetTime:close"}));
  OpenWindow();
  ASSERT_TRUE(OpenClient(sim));
  TModTransmitForm* form = TransmitWindow();
  std::string time;
  {
    // SequenceGuard keeps the main window disabled while it is alive. Inside it, a failed session
    // must not close or hide the window.
    SequenceGuard busy(window_.get());
    EXPECT_FALSE(ReadClock(form->Session(), time));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(window_->isEnabled());
  }
  QStringList rows;
  CaptureFinish(rows);
  // Finish writes out the log, and the main window must be enabled afterwards.
  form->Finish();
  ASSERT_FALSE(rows.isEmpty());
  EXPECT_EQ(rows.back(), QStringLiteral("Odczyt czasu - Błąd: Niespodziewane zakończenie połaczenia"));
  EXPECT_TRUE(window_->isEnabled());
}

TEST_F(TransmitTest, ToolsModeShowsTheCommandsAndTheSettingsAndKeepsTheEventCount) {
  SimProcess sim;
  // Stored event count of 40 must show up in edEvCount and be written back on close.
  Settings().WriteInteger("Port", "Events", 40);
  Settings().WriteInteger("Port", "Flags", 1);
  OpenWindow();
  ASSERT_TRUE(OpenClient(sim));
  TModTransmitForm* form = TransmitWindow();
  // In the hidden post-connect window these groups are not shown. isVisibleTo checks each widget's
  // own visibility, regardless of the hidden form.
  for (const char* name : {"gbTime", "gbEvents", "bbClose", "bbGetVer"}) {
    EXPECT_FALSE(form->findChild<QWidget*>(QString::fromLatin1(name))->isVisibleTo(form)) << name;
  }
  InTools([&](TModTransmitForm& f) {
    EXPECT_TRUE(f.IsToolsMode());
    for (const char* name : {"gbTime", "gbEvents", "bbClose", "bbGetVer", "gbVersion"}) {
      EXPECT_TRUE(f.findChild<QWidget*>(QString::fromLatin1(name))->isVisible()) << name;
    }
    // Status and the cbUseTF option stay hidden in tools mode.
    EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("gbGetStatus"))->isVisible());
    EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("cbUseTF"))->isVisibleTo(&f));
    auto* pages = f.findChild<QTabWidget*>(QStringLiteral("pcCfg"));
    EXPECT_TRUE(pages->isTabVisible(2));
    EXPECT_EQ(f.findChild<QSpinBox*>(QStringLiteral("edPort"))->value(), 7);
    EXPECT_EQ(f.findChild<QSpinBox*>(QStringLiteral("edTimeout"))->value(), 3);
    EXPECT_EQ(f.findChild<RadioGroup*>(QStringLiteral("rgProtocol"))->ItemIndex(), 1);
    auto* events = f.findChild<QSpinBox*>(QStringLiteral("edEvCount"));
    EXPECT_EQ(events->value(), 40);
    // 2000 is the largest event count edEvCount accepts.
    EXPECT_EQ(events->maximum(), 2000);
    // A network library reads only the last events.
    EXPECT_FALSE(f.findChild<RadioGroup*>(QStringLiteral("rgEvCount"))->isEnabled());
    Click(f, "bbGetVer");
    EXPECT_EQ(Rows(f).back(), QStringLiteral("<KT-512VM 1.0210>"));
    events->setValue(25);
    // Close leaves tools mode and stores edEvCount in settings. The connection stays open, as the
    // checks after InTools show.
    Click(f, "bbClose");
    // The log stays for the next time the window is opened.
    ASSERT_FALSE(Rows(f).isEmpty());
    EXPECT_EQ(Rows(f).back(), QStringLiteral("<KT-512VM 1.0210>"));
  });
  EXPECT_EQ(Settings().ReadInteger("Port", "Events", 0), 25);
  EXPECT_TRUE(IsConnected());
}

// Whether the items of a radio group stand side by side in one row.
bool OneRow(RadioGroup& group) {
  // Each button must share the top edge of the one before it and start to the right of its right
  // edge. A group with zero or one button counts as one row, because the loop never runs.
  for (int i = 1; i < group.count(); ++i) {
    const QRect left = group.Button(i - 1)->geometry();
    const QRect right = group.Button(i)->geometry();
    if (right.top() != left.top() || right.left() <= left.right()) return false;
  }
  return true;
}

TEST_F(TransmitTest, ToolsModeNamesTheRealMenuAndLaysTheChoicesOutInColumns) {
  SimProcess sim;
  OpenWindow();
  ASSERT_TRUE(OpenClient(sim));
  InTools([&](TModTransmitForm& f) {
    // "Ostatnie"/"Wszystkie" and UDP/TCP stand side by side.
    auto* events = f.findChild<RadioGroup*>(QStringLiteral("rgEvCount"));
    EXPECT_TRUE(OneRow(*events));
    auto* pages = f.findChild<QTabWidget*>(QStringLiteral("pcCfg"));
    // The network page is shown and events are processed so that rgProtocol gets its real layout
    // before its geometry is checked.
    pages->setCurrentWidget(f.findChild<QWidget*>(QStringLiteral("tsNet")));
    QApplication::processEvents();
    EXPECT_TRUE(OneRow(*f.findChild<RadioGroup*>(QStringLiteral("rgProtocol"))));
    // The hint on both settings pages names a menu and a command of the
    // main window that opens this window.
    int hints = 0;
    for (QLabel* label : f.findChildren<QLabel*>()) {
      const QString text = label->text();
      if (!text.startsWith(QStringLiteral("Edycja parametrów"))) continue;
      ++hints;
      // A hint holds two quoted names, so splitting at quotes gives five parts: part 1 is the menu
      // title and part 3 the command.
      const QStringList quoted = text.split(u'"');
      ASSERT_EQ(quoted.size(), 5) << text.toStdString();
      QMenu* menu = nullptr;
      for (QMenu* m : window_->findChildren<QMenu*>()) {
        // If several menus share the title, the last one found is used.
        if (m->title() == quoted[1]) menu = m;
      }
      ASSERT_NE(menu, nullptr) << quoted[1].toStdString();
      QStringList commands;
      for (QAction* action : menu->actions()) commands << action->text();
      EXPECT_TRUE(commands.contains(quoted[3])) << commands.join(u'|').toStdString();
    }
    // Exactly two labels start with the hint text, one for each settings page.
    EXPECT_EQ(hints, 2);
  });
}

TEST_F(TransmitTest, TheLogShowsWholeRowsAndOpensAtItsNewestRow) {
  SimProcess sim;
  OpenWindow();
  ASSERT_TRUE(OpenClient(sim));
  TModTransmitForm* form = TransmitWindow();
  // Rows as long as the log takes, with Polish letters, and more rows than
  // the grid shows at once.
  const QString longest = QStringLiteral("Numer portu w nadajniku, na który będą wysyłane pakiety z komputera: ") +
                          QStringLiteral("65535 ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż");
  // 62 rows are added in total, more than the grid shows at once, so it has to scroll.
  for (int i = 0; i < 60; ++i) form->Session().AddLogLine(QStringLiteral("Wiersz %1").arg(i).toStdString(), true);
  form->Session().AddLogLine(longest.toStdString(), true);
  form->Session().AddLogLine("Ostatni wiersz", true);
  // Hidden first so that InTools opens it again, and the scroll position on opening can be
  // checked.
  form->hide();
  InTools([&](TModTransmitForm& f) {
    auto* grid = f.findChild<QTableView*>(QStringLiteral("RxDBGrid1"));
    const int rows = grid->model()->rowCount();
    ASSERT_EQ(grid->model()->index(rows - 1, 0).data().toString(), QStringLiteral("Ostatni wiersz"));
    // Opened at the newest row.
    const QRect last = grid->visualRect(grid->model()->index(rows - 1, 0));
    // Only the top-left corner of the last row has to be inside the viewport.
    EXPECT_TRUE(grid->viewport()->rect().contains(last.topLeft())) << last.top();
    EXPECT_GT(grid->verticalScrollBar()->value(), 0);
    // No row is cut: the column holds the longest, and the rest is reached
    // by scrolling sideways.
    const QString shownLongest = grid->model()->index(rows - 2, 0).data().toString();
    // Only the first 60 characters are compared, so the test does not depend on how the rest of
    // the row is stored.
    EXPECT_TRUE(longest.startsWith(shownLongest.left(60)));
    // The column is at least as wide as the longest row's text, and the horizontal scroll bar
    // reaches what lies beyond the viewport.
    EXPECT_GE(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(shownLongest));
    EXPECT_GT(grid->horizontalScrollBar()->maximum(), 0);
  });
}

TEST_F(TransmitTest, ProgressShowsPacketsOfTotalUntilACommandHidesIt) {
  SimProcess sim;
  OpenWindow();
  ASSERT_TRUE(OpenClient(sim));
  TModTransmitForm* form = TransmitWindow();
  auto* panel = form->findChild<QWidget*>(QStringLiteral("paProgress"));
  EXPECT_FALSE(panel->isVisibleTo(form));
  int counter = 0;
  // Each call adds 1 to counter, so two calls against a total of 129 give counter 2, the label
  // "2/129" and the bar at 2.
  form->Session().AdvanceProgress(counter, 1, 129);
  form->Session().AdvanceProgress(counter, 1, 129);
  EXPECT_EQ(counter, 2);
  EXPECT_TRUE(panel->isVisibleTo(form));
  EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("laPacket"))->text(), QStringLiteral("2/129"));
  EXPECT_EQ(form->findChild<QProgressBar*>(QStringLiteral("ProgressBar"))->value(), 2);
  InTools([&](TModTransmitForm& f) {
    Click(f, "bbGetVer");
    // Any tools command hides the progress panel again.
    EXPECT_FALSE(panel->isVisible());
  });
}

TEST_F(TransmitTest, MainWindowDoesNotCloseWhileALibraryIsBeingLoaded) {
  OpenWindow();
  {
    // While the flag is alive, a close request on the main window is ignored without asking the
    // user anything.
    LoadingFlag loading;
    window_->close();
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(dialogs_->questions.isEmpty());
  }
}

}  // namespace
}  // namespace tarvek::testing
