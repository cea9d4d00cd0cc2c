// "Połącz lokalnie" to a serial port the user cannot have: the window says
// why in an error box and in the transmission log, and stays unconnected.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "program_fixture.h"
#include "ui/transmit/transmit_window.h"

namespace tarvek::testing {
namespace {

namespace fs = std::filesystem;

// Environment variables point the program's serial port kSimSerialPort at link_, its lock files at
// a folder inside the test directory, and its timeout at 1500 ms.
class SerialPortWindowTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    link_ = folder_.path().toStdString() + "/ttyKT";
    lockDir_ = folder_.path().toStdString() + "/lock";
    fs::create_directories(lockDir_);
    ::setenv(("TARVEK_SERIAL_DEVICE_" + std::to_string(kSimSerialPort)).c_str(), link_.c_str(), 1);
    ::setenv("TARVEK_SERIAL_LOCK_DIR", lockDir_.c_str(), 1);
    ::setenv("TARVEK_SERIAL_TIMEOUT_MS", "1500", 1);
  }
  void TearDown() override {
    // The variables are removed after the base TearDown, so they do not carry over into the next
    // test.
    ProgramTest::TearDown();
    ::unsetenv(("TARVEK_SERIAL_DEVICE_" + std::to_string(kSimSerialPort)).c_str());
    ::unsetenv("TARVEK_SERIAL_LOCK_DIR");
    ::unsetenv("TARVEK_SERIAL_TIMEOUT_MS");
  }
  // "Połącz lokalnie", and the transmission log it left.
  QStringList ConnectLocally() {
    QStringList log;
    // This callback runs while the transmission dialog is open: it copies that session's log, then
    // rejects the dialog to close it.
    dialogs_->dialogActions.push_back([&log](QDialog&) {
      for (const std::string& row : TransmitWindow()->Session().Log()) log << QString::fromStdString(row);
      return int(QDialog::Rejected);
    });
    // Refreshes the actions' enabled state before acLocalConnect is triggered.
    window_->UpdateActions();
    Trigger("acLocalConnect");
    return log;
  }
  std::string link_;
  std::string lockDir_;
};

TEST_F(SerialPortWindowTest, APortAnotherProgramHoldsIsNamedWithTheProgramAndItsLock) {
  test::SimConfig config = ZeroMemorySim();
  // The simulator offers a pseudo-terminal at link_ instead of a TCP port.
  config.tcp = false;
  config.pty_link = link_;
  test::SimProcess sim(config);
  // The lock name is the device path relative to /dev with each slash turned into an underscore,
  // for example /dev/pts/3 giving LCK..pts_3.
  std::string name = fs::canonical(link_).lexically_relative("/dev").generic_string();
  std::replace(name.begin(), name.end(), '/', '_');
  const std::string lock = lockDir_ + "/LCK.." + name;
  // The lock holds the PID of the test's parent process, which is running and is not this process,
  // so the port counts as held by another program.
  std::ofstream(lock) << "      " << ::getppid() << "\n";
  OpenWindow();

  const QStringList log = ConnectLocally();
  EXPECT_FALSE(IsConnected());
  const QString expected = QStringLiteral("Port szeregowy %1 (%2) jest zajęty")
                               .arg(kSimSerialPort)
                               .arg(QString::fromStdString(link_));
  ASSERT_EQ(dialogs_->messages.size(), 1u) << dialogs_->MessageTexts().join(u'|').toStdString();
  EXPECT_EQ(dialogs_->messages[0].kind, MessageKind::Error);
  EXPECT_TRUE(dialogs_->messages[0].text.startsWith(expected)) << dialogs_->messages[0].text.toStdString();
  EXPECT_TRUE(dialogs_->messages[0].text.contains(QString::fromStdString(lock)));
  // The log keeps it too, whole, in rows of the log's width.
  EXPECT_TRUE(log.join(u' ').contains(dialogs_->messages[0].text)) << log.join(u'\n').toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("Błąd otwarcia połączenia")));
  // The simulator logged no session, so nothing ever reached it.
  EXPECT_TRUE(sim.lines_starting("session ").empty());
}

TEST_F(SerialPortWindowTest, APortThatIsNotThereSaysSo) {
  OpenWindow();
  // No simulator runs here, so link_ does not exist.
  ConnectLocally();
  EXPECT_FALSE(IsConnected());
  ASSERT_EQ(dialogs_->messages.size(), 1u) << dialogs_->MessageTexts().join(u'|').toStdString();
  EXPECT_TRUE(dialogs_->messages[0].text.startsWith(
      QStringLiteral("Port szeregowy %1 (%2) nie istnieje").arg(kSimSerialPort).arg(QString::fromStdString(link_))))
      << dialogs_->messages[0].text.toStdString();
}

}  // namespace
}  // namespace tarvek::testing
