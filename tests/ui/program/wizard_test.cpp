// The connection wizard driven as a person drives it, over the program's
// own libraries (one local, a network client and the call-in server):
// which pages come, what they show, what is written and handed back.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "comm/library_list.h"
#include "program_fixture.h"
#include "ui/editor/widgets/ip_address_edit.h"
#include "ui/editor/widgets/radio_group.h"
#include "ui/transmit/conn_wizard_form.h"
#include "ui/transmit/device_commands.h"

namespace tarvek::testing {
namespace {

using Page = TConnWizardForm::Page;

// Each test starts on a shown wizard over the fixture's three libraries. The settings hold a 10 s
// timeout, and the wizard is prepared with code "7C3A", protocol 0 and a record holding ports
// 3001/4001 and the editor flag.
class WizardTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The timeout is written before the wizard is built. This is why later summaries show
    // "Timeout: 10s" and the record carries 10 in its timeout bits.
    Settings().WriteInteger("Port", "Timeout", 10);
    OpenWindow();
    // Later steps pick kinds and libraries by index, and those indexes hold only with exactly
    // these three libraries.
    ASSERT_EQ(ProtocolLibraries().size(), 3u);
    RConnectionParams record{};
    record.RemotePort = 3001;
    record.LocalPort = 4001;
    record.Flags = TARVEK_CONNFLAG_EDITOR;
    wizard_ = std::make_unique<TConnWizardForm>(ProtocolLibraries(), Settings());
    wizard_->Prepare(QStringLiteral("7C3A"), 0, record);
    wizard_->show();
    // Lets the show and the initial focus take effect before the first check reads them.
    QApplication::processEvents();
  }
  void TearDown() override {
    // The wizard goes before the base fixture tears the program down.
    wizard_.reset();
    ProgramTest::TearDown();
  }

  template <typename T>
  T* Child(const char* name) const {
    // A missing child fails the running test with its object name and is returned as null.
    auto* child = wizard_->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  void Press(const char* button) { QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton); }
  // A click on the item's circle, where a person clicks.
  void Choose(const char* group, int index) {
    QRadioButton* item = Child<RadioGroup>(group)->Button(index);
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
  }
  QStringList Summary() const {
    // Split into lines so a whole summary compares as a list, one entry per line.
    return Child<QPlainTextEdit>("meSummary")->toPlainText().split(u'\n');
  }
  // isHidden reads the panel's own hidden flag, so the answer does not depend on whether the page
  // or window around it is on screen.
  bool Shown(const char* panel) const { return !Child<QWidget>(panel)->isHidden(); }
  // A picture of the page for the screenshot folder, when one is asked for.
  void Shot(const QString& name) const {
    const QString dir = qEnvironmentVariable("TARVEK_SHOTS_DIR");
    QApplication::processEvents();
    // Without TARVEK_SHOTS_DIR nothing is written. Events are processed first so the grab shows
    // the settled page.
    if (!dir.isEmpty()) wizard_->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
  }

  std::unique_ptr<TConnWizardForm> wizard_;
};

// A local link passes three pages: wpKod, wpPort, wpFinish. The library page is never visited.
TEST_F(WizardTest, ALocalLinkGoesFromTheCodeStraightToThePortAndTheSummary) {
  EXPECT_EQ(wizard_->CurrentPage(), Page::wpKod);
  EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>("edKodDostepu"));
  EXPECT_EQ(wizard_->windowTitle(), QStringLiteral("Konfiguracja połączenia"));
  // The code is typed over, in upper case.
  Child<QLineEdit>("edKodDostepu")->setCursorPosition(0);
  QTest::keyClicks(Child<QLineEdit>("edKodDostepu"), QStringLiteral("ab"));
  EXPECT_EQ(wizard_->AccessCode(), QStringLiteral("AB3A"));
  Shot(QStringLiteral("wizard-1-wpKod"));
  QTest::keyClick(wizard_.get(), Qt::Key_Return);  // Next is the default button

  EXPECT_EQ(wizard_->CurrentPage(), Page::wpPort);
  EXPECT_FALSE(wizard_->IsPageEnabled(Page::wpProto));
  auto* port = Child<QSpinBox>("edPort");
  EXPECT_EQ(QApplication::focusWidget(), port);
  port->selectAll();
  QTest::keyClicks(port, QStringLiteral("3"));
  // The record's local port takes the serial port number as it is typed, before the page is left.
  EXPECT_EQ(wizard_->Record().LocalPort, 3u);
  EXPECT_TRUE(Child<QLabel>("laPortDevice")->text().startsWith(QStringLiteral("Urządzenie: ")));
  Shot(QStringLiteral("wizard-3-wpPort"));
  Press("bbNext");

  EXPECT_EQ(wizard_->CurrentPage(), Page::wpFinish);
  // On the last page only Finish and Cancel are left to press.
  EXPECT_FALSE(Child<QPushButton>("bbNext")->isVisible());
  EXPECT_FALSE(Child<QPushButton>("bbBack")->isVisible());
  EXPECT_EQ(Child<QPushButton>("bbFinish")->text(), QStringLiteral("Połącz z nadajnikiem"));
  EXPECT_EQ(Summary(), (QStringList{QStringLiteral("Parametry połączenia:"), QStringLiteral(" "),
                                    QStringLiteral("Kod dostępu: AB3A"),
                                    QStringLiteral("Rodzaj połączenia: Połączenie lokalne (RS)"),
                                    QStringLiteral("Sposób komunikacji: Port szeregowy RS-232"),
                                    QStringLiteral("Numer portu szeregowego: 3")}));
  // Leaving the port page stores the port and Network=0 (local) in the settings.
  EXPECT_EQ(Settings().ReadInteger("Port", "Port", 0), 3);
  EXPECT_EQ(Settings().ReadInteger("Port", "Network", -1), 0);
  Shot(QStringLiteral("wizard-6-wpFinish-local"));
  Press("bbFinish");
  EXPECT_EQ(wizard_->result(), QDialog::Accepted);
  EXPECT_EQ(wizard_->ChosenProtocol(), kSerialProtocol);
}

