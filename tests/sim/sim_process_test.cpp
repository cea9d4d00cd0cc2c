// kt512-sim as a process: machine-readable start-up, clean exit on signals,
// a clear refusal of a foreign memory file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "sim_process.h"

namespace tarvek::test {
namespace {

TEST(SimProcess, AnnouncesEveryTransportAndStopsCleanly) {
  const auto link = std::filesystem::temp_directory_path() / ("tarvek-sim-pty-" + std::to_string(::getpid()));
  SimConfig config;
  config.udp = true;
  config.pty_link = link.string();
  {
    SimProcess sim(config);
    EXPECT_GT(sim.tcp_port(), 0);
    EXPECT_GT(sim.udp_port(), 0);
    EXPECT_EQ(sim.pty_path().rfind("/dev/pts/", 0), 0u);
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), sim.pty_path());
    const int status = sim.stop();
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(sim.lines().back(), "stopped");
  }
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST(SimProcess, TwoSimulatorsRunSideBySide) {
  SimProcess a;
  SimProcess b;
  EXPECT_NE(a.tcp_port(), b.tcp_port());
}

TEST(SimProcess, RefusesAForeignMemoryFileAndLeavesIt) {
  const auto file = std::filesystem::temp_directory_path() / ("tarvek-sim-foreign-" + std::to_string(::getpid()));
  { std::ofstream(file) << "abc"; }
  SimConfig config;
  config.memory_file = file.string();
  EXPECT_THROW(SimProcess sim(config, std::chrono::seconds(30)), std::runtime_error);
  std::ifstream in(file);
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "abc");
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace tarvek::test
