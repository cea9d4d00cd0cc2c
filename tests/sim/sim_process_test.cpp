// kt512-sim as a process: machine-readable start-up, clean exit on signals,
// a clear refusal of a foreign memory file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <thread>
#include <cstdio>
#include <fstream>

#include "sim_process.h"

namespace tarvek::test {
namespace {

TEST(SimProcess, AnnouncesEveryTransportAndStopsCleanly) {
  // The process id in the name keeps concurrent test runs from using the same link.
  const auto link = std::filesystem::temp_directory_path() / ("tarvek-sim-pty-" + std::to_string(::getpid()));
  SimConfig config;
  config.udp = true;
  config.pty_link = link.string();
  {
    SimProcess sim(config);
    EXPECT_GT(sim.tcp_port(), 0);
    EXPECT_GT(sim.udp_port(), 0);
    // The announced pseudo-terminal must be a /dev/pts device, and the link must resolve exactly
    // to it.
    EXPECT_EQ(sim.pty_path().rfind("/dev/pts/", 0), 0u);
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), sim.pty_path());
    const int status = sim.stop();
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(sim.lines().back(), "stopped");
  }
  // symlink_status checks the link itself. A plain status would also report false for a link left
  // dangling, so it could not show that the link was removed.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST(SimProcess, TwoSimulatorsRunSideBySide) {
  SimProcess a;
  SimProcess b;
  // Both bind port 0, so each must receive its own port.
  EXPECT_NE(a.tcp_port(), b.tcp_port());
}

TEST(SimProcess, RefusesAForeignMemoryFileAndLeavesIt) {
  const auto file = std::filesystem::temp_directory_path() / ("tarvek-sim-foreign-" + std::to_string(::getpid()));
  { std::ofstream(file) << "abc"; }
  SimConfig config;
  config.memory_file = file.string();
  // The three-byte file is rejected, so no ready line comes and the constructor throws. The file
  // must still hold its old content afterwards.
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
  // Runs through the shell, with stderr merged into the captured output and stdin from /dev/null.
  // The returned status is -1 when popen fails or the program did not exit normally.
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
  // A memory path below a regular file cannot be created, the events file fails on its second
  // line, and the third file does not exist. Each case expects exit status 1 and exactly one line
  // that starts with kt512-sim: and names the cause.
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

// CPU time (user + system, in clock ticks) a process has used so far.
long cpu_ticks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name in /proc/PID/stat is in parentheses and may contain spaces, so fields are
  // read after the last closing parenthesis. Skipping eleven fields leaves utime and stime.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string skip;
  for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
  long user = 0, system = 0;
  fields >> user >> system;
  return user + system;
}

// Opens a blocking TCP connection to the loopback port and returns the socket without checking
// whether connect succeeded.
int connect_loopback(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  return fd;
}

// Out of descriptors, the simulator waits for one to come free instead of
// retrying the failing accept in a busy loop; then it serves again.
TEST(SimProcess, AcceptDoesNotSpinWhenOutOfDescriptors) {
  SimConfig config;
  // prlimit caps the simulator at 32 descriptors, so the 60 connections below exhaust them and
  // accept starts failing.
  config.launcher = {"/usr/bin/prlimit", "--nofile=32", "--"};
  SimProcess sim(config);
  std::vector<int> crowd;
  for (int i = 0; i < 60; ++i) crowd.push_back(connect_loopback(sim.tcp_port()));
  // The pause lets the simulator reach the limit before CPU time is sampled over the following
  // second.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const long before = cpu_ticks(sim.pid());
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const long used = cpu_ticks(sim.pid()) - before;
  EXPECT_LT(used, 10) << "clock ticks in one second";  // a busy loop takes most of 100
  // Closing the crowd frees descriptors, so accept can succeed again.
  for (int fd : crowd) ::close(fd);
  // Served again: a version request on a new connection is answered.
  const int fd = connect_loopback(sim.tcp_port());
  const std::vector<std::uint8_t> request = {0xA5, 0x5A, 0x00, 0x00, 0x01, 0x07, 0x00, 0, 0, 0, 0};
  std::vector<std::uint8_t> frame = request;
  std::uint16_t crc = 0xFFFF;
  // The checksum is a CRC-16 with start value 0xFFFF and polynomial 0x1021, most significant bit
  // first, over every byte after the first two. It is appended high byte first.
  for (std::size_t i = 2; i < frame.size(); ++i) {
    crc ^= static_cast<std::uint16_t>(frame[i] << 8);
    for (int b = 0; b < 8; ++b) crc = static_cast<std::uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
  }
  frame.push_back(static_cast<std::uint8_t>(crc >> 8));
  frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  ASSERT_EQ(::write(fd, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
  // With verbose on by default, one session line shows the new connection was served.
  EXPECT_TRUE(sim.wait_for_lines("session", 1, std::chrono::seconds(10)));
  ::close(fd);
}

}  // namespace
}  // namespace tarvek::test
