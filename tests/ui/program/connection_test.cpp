// Connecting from the main window: the wizard's repeat question, the local
// link with its watchdog, the access code change, and the command-line
// starts "/GET" and "/RCONNECT".
#include <QApplication>
#include <QListWidget>
#include <dlfcn.h>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>

#include "comm/library_list.h"
#include "comm/loaded_library.h"
#include "comm/operation_table.h"
#include "config/config_file.h"
#include "program_fixture.h"
#include "ui/editor/marker_frame.h"
#include "ui/editor/dev_code_form.h"
#include "ui/editor/widgets/radio_group.h"
#include "ui/transmit/conn_wizard_form.h"

namespace tarvek::testing {
namespace {

using test::SimConfig;
using test::SimProcess;

class LocalLinkTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    link_ = folder_.path().toStdString() + "/ttyKT";
    ::setenv(("TARVEK_SERIAL_DEVICE_" + std::to_string(kSimSerialPort)).c_str(), link_.c_str(), 1);
    ::setenv("TARVEK_SERIAL_TIMEOUT_MS", "1500", 1);
  }
  void TearDown() override {
    ProgramTest::TearDown();
    ::unsetenv(("TARVEK_SERIAL_DEVICE_" + std::to_string(kSimSerialPort)).c_str());
    ::unsetenv("TARVEK_SERIAL_TIMEOUT_MS");
  }
  SimConfig PtySim() {
    SimConfig config = ZeroMemorySim();
    config.tcp = false;
    config.pty_link = link_;
    return config;
  }
  // "Połącz lokalnie": the only local library is taken without asking.
  void ConnectLocally() {
    window_->UpdateActions();
    Trigger("acLocalConnect");
    ASSERT_TRUE(IsConnected());
  }
  // The window connected locally, its configuration saved in a file of its own.
  QString ConnectWithSavedFile() {
    OpenWindow();
    const QString file = DataPath(QStringLiteral("kod.tvk"));
    EXPECT_TRUE(window_->SaveConfigurationFile(file, true));
    window_->SetCurrentFile(file);
    ConnectLocally();
    return file;
  }
  // The code window answered: `type` works in its field, the caret at its
  // start, then OK.
  void AnswerCodeWindow(std::function<void(QLineEdit&)> type) {
    dialogs_->dialogActions.push_back([type](QDialog& dialog) {
      auto& form = static_cast<TDevCodeForm&>(dialog);
      EXPECT_EQ(form.windowTitle(), QStringLiteral("Zmiana kodu dostępu"));
      form.show();
      form.CodeField()->setFocus();
      form.CodeField()->setCursorPosition(0);
      type(*form.CodeField());
      return int(QDialog::Accepted);
    });
  }
  std::string link_;
};

TEST_F(LocalLinkTest, ALocalConnectionStartsTheWatchdogWhichNoticesTheLostTransmitter) {
  auto sim = std::make_unique<SimProcess>(PtySim());
  OpenWindow();
  ConnectLocally();
  QTimer* watchdog = window_->ConnectionTimer();
  EXPECT_TRUE(watchdog->isActive());
  EXPECT_EQ(watchdog->interval(), 5000);
  // While the transmitter answers, a tick changes nothing.
  watchdog->setInterval(50);
  watchdog->start();
  QTest::qWait(300);
  EXPECT_TRUE(IsConnected());
  EXPECT_TRUE(dialogs_->messages.empty());

  sim->stop();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs_->messages.empty(); }, 10000));
  EXPECT_EQ(dialogs_->MessageTexts(),
            QStringList{QStringLiteral("Połączenie z urządzeniem zostało zerwane.")});
  EXPECT_FALSE(IsConnected());
  EXPECT_FALSE(window_->IsConnected());
  EXPECT_FALSE(watchdog->isActive());
  EXPECT_TRUE(window_->Action(QStringLiteral("acConnect"))->isEnabled());
  EXPECT_FALSE(window_->Action(QStringLiteral("acDisconnect"))->isEnabled());
}