TEST_F(WizardTest, TheCallInServerOffersBothTransportsAndAsksOnlyForTheComputersPort) {
  // Index 1 of the kind group is the network kind. It enables the library page, which lists only
  // the two network libraries.
  Choose("rgProtType", 1);
  Press("bbNext");
  EXPECT_EQ(wizard_->CurrentPage(), Page::wpProto);
  auto* libraries = Child<RadioGroup>("rgProto");
  ASSERT_EQ(libraries->count(), 2);
  EXPECT_EQ(libraries->ItemText(0),
            QStringLiteral("GPRS - połączenie z nadajnikiem (klient - APN prywatny)"));
  EXPECT_EQ(libraries->ItemText(1),
            QStringLiteral("GPRS - oczekiwanie na nadajnik (serwer - APN publiczny)"));
  QApplication::processEvents();
  EXPECT_TRUE(libraries->Button(1)->isVisible());
  // The group must be taller than its two buttons together, so neither item is squeezed out of
  // view.
  EXPECT_GT(libraries->height(), 2 * libraries->Button(1)->height());
  Shot(QStringLiteral("wizard-2-wpProto"));
  Choose("rgProto", 1);
  Press("bbNext");

  EXPECT_EQ(wizard_->CurrentPage(), Page::wpTCPUDP);
  Shot(QStringLiteral("wizard-4-wpTCPUDP"));
  // Index 1 of the transport group is TCP, as the summary and the TCP=1 setting below show.
  Choose("rgIPProto", 1);
  Press("bbNext");

  EXPECT_EQ(wizard_->CurrentPage(), Page::wpIPParams);
  // Layout "S" is the call-in server's: the computer's port and the timeout, no transmitter
  // address or port.
  EXPECT_EQ(wizard_->LayoutLetter(), QStringLiteral("S"));
  EXPECT_FALSE(Shown("paRIP"));
  EXPECT_FALSE(Shown("paRPort"));
  EXPECT_TRUE(Shown("paLPort"));
  EXPECT_TRUE(Shown("paTimeout"));
  EXPECT_EQ(Child<QSpinBox>("edLPort")->value(), 4001);
  Shot(QStringLiteral("wizard-5-wpIPParams-S"));
  Press("bbNext");

  EXPECT_EQ(wizard_->CurrentPage(), Page::wpFinish);
  EXPECT_EQ(Child<QPushButton>("bbFinish")->text(), QStringLiteral("Rozpocznij oczekiwanie na transmisję"));
  EXPECT_EQ(Summary(),
            (QStringList{QStringLiteral("Parametry połączenia:"), QStringLiteral(" "),
                         QStringLiteral("Kod dostępu: 7C3A"),
                         QStringLiteral("Rodzaj połączenia: Połączenie zdalne (Sieć)"),
                         QStringLiteral("Sposób komunikacji: GPRS - oczekiwanie na nadajnik (serwer - APN publiczny)"),
                         QStringLiteral("Użyj protokołu TCP"),
                         QStringLiteral("Numer portu w komputerze, na którym będą odbierane pakiety z nadajnika: 4001"),
                         QStringLiteral("Timeout: 10s")}));
  Shot(QStringLiteral("wizard-6-wpFinish-callin"));
  const RConnectionParams& record = wizard_->Record();
  // The record holds the editor flag it was prepared with, the TCP bit, and the 10 s timeout from
  // the settings shifted into its field.
  EXPECT_EQ(record.Flags, TARVEK_CONNFLAG_EDITOR | TARVEK_CONNFLAG_TCP | (10u << TARVEK_CONNFLAG_TIMEOUT_SHIFT));
  EXPECT_EQ(record.LocalPort, 4001u);
  EXPECT_EQ(Settings().ReadInteger("Port", "TCP", -1), 1);
  EXPECT_EQ(Settings().ReadInteger("Port", "Network", -1), 1);
  EXPECT_EQ(wizard_->ChosenProtocol(), kCallInProtocol);

  // Back skips the disabled pages too.
  Press("bbCancel");
  // Cancel on the last page still rejects the dialog, although the record and settings were
  // already filled in.
  EXPECT_EQ(wizard_->result(), QDialog::Rejected);
}

