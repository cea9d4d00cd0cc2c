// Test helper: runs kt512-sim as a child process on free loopback ports,
// waits until it is ready and stops it again in the destructor.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarvek::test {

struct SimConfig {
  bool tcp = true;             // --tcp 0
  bool udp = false;            // --udp 0
  bool pty = false;            // --pty
  std::string pty_link;        // --pty-link PATH (implies pty)
  std::string memory_file;     // --memory FILE; empty keeps memory in RAM
  bool verbose = true;         // -v: one stdout line per session
  bool commands = false;       // --stdin-commands: send_command() works
  std::vector<std::string> extra;  // any further flags, e.g. {"--drop-after", "3"}
  // A program that runs the simulator, with its arguments before the
  // simulator's path, e.g. {"/usr/bin/prlimit", "--nofile=32", "--"}.
  std::vector<std::string> launcher;
};

class SimProcess {
 public:
  // Starts the simulator and waits (up to `ready_timeout`) for its "ready"
  // line; throws std::runtime_error with its output when it does not come.
  explicit SimProcess(const SimConfig& config = {},
                      std::chrono::milliseconds ready_timeout = std::chrono::seconds(60));
  ~SimProcess();
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  int tcp_port() const;          // 0 when not serving TCP
  int udp_port() const;          // 0 when not serving UDP
  std::string pty_path() const;  // the latest announced pseudo-terminal
  pid_t pid() const { return pid_; }

  // Every stdout line so far.
  std::vector<std::string> lines() const;
  // Lines starting with `prefix`.
  std::vector<std::string> lines_starting(const std::string& prefix) const;
  // Waits until `count` lines starting with `prefix` were printed.
  bool wait_for_lines(const std::string& prefix, std::size_t count, std::chrono::milliseconds timeout) const;

  // One line to the simulator's command input (needs SimConfig::commands),
  // e.g. "call-in tcp:127.0.0.1:5000" for the user's SMS. False when the
  // line could not be written.
  bool send_command(const std::string& line);

  // SIGTERM, then SIGKILL after `grace`; the exit status as waitpid gives it.
  int stop(std::chrono::milliseconds grace = std::chrono::seconds(10));

  // kt512-sim beside the other programs: $TARVEK_BIN_DIR/kt512-sim, or the
  // path this helper was built with.
  static std::string executable();

  // The argument list a config turns into (without the program name).
  static std::vector<std::string> arguments(const SimConfig& config);

 private:
  void read_output(int fd);
  std::string value_after(const std::string& prefix) const;

  pid_t pid_ = -1;
  int command_fd_ = -1;
  int exit_status_ = -1;
  std::thread reader_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<std::string> lines_;
  bool closed_ = false;
};

// A loopback port that was free a moment ago (for the computer's side of
// calling in, where the port must be known before the simulator starts).
int free_tcp_port();
int free_udp_port();

}  // namespace tarvek::test