// What the load probe of a stand-in library saw, each time it was loaded.
struct LoadProbe {
  TFDevice* window = nullptr;  // the window the probe tries to close
  std::vector<bool> loadingFlag;
  std::vector<bool> stayedOpen;
};
LoadProbe* g_loadProbe = nullptr;

}  // namespace
}  // namespace tarvek::testing

// Called by the stand-in library's constructor, in the middle of its loading.
extern "C" __attribute__((visibility("default"))) void tarvek_test_library_load_probe() {
  using tarvek::testing::g_loadProbe;
  if (g_loadProbe == nullptr) return;
  g_loadProbe->loadingFlag.push_back(tarvek::IsLoadingLibrary());
  if (g_loadProbe->window != nullptr) {
    g_loadProbe->window->close();
    g_loadProbe->stayedOpen.push_back(g_loadProbe->window->isVisible());
  }
}

namespace tarvek::testing {
namespace {

// "Połącz lokalnie" (the direct local connection; on no menu, its tool
// button hidden) with two local libraries.
TEST_F(ProgramTest, TwoLocalLibrariesAreOfferedAndTheChosenOneLoadsWithTheFlagRaised) {
  UseOnlyFixtureLibraries({{"fixture_local20_probe", "a.so"}, {"fixture_no_session", "b.so"}});
  OpenWindow();
  ASSERT_EQ(ProtocolLibraries().size(), 2u);
  QStringList offered;
  dialogs_->dialogActions.push_back([&](QDialog& dialog) {
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("liProtocols"));
    for (int i = 0; i < list->count(); ++i) offered << list->item(i)->text();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("bbOK")), Qt::LeftButton);
    return dialog.result();
  });
  LoadProbe probe{window_.get()};
  g_loadProbe = &probe;
  window_->UpdateActions();
  Trigger("acLocalConnect");
  g_loadProbe = nullptr;

  EXPECT_EQ(offered, (QStringList{QStringLiteral("Lokalna (Fixture)"), QStringLiteral("Lokalna (Port P)")}));
  ASSERT_TRUE(IsConnected());
  EXPECT_EQ(TransmitWindow()->findChild<QLineEdit*>(QStringLiteral("edProtocol"))->text(),
            QStringLiteral("Lokalna (Port P)"));
  // Loaded once for the connection: the flag was up, and closing the window then was refused.
  EXPECT_EQ(probe.loadingFlag, std::vector<bool>{true});
  EXPECT_EQ(probe.stayedOpen, std::vector<bool>{true});
  EXPECT_TRUE(dialogs_->questions.isEmpty()) << dialogs_->questions.join(u'|').toStdString();
  EXPECT_FALSE(IsLoadingLibrary());
}

TEST_F(ProgramTest, TheWatchdogTakesAnotherDeviceOnTheLineForALostConnection) {
  UseOnlyFixtureLibraries({{"fixture_local20_o1", "port.so"}});
  OpenWindow();
  window_->UpdateActions();
  Trigger("acLocalConnect");
  ASSERT_TRUE(IsConnected());
  QTimer* watchdog = window_->ConnectionTimer();
  ASSERT_TRUE(watchdog->isActive());
  watchdog->setInterval(50);
  watchdog->start();
  QTest::qWait(200);
  EXPECT_TRUE(IsConnected());

  // The line now answers with another device's identifier.
  const std::string path = folder_.path().toStdString() + "/Program/Protocols/port.so";
  void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr);
  auto setId = reinterpret_cast<void (*)(std::uint32_t)>(::dlsym(library, "Fixture_SetDeviceId"));
  ASSERT_NE(setId, nullptr);
  setId(44);
  ::dlclose(library);

  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs_->messages.empty(); }, 5000));
  EXPECT_EQ(dialogs_->MessageTexts(), QStringList{QStringLiteral("Połączenie z urządzeniem zostało zerwane.")});
  EXPECT_FALSE(IsConnected());
  EXPECT_FALSE(window_->IsConnected());
  EXPECT_FALSE(watchdog->isActive());
}

TEST_F(ProgramTest, ANetworkConnectionHasNoWatchdog) {
  SimProcess sim;
  OpenWindow();
  window_->SetFinished(true);
  ASSERT_NO_FATAL_FAILURE(Connect(sim));
  EXPECT_FALSE(window_->ConnectionTimer()->isActive());
}