TEST_F(WizardTest, TheClientIsReachedOverUdpWithoutTheTransportPage) {
  Choose("rgProtType", 1);
  Press("bbNext");
  Choose("rgProto", 0);
  Press("bbNext");
  // For the client, Next from the library page skips the disabled transport page. Layout "U" shows
  // all four panels.
  EXPECT_EQ(wizard_->CurrentPage(), Page::wpIPParams);
  EXPECT_FALSE(wizard_->IsPageEnabled(Page::wpTCPUDP));
  EXPECT_EQ(wizard_->LayoutLetter(), QStringLiteral("U"));
  for (const char* panel : {"paRIP", "paRPort", "paLPort", "paTimeout"}) EXPECT_TRUE(Shown(panel)) << panel;
  Shot(QStringLiteral("wizard-5-wpIPParams-U"));
  // The address is typed octet by octet.
  QLineEdit* first = Child<IpAddressEdit>("edRIP")->findChildren<QLineEdit*>().value(0);
  ASSERT_NE(first, nullptr);
  first->setFocus();
  for (QChar c : QStringLiteral("127.0.0.9")) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  Press("bbNext");
  EXPECT_EQ(Summary(),
            (QStringList{QStringLiteral("Parametry połączenia:"), QStringLiteral(" "),
                         QStringLiteral("Kod dostępu: 7C3A"),
                         QStringLiteral("Rodzaj połączenia: Połączenie zdalne (Sieć)"),
                         QStringLiteral("Sposób komunikacji: GPRS - połączenie z nadajnikiem (klient - APN prywatny)"),
                         QStringLiteral("Użyj protokołu UDP"), QStringLiteral("Adres IP nadajnika: 127.0.0.9"),
                         QStringLiteral("Numer portu w nadajniku, na który będą wysyłane pakiety z komputera: 3001"),
                         QStringLiteral("Numer portu w komputerze, na którym będą odbierane pakiety z nadajnika: 4001"),
                         QStringLiteral("Timeout: 10s")}));
  EXPECT_EQ(Child<QPushButton>("bbFinish")->text(), QStringLiteral("Połącz z nadajnikiem"));
  // The typed address reaches both the record and the RemoteIP setting.
  EXPECT_EQ(RecordAddress(wizard_->Record()), "127.0.0.9");
  EXPECT_EQ(Settings().ReadString("Port", "RemoteIP", ""), "127.0.0.9");
  // Going back to the start and on over the other transport leaves both bits.
  Press("bbBack");
  EXPECT_EQ(wizard_->CurrentPage(), Page::wpIPParams);
  // The second Back lands on the library page because the transport page stayed disabled on the
  // client path.
  Press("bbBack");
  EXPECT_EQ(wizard_->CurrentPage(), Page::wpProto);
  Choose("rgProto", 1);
  Press("bbNext");
  Choose("rgIPProto", 1);
  Press("bbNext");
  Press("bbNext");
  // The server run over TCP sets bit 0, and bit 1 from the earlier UDP client run is still set.
  EXPECT_EQ(wizard_->Record().Flags & 3u, 3u);
}

TEST_F(WizardTest, NetworkAtOnceWithTwoNetworkLibrariesOpensOnTheLibraryPage) {
  // Opening straight on the network side selects the network kind and, with two network libraries
  // to choose from, starts on the library page.
  wizard_->StartWithNetwork();
  EXPECT_EQ(wizard_->CurrentPage(), Page::wpProto);
  EXPECT_EQ(Child<RadioGroup>("rgProtType")->ItemIndex(), 1);
}

