// kt512-sim as a process: machine-readable start-up, clean exit on signals,
// a clear refusal of a foreign memory file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <algorithm>
#include <cstdio>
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

// What kt512-sim prints (both streams) and its exit status, for runs that
// are refused before they start.
std::pair<std::string, int> run_to_end(const std::string& arguments) {
  const std::string command = SimProcess::executable() + " " + arguments + " 2>&1 </dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  char buffer[256];
  while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = pipe != nullptr ? ::pclose(pipe) : -1;
  return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(SimProcess, RefusesToStartWithOneClearLine) {
  const auto dir = std::filesystem::temp_directory_path() / ("tarvek-sim-refuse-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  { std::ofstream(dir / "plain-file") << "x"; }
  { std::ofstream(dir / "events.txt") << "0025260105080000\nnot an event\n"; }
  const struct {
    std::string arguments;
    const char* says;
  } cases[] = {
      {"--tcp 0 --memory " + (dir / "plain-file" / "memory.bin").string(), "plain-file"},
      {"--tcp 0 --events-file " + (dir / "events.txt").string(), "line 2"},
      {"--tcp 0 --events-file " + (dir / "missing.txt").string(), "missing.txt"},
  };
  for (const auto& k : cases) {
    const auto [output, status] = run_to_end(k.arguments);
    EXPECT_EQ(status, 1) << k.arguments;
    EXPECT_EQ(output.rfind("kt512-sim: ", 0), 0u) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_NE(output.find(k.says), std::string::npos) << output;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tarvek::test