TEST_F(LocalLinkTest, TheAccessCodeChangeSendsTheNewCodeWithTheOldOneAndRewritesTheFile) {
  SimProcess sim(PtySim());
  const QString file = ConnectWithSavedFile();
  AnswerCodeWindow([](QLineEdit& field) { QTest::keyClicks(&field, QStringLiteral("b2d4")); });
  dialogs_->answers.assign({Answer::Yes, Answer::Yes, Answer::Yes});

  QTest::mouseClick(window_->Editor().ChangeAccessCodeButton(), Qt::LeftButton);

  EXPECT_TRUE(dialogs_->questions.contains(QStringLiteral("Zmienić kod dostępu?")));
  const auto sets = Of(sim, "Set");
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0], "161C+4 0");
  EXPECT_EQ(MemoryBytes().substr(0x161C, 4), "B2D4");
  EXPECT_EQ(window_->Editor().AccessCodeEdit()->text(), QStringLiteral("B2D4"));
  ValueList saved;
  ASSERT_TRUE(ReadConfigurationFile(file.toStdString(), saved).ok());
  EXPECT_EQ(saved.ReadText("CACode"), "B2D4");
  // The sessions after it use the new code.
  window_->SetFinished(true);
  const SaveQuestionSkipped noSaveQuestion;
  Trigger("acSendAll");
  EXPECT_EQ(Of(sim, "Set").size(), 1u + kChunks);
  EXPECT_EQ(Of(sim, "Set").back(), "1600+9 0");
}