TEST_F(WizardTest, NoLibraryAtAllIsToldAndNothingChanges) {
  LibraryList saved = ProtocolLibraries();
  ProtocolLibraries().clear();
  QString code = QStringLiteral("1234");
  std::uint16_t protocol = 7;
  RConnectionParams record{};
  // With an empty library list the wizard refuses at once: one message, a false result, and the
  // protocol left at 7.
  EXPECT_FALSE(RunConnectionWizard(code, protocol, record, false));
  EXPECT_EQ(dialogs_->MessageTexts(), QStringList{QStringLiteral("Brak bibliotek obsługi transmisji!")});
  EXPECT_EQ(protocol, 7);
  // The library list is shared program state, so the fixture's list is put back for what follows.
  ProtocolLibraries() = saved;
}

// A network library with TCP bit 0 but neither UDP (bit 1) nor calling in
// (bit 3) is the only library: the wizard decides no transport for it.
class TcpBitOnlyWizardTest : public ProgramTest {
 protected:
  // The only library is the fixture's TCP-bit library. Each test writes its own TCP setting before
  // opening the window.
  void SetUp() override {
    ProgramTest::SetUp();
    UseOnlyFixtureLibraries({{"fixture_net40_tcp_bit", "siec.so"}});
    Settings().WriteInteger("Port", "Timeout", 10);
  }
  // Prepared like WizardTest's wizard, but the record's flags are left zero.
  std::unique_ptr<TConnWizardForm> Wizard() {
    RConnectionParams record{};
    record.RemotePort = 3001;
    record.LocalPort = 4001;
    auto wizard = std::make_unique<TConnWizardForm>(ProtocolLibraries(), Settings());
    wizard->Prepare(QStringLiteral("7C3A"), 0, record);
    wizard->show();
    QApplication::processEvents();
    return wizard;
  }
};

TEST_F(TcpBitOnlyWizardTest, KeepsTheTcpSettingAndAsksForTheTransmittersPortOnly) {
  // TCP=1 is stored before the window and wizard exist, so the wizard starts from it.
  Settings().WriteInteger("Port", "TCP", 1);
  OpenWindow();
  ASSERT_EQ(ProtocolLibraries().size(), 1u);
  auto wizard = Wizard();
  auto* next = wizard->findChild<QPushButton*>(QStringLiteral("bbNext"));
  // Only a network library: the kind is fixed, the library page skipped.
  EXPECT_FALSE(wizard->findChild<RadioGroup*>(QStringLiteral("rgProtType"))->isEnabled());
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(wizard->CurrentPage(), Page::wpIPParams);
  EXPECT_FALSE(wizard->IsPageEnabled(Page::wpTCPUDP));
  EXPECT_FALSE(wizard->IsPageEnabled(Page::wpProto));
  // Layout "T" asks only for the transmitter's port and the timeout.
  EXPECT_EQ(wizard->LayoutLetter(), QStringLiteral("T"));
  const auto shown = [&](const char* panel) {
    return !wizard->findChild<QWidget*>(QString::fromLatin1(panel))->isHidden();
  };
  EXPECT_FALSE(shown("paRIP"));
  EXPECT_FALSE(shown("paLPort"));
  EXPECT_TRUE(shown("paRPort"));
  EXPECT_TRUE(shown("paTimeout"));
  QTest::mouseClick(next, Qt::LeftButton);

  EXPECT_EQ(wizard->CurrentPage(), Page::wpFinish);
  EXPECT_EQ(wizard->findChild<QPlainTextEdit*>(QStringLiteral("meSummary"))->toPlainText().split(u'\n'),
            (QStringList{QStringLiteral("Parametry połączenia:"), QStringLiteral(" "),
                         QStringLiteral("Kod dostępu: 7C3A"),
                         QStringLiteral("Rodzaj połączenia: Połączenie zdalne (Sieć)"),
                         QStringLiteral("Sposób komunikacji: Siec TCP (klient - APN prywatny)"),
                         QStringLiteral("Użyj protokołu TCP"),
                         QStringLiteral("Numer portu w nadajniku, na który będą wysyłane pakiety z komputera: 3001"),
                         QStringLiteral("Timeout: 10s")}));
  EXPECT_EQ(wizard->findChild<QPushButton*>(QStringLiteral("bbFinish"))->text(),
            QStringLiteral("Połącz z nadajnikiem"));
  // Only bit 0 (TCP) is set, and the TCP setting is left as it was.
  EXPECT_EQ(wizard->Record().Flags & 3u, 1u);
  EXPECT_EQ(Settings().ReadInteger("Port", "TCP", -1), 1);
}

