// Why a serial port cannot be opened (missing, forbidden, held by another
// program's lock file), the lock our library holds, and USB adapter names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "serial/port_access.h"

namespace tarvek::serialports {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A process id that was in use and is no more.
long DeadPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// What serial tools write: the pid in ten columns and a line feed.
std::string OwnLockText() {
  char text[16];
  std::snprintf(text, sizeof text, "%10ld\n", static_cast<long>(::getpid()));
  return text;
}

class PortAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarvek-port-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::create_directories(dir_ / "lock");
    ::setenv("TARVEK_SERIAL_LOCK_DIR", (dir_ / "lock").c_str(), 1);
    device_ = (dir_ / "ttyUSB3").string();
    Write(device_, "");
  }
  void TearDown() override {
    ::unsetenv("TARVEK_SERIAL_LOCK_DIR");
    fs::remove_all(dir_);
  }
  fs::path LockOf(const std::string& device) const { return lock_file_for(device); }

  fs::path dir_;
  std::string device_;
};

TEST_F(PortAccessTest, LockNamesFollowTheDeviceBelowDev) {
  EXPECT_EQ(lock_file_for("/dev/ttyUSB0"), (dir_ / "lock" / "LCK..ttyUSB0").string());
  EXPECT_EQ(lock_file_for("/dev/pts/4"), (dir_ / "lock" / "LCK..pts_4").string());
  // A link (as the tests' and the demo's pty links) counts as its target.
  fs::create_symlink(device_, dir_ / "link");
  EXPECT_EQ(lock_file_for((dir_ / "link").string()), (dir_ / "lock" / "LCK..ttyUSB3").string());
}

TEST_F(PortAccessTest, EachProblemIsToldWithItsRemedy) {
  EXPECT_EQ(check_port(4, device_).problem, PortProblem::None);

  const PortCheck missing = check_port(2, (dir_ / "ttyUSB9").string());
  EXPECT_EQ(missing.problem, PortProblem::Missing);
  EXPECT_NE(missing.text.find("Port szeregowy 2 (" + (dir_ / "ttyUSB9").string() + ") nie istnieje"),
            std::string::npos) << missing.text;
  EXPECT_NE(missing.text.find("tarvek-cli devices"), std::string::npos);

  // Held by a live process (ours: the test's parent is alive for sure).
  Write(LockOf(device_), "      " + std::to_string(::getppid()) + "\n");
  const PortCheck locked = check_port(4, device_);
  EXPECT_EQ(locked.problem, PortProblem::Locked);
  EXPECT_NE(locked.text.find("jest zajęty"), std::string::npos) << locked.text;
  EXPECT_NE(locked.text.find("PID " + std::to_string(::getppid())), std::string::npos) << locked.text;
  EXPECT_NE(locked.text.find(LockOf(device_).string()), std::string::npos) << locked.text;

  // A lock left by a process that is gone holds nothing.
  Write(LockOf(device_), std::to_string(DeadPid()) + "\n");
  EXPECT_EQ(check_port(4, device_).problem, PortProblem::None);
}

// The device a user outside the dialout group meets: root may open
// anything, so the check runs in a child that gives up root first.
TEST_F(PortAccessTest, AForbiddenPortNamesTheDialoutGroupAndLoggingInAgain) {
  ::chmod(device_.c_str(), 0600);
  ::chmod(dir_.c_str(), 0755);
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    const PortCheck check = check_port(1, device_);
    const std::string report = std::to_string(static_cast<int>(check.problem)) + "\n" + check.text;
    [[maybe_unused]] auto written = ::write(pipe_fds[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  std::string report;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "could not give up root";
  EXPECT_EQ(report.substr(0, 2), std::to_string(static_cast<int>(PortProblem::NoPermission)) + "\n") << report;
  EXPECT_NE(report.find("Brak uprawnień do otwarcia: Port szeregowy 1"), std::string::npos) << report;
  EXPECT_NE(report.find("grupy dialout"), std::string::npos) << report;
  EXPECT_NE(report.find("sudo usermod -a -G dialout "), std::string::npos) << report;
  EXPECT_NE(report.find("wyloguj się i zaloguj ponownie"), std::string::npos) << report;
}

TEST_F(PortAccessTest, OurLockIsTakenOnlyWhenFreeAndRemovedOnRelease) {
  {
    PortLock lock;
    ASSERT_TRUE(lock.acquire(device_));
    EXPECT_EQ(Read(LockOf(device_)), OwnLockText());
    PortLock second;
    EXPECT_TRUE(second.acquire(device_)) << "our own lock is not someone else's";
  }
  EXPECT_FALSE(fs::exists(LockOf(device_)));

  Write(LockOf(device_), std::to_string(::getppid()) + "\n");
  PortLock refused;
  EXPECT_FALSE(refused.acquire(device_));
  EXPECT_TRUE(fs::exists(LockOf(device_))) << "another program's lock is left alone";

  Write(LockOf(device_), std::to_string(DeadPid()) + "\n");
  PortLock stale;
  EXPECT_TRUE(stale.acquire(device_));
  EXPECT_EQ(Read(LockOf(device_)), OwnLockText());

  // The old binary form (a 4-byte pid) of a live process holds the port too.
  const std::int32_t binary = ::getppid();
  Write(LockOf(device_), std::string(reinterpret_cast<const char*>(&binary), 4));
  PortLock binaryHeld;
  EXPECT_FALSE(binaryHeld.acquire(device_));
}

TEST_F(PortAccessTest, UsbAdaptersAreNamedFromSysfsAndOtherPortsAreNot) {
  // /sys/class/tty/ttyUSB0/device -> .../1-1/1-1:1.0/ttyUSB0, names in 1-1.
  const fs::path usb = dir_ / "devices" / "usb1" / "1-1";
  Write(usb / "idVendor", "0403\n");
  Write(usb / "idProduct", "6001\n");
  Write(usb / "manufacturer", "FTDI\n");
  Write(usb / "product", "FT232R USB UART\n");
  fs::create_directories(usb / "1-1:1.0" / "ttyUSB0");
  fs::create_directories(dir_ / "class" / "ttyUSB0");
  fs::create_directory_symlink(usb / "1-1:1.0" / "ttyUSB0", dir_ / "class" / "ttyUSB0" / "device");
  // An ACM modem without names: its ids only.
  const fs::path modem = dir_ / "devices" / "usb1" / "1-2";
  Write(modem / "idVendor", "2341\n");
  Write(modem / "idProduct", "0043\n");
  fs::create_directories(modem / "1-2:1.0");
  fs::create_directories(dir_ / "class" / "ttyACM0");
  fs::create_directory_symlink(modem / "1-2:1.0", dir_ / "class" / "ttyACM0" / "device");
  // A built-in port.
  fs::create_directories(dir_ / "devices" / "platform" / "serial8250");
  fs::create_directories(dir_ / "class" / "ttyS0");
  fs::create_directory_symlink(dir_ / "devices" / "platform" / "serial8250", dir_ / "class" / "ttyS0" / "device");

  const std::string sysfs = (dir_ / "class").string();
  EXPECT_EQ(usb_adapter_name("ttyUSB0", sysfs), "FTDI FT232R USB UART (0403:6001)");
  EXPECT_EQ(usb_adapter_name("ttyACM0", sysfs), "2341:0043");
  EXPECT_EQ(usb_adapter_name("ttyS0", sysfs), "");
  EXPECT_EQ(usb_adapter_name("ttyUSB7", sysfs), "");
}

}  // namespace
}  // namespace tarvek::serialports