// A character Windows-1250 lacks cannot be typed into the new code: the
// transmitter, the editor and the file get the same four characters.
TEST_F(LocalLinkTest, TheNewCodeTakesOnlyCharactersTheTransmitterStores) {
  SimProcess sim(PtySim());
  const QString file = ConnectWithSavedFile();
  AnswerCodeWindow([](QLineEdit& field) {
    // As a keyboard with these letters types them (QTest's own clicks take ASCII only).
    for (const QChar c : QStringLiteral("Я2D4€")) {
      QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    EXPECT_EQ(field.text(), QStringLiteral("2D4€"));
  });
  dialogs_->answers.assign({Answer::Yes});

  QTest::mouseClick(window_->Editor().ChangeAccessCodeButton(), Qt::LeftButton);

  EXPECT_EQ(MemoryBytes().substr(0x161C, 4), std::string("2D4\x80"));
  EXPECT_EQ(window_->Editor().AccessCodeEdit()->text(), QStringLiteral("2D4€"));
  ValueList saved;
  ASSERT_TRUE(ReadConfigurationFile(file.toStdString(), saved).ok());
  EXPECT_EQ(saved.ReadText("CACode"), "2D4\x80");
  // The next session opens with the code written.
  dialogs_->messages.clear();
  window_->SetFinished(true);
  {
    const SaveQuestionSkipped noSaveQuestion;
    Trigger("acSendAll");
  }
  EXPECT_EQ(Of(sim, "Set").back(), "1600+9 0");
}

// The link lost while the code dialog is open: the watchdog waits for the
// dialogs, and the change ends with a message instead of reaching for a
// transmission window that is gone.
TEST_F(LocalLinkTest, TheLinkLostDuringTheCodeDialogEndsTheChangeWithAMessage) {
  auto sim = std::make_unique<SimProcess>(PtySim());
  OpenWindow();
  ConnectLocally();
  QTimer* watchdog = window_->ConnectionTimer();
  watchdog->setInterval(50);
  watchdog->start();
  AnswerCodeWindow([&](QLineEdit& field) {
    QTest::keyClicks(&field, QStringLiteral("AB12"));
    sim->stop();
    QTest::qWait(2500);
  });
  dialogs_->answers.assign({Answer::Yes});

  QTest::mouseClick(window_->Editor().ChangeAccessCodeButton(), Qt::LeftButton);

  ASSERT_FALSE(dialogs_->messages.empty());
  const QString shown = dialogs_->MessageTexts().join(u'|');
  EXPECT_TRUE(shown.contains(QStringLiteral("Podczas zmiany kodu wystąpił błąd")) ||
              shown.contains(QStringLiteral("Połączenie z urządzeniem zostało zerwane.")))
      << shown.toStdString();
  EXPECT_NE(window_->Editor().AccessCodeEdit()->text(), QStringLiteral("AB12"));
}

TEST_F(ProgramTest, TheAccessCodeChangeNeedsALocalConnection) {
  SimProcess sim;
  OpenWindow();
  window_->SetFinished(true);
  ASSERT_NO_FATAL_FAILURE(Connect(sim));
  QTest::mouseClick(window_->Editor().ChangeAccessCodeButton(), Qt::LeftButton);
  EXPECT_EQ(dialogs_->MessageTexts(),
            QStringList{QStringLiteral("Zmiana kodu dostępu jest możliwa tylko przy aktywnym połączeniu lokalnym.")});
  EXPECT_TRUE(Of(sim, "Set").empty());
}

TEST_F(LocalLinkTest, GetOnTheCommandLineConnectsLocallyAndReadsTheDeviceIntoTheEditor) {
  SimProcess sim(SimConfig{.tcp = false, .pty_link = link_});
  StartupDecision decision;
  decision.action = StartAction::ReadDevice;
  OpenWindow(decision);
  EXPECT_TRUE(IsConnected());
  EXPECT_EQ(Of(sim, "Get").size(), static_cast<std::size_t>(kChunks));
  EXPECT_TRUE(window_->ConnectionTimer()->isActive());
  // The mandatory connection fields of the GPRS configuration read are
  // marked red, as when the same configuration is opened from a file.
  for (const char* name : {"shNazwaAPN1", "shRemoteIP1", "shLocalPort", "shPIN", "shKonto"}) {
    auto* marker = window_->findChild<MarkerFrame*>(QString::fromLatin1(name));
    ASSERT_NE(marker, nullptr) << name;
    EXPECT_TRUE(marker->IsMarked()) << name;
  }
  // A new simulator holds the factory configuration.
  ValueList read = Stored();
  ValueList factory;
  ASSERT_TRUE(window_->LoadConfiguration(nullptr));
  factory = Stored();
  EXPECT_EQ(read, factory);
  EXPECT_TRUE(dialogs_->messages.empty()) << dialogs_->MessageTexts().join(u'|').toStdString();
}

TEST_F(ProgramTest, RconnectOnTheCommandLineOpensTheWizardOnTheNetworkWithTheFactoryCode) {
  SimConfig config;
  config.tcp = false;
  config.udp = true;
  SimProcess sim(config);
  StartupDecision decision;
  decision.action = StartAction::RemoteConnect;
  std::vector<int> pages;
  QString code;
  dialogs_->dialogActions.push_back([&](QDialog& dialog) {
    auto& wizard = static_cast<TConnWizardForm&>(dialog);
    wizard.show();
    QApplication::processEvents();
    pages.push_back(wizard.CurrentPage());
    code = wizard.AccessCode();
    // The library page: the client is the first network library.
    auto* libraries = wizard.findChild<RadioGroup*>(QStringLiteral("rgProto"));
    QTest::mouseClick(libraries->Button(0), Qt::LeftButton, {}, QPoint(6, libraries->Button(0)->height() / 2));
    QTest::mouseClick(wizard.findChild<QPushButton*>(QStringLiteral("bbNext")), Qt::LeftButton);
    pages.push_back(wizard.CurrentPage());
    auto* port = wizard.findChild<QSpinBox*>(QStringLiteral("edRPort"));
    port->setFocus();
    port->selectAll();
    QTest::keyClicks(port, QString::number(sim.udp_port()));
    QTest::keyClick(&wizard, Qt::Key_Return);
    pages.push_back(wizard.CurrentPage());
    QTest::mouseClick(wizard.findChild<QPushButton*>(QStringLiteral("bbFinish")), Qt::LeftButton);
    return wizard.result();
  });

  OpenWindow(decision);

  EXPECT_EQ(pages, (std::vector<int>{TConnWizardForm::wpProto, TConnWizardForm::wpIPParams,
                                     TConnWizardForm::wpFinish}));
  EXPECT_EQ(code, QStringLiteral("7C3A"));
  EXPECT_TRUE(IsConnected());
  EXPECT_FALSE(window_->ConnectionTimer()->isActive());
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ProgramTest, AFailedWizardConnectionIsRepeatedWhileTheUserSaysYes) {
  SimConfig config;
  config.tcp = false;
  config.udp = true;
  SimProcess sim(config);
  OpenWindow();
  window_->SetFinished(true);
  Settings().WriteInteger("Port", "Timeout", 1);
  Settings().WriteInteger("Port", "Network", 1);
  auto finishWizard = [&](int port) {
    dialogs_->dialogActions.push_back([port](QDialog& dialog) {
      auto& wizard = static_cast<TConnWizardForm&>(dialog);
      wizard.show();
      auto* next = wizard.findChild<QPushButton*>(QStringLiteral("bbNext"));
      QTest::mouseClick(next, Qt::LeftButton);  // network kind
      QTest::mouseClick(next, Qt::LeftButton);  // the first network library
      auto* edPort = wizard.findChild<QSpinBox*>(QStringLiteral("edRPort"));
      edPort->setValue(port);
      QTest::mouseClick(next, Qt::LeftButton);
      QTest::mouseClick(wizard.findChild<QPushButton*>(QStringLiteral("bbFinish")), Qt::LeftButton);
      return wizard.result();
    });
  };
  // A port where nothing answers: two attempts, then the user gives up.
  finishWizard(test::free_udp_port());
  dialogs_->answers.assign({Answer::Yes, Answer::No});
  Trigger("acConnect");
  const QString again = QStringLiteral("Nawiązanie połączenia nie powiodło się.\nPowtórzyć próbę?");
  EXPECT_EQ(dialogs_->questions, (QStringList{again, again}));
  EXPECT_FALSE(IsConnected());
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  finishWizard(sim.udp_port());
  Trigger("acConnect");
  EXPECT_TRUE(IsConnected());
  EXPECT_TRUE(window_->Action(QStringLiteral("acGetAll"))->isEnabled());
  Trigger("acDisconnect");
  EXPECT_FALSE(IsConnected());
  EXPECT_FALSE(window_->Action(QStringLiteral("acGetAll"))->isEnabled());
}

}  // namespace
}  // namespace tarvek::testing