TEST_F(TcpBitOnlyWizardTest, KeepsTheUdpSettingToo) {
  // With TCP=0 the same library gets layout "U" and bit 1 (UDP) instead.
  Settings().WriteInteger("Port", "TCP", 0);
  OpenWindow();
  auto wizard = Wizard();
  QTest::mouseClick(wizard->findChild<QPushButton*>(QStringLiteral("bbNext")), Qt::LeftButton);
  EXPECT_EQ(wizard->LayoutLetter(), QStringLiteral("U"));
  QTest::mouseClick(wizard->findChild<QPushButton*>(QStringLiteral("bbNext")), Qt::LeftButton);
  EXPECT_EQ(wizard->Record().Flags & 3u, 2u);
}

}  // namespace
}  // namespace tarvek::testing

namespace tarvek::testing {
namespace {

TEST_F(ProgramTest, TheMainWindowHoldsTheWizardHiddenAndEveryRunStartsAfresh) {
  OpenWindow();
  auto* commands = window_->findChild<DeviceCommands*>();
  ASSERT_NE(commands, nullptr);
  // One wizard object belongs to the device commands and is reused for every run.
  TConnWizardForm* wizard = &commands->Wizard();
  // Its fields are no fields of the configuration.
  EXPECT_EQ(window_->findChild<TConnWizardForm*>(), nullptr);
  EXPECT_FALSE(wizard->isVisible());
  // A run that went to the network and was cancelled...
  dialogs_->dialogActions.push_back([](QDialog& dialog) {
    auto& form = static_cast<TConnWizardForm&>(dialog);
    form.show();
    // Asking for the network at once (the true argument below) makes this run open on the library
    // page.
    EXPECT_EQ(form.CurrentPage(), TConnWizardForm::wpProto);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("bbCancel")), Qt::LeftButton);
    return form.result();
  });
  // Marks the configuration finished and refreshes the actions before the connect command is
  // triggered.
  window_->SetFinished(true);
  window_->UpdateActions();
  // The settings say local (0), unlike the network run just cancelled.
  Settings().WriteInteger("Port", "Network", 0);
  QString code = QStringLiteral("7C3A");
  std::uint16_t protocol = 0;
  RConnectionParams record{};
  EXPECT_FALSE(RunConnectionWizard(code, protocol, record, true, wizard));
  EXPECT_FALSE(wizard->isVisible());
  EXPECT_FALSE(IsConnected());
  // ...leaves the next one on the first page with the settings' kind.
  dialogs_->dialogActions.push_back([](QDialog& dialog) {
    auto& form = static_cast<TConnWizardForm&>(dialog);
    EXPECT_EQ(form.CurrentPage(), TConnWizardForm::wpKod);
    // The new run shows the settings' kind (index 0) on the code page, not the cancelled run's
    // network page.
    EXPECT_EQ(form.findChild<RadioGroup*>(QStringLiteral("rgProtType"))->ItemIndex(), 0);
    return int(QDialog::Rejected);
  });
  Trigger("acConnect");
  // An empty queue proves the second dialog was shown and handled.
  EXPECT_TRUE(dialogs_->dialogActions.empty());
}

}  // namespace
}  // namespace tarvek::testing

namespace tarvek::testing {
namespace {

// Waits for a window to become the active one, as the window system makes it.
bool BecomesActive(QWidget* window) {
  // Waits at most 100 rounds of 10 ms, about a second, for the window system to switch the active
  // window.
  for (int i = 0; i < 100 && QApplication::activeWindow() != window; ++i) {
    QApplication::processEvents();
    QTest::qWait(10);
  }
  return QApplication::activeWindow() == window;
}

TEST_F(ProgramTest, TheWizardBelongsToTheMainWindowAndGivesTheKeyboardBack) {
  OpenWindow();
  window_->activateWindow();
  ASSERT_TRUE(BecomesActive(window_.get()));
  dialogs_->dialogActions.push_back([this](QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(BecomesActive(&dialog));
    // The dialog's window is transient for the main window, so it stays above it and gives the
    // keyboard back when it closes.
    EXPECT_EQ(dialog.windowHandle()->transientParent(), window_->windowHandle());
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("bbCancel")), Qt::LeftButton);
    return dialog.result();
  });
  window_->SetFinished(true);
  window_->UpdateActions();
  Trigger("acConnect");
  EXPECT_TRUE(dialogs_->dialogActions.empty());
  // After Cancel the main window must become active again.
  EXPECT_TRUE(BecomesActive(window_.get()));
}

}  // namespace
}  // namespace tarvek::testing
