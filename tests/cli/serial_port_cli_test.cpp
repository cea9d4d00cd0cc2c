// A serial port as a user meets it, through tarvek-cli and the real serial
// library: one another program holds (its lock file), one that is not there,
// and our own lock while we hold the port.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "cli_runner.h"
#include "sim_process.h"

namespace tarvek {
namespace {

namespace fs = std::filesystem;
using test::Quote;
using test::RunResult;

class SerialPortCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarvek-cli-serial-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::create_directories(dir_ / "lock");
    testing::WriteAll(dir_ / "TARVEK.INI", "[Port]\nTimeout=3\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  RunResult Info(const std::string& device) {
    const std::string environment = "TARVEK_SERIAL_DEVICE_3=" + Quote(device) + " TARVEK_SERIAL_LOCK_DIR=" +
                                    Quote((dir_ / "lock").string()) + " TARVEK_SERIAL_TIMEOUT_MS=3000";
    return test::RunCli({"info", "--port", "3", "--settings", (dir_ / "TARVEK.INI").string()}, dir_, "/dev/null",
                        environment);
  }
  // The lock file serial tools write for the device behind `link`.
  fs::path LockFor(const std::string& link) const {
    std::string name = fs::canonical(link).lexically_relative("/dev").generic_string();
    std::replace(name.begin(), name.end(), '/', '_');
    return dir_ / "lock" / ("LCK.." + name);
  }

  fs::path dir_;
};

TEST_F(SerialPortCliTest, APortAnotherProgramHoldsIsLeftAloneAndNamed) {
  test::SimConfig config;
  config.tcp = false;
  config.pty_link = (dir_ / "ttyKT").string();
  test::SimProcess sim(config);
  const fs::path lock = LockFor(config.pty_link);
  ASSERT_EQ(lock.filename().string().rfind("LCK..pts_", 0), 0u) << lock;

  // Held by a live program: this test.
  testing::WriteAll(lock, "      " + std::to_string(::getpid()) + "\n");
  const RunResult held = Info(config.pty_link);
  EXPECT_EQ(held.code, 1) << held.err;
  EXPECT_NE(held.err.find("Port szeregowy 3 (" + config.pty_link + ") jest zajęty"), std::string::npos) << held.err;
  EXPECT_NE(held.err.find("PID " + std::to_string(::getpid())), std::string::npos) << held.err;
  EXPECT_NE(held.err.find(lock.string()), std::string::npos) << held.err;
  EXPECT_TRUE(sim.lines_starting("session ").empty()) << "the simulator heard nothing";

  // Once the program is gone its lock means nothing; ours is gone after use.
  fs::remove(lock);
  const RunResult free = Info(config.pty_link);
  EXPECT_EQ(free.code, 0) << free.err;
  EXPECT_FALSE(fs::exists(lock));
}

TEST_F(SerialPortCliTest, APortThatIsNotThereIsSaidWithWhereToLook) {
  const std::string missing = (dir_ / "ttyUSB7").string();
  const RunResult result = Info(missing);
  EXPECT_EQ(result.code, 1) << result.err;
  EXPECT_NE(result.err.find("Port szeregowy 3 (" + missing + ") nie istnieje"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("tarvek-cli devices"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace tarvek