namespace tarvek::testing {
namespace {

// scripts/run --demo starts this script's simulator and points serial port 1
// at it; "Połącz lokalnie" with port 1 then reaches it.
TEST_F(ProgramTest, TheDemoSimulatorIsReachedOnSerialPortOne) {
  const QString dir = folder_.path() + QStringLiteral("/demo");
  auto script = [&](const QString& command) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARVEK_BIN_DIR"), QStringLiteral(TARVEK_BIN_DIR));
    env.insert(QStringLiteral("TARVEK_DEMO_PORT"), QStringLiteral("0"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TARVEK_SCRIPTS_DIR "/demo-sim"), {command, dir});
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  };
  const QStringList started = script(QStringLiteral("start"));
  ASSERT_FALSE(started.isEmpty());
  ASSERT_TRUE(started[0].startsWith(QStringLiteral("TARVEK_SERIAL_DEVICE_1=")));
  const QString device = started[0].section(u'=', 1);
  ::setenv("TARVEK_SERIAL_DEVICE_1", device.toLocal8Bit().constData(), 1);
  ::setenv("TARVEK_SERIAL_TIMEOUT_MS", "3000", 1);
  Settings().WriteInteger("Port", "Port", 1);
  OpenWindow();
  window_->UpdateActions();
  Trigger("acLocalConnect");
  EXPECT_TRUE(IsConnected());
  Trigger("acGetAll");
  EXPECT_TRUE(dialogs_->messages.empty()) << dialogs_->MessageTexts().join(u'|').toStdString();
  Trigger("acDisconnect");
  script(QStringLiteral("stop"));
  EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/demo-sim.pid")));
  ::unsetenv("TARVEK_SERIAL_DEVICE_1");
  ::unsetenv("TARVEK_SERIAL_TIMEOUT_MS");
}

}  // namespace
}  // namespace tarvek::testing
