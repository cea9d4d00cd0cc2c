// Child-process management for kt512-sim.
#include "sim_process.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

// posix_spawn takes the environment explicitly; passing environ lets the simulator inherit the
// test's variables.
extern char** environ;

namespace tarvek::test {

// $TARVEK_BIN_DIR/kt512-sim is used only when that file exists and is executable. Otherwise the
// build-time path is used when defined, else the bare program name.
std::string SimProcess::executable() {
  if (const char* dir = std::getenv("TARVEK_BIN_DIR"); dir != nullptr && *dir != '\0') {
    const std::string path = std::string(dir) + "/kt512-sim";
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
#ifdef TARVEK_SIM_EXECUTABLE
  return TARVEK_SIM_EXECUTABLE;
#else
  return "kt512-sim";
#endif
}

std::vector<std::string> SimProcess::arguments(const SimConfig& config) {
  std::vector<std::string> args;
  // Port 0 lets the simulator pick its own port, which it announces and tcp_port() or udp_port()
  // later reads back.
  if (config.tcp) args.insert(args.end(), {"--tcp", "0"});
  if (config.udp) args.insert(args.end(), {"--udp", "0"});
  // --pty is left out when a link is set, because --pty-link already turns the pseudo-terminal on.
  if (config.pty && config.pty_link.empty()) args.emplace_back("--pty");
  if (!config.pty_link.empty()) args.insert(args.end(), {"--pty-link", config.pty_link});
  if (!config.memory_file.empty()) args.insert(args.end(), {"--memory", config.memory_file});
  if (config.verbose) args.emplace_back("-v");
  if (config.commands) args.emplace_back("--stdin-commands");
  // Extra flags go after the built ones, unchanged.
  args.insert(args.end(), config.extra.begin(), config.extra.end());
  return args;
}

SimProcess::SimProcess(const SimConfig& config, std::chrono::milliseconds ready_timeout) {
  int fds[2];
  // O_CLOEXEC keeps both pipe ends out of the child except the copy dup2'd onto its stdout, so the
  // read end sees end-of-file once the simulator exits.
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> args = arguments(config);
  args.insert(args.begin(), executable());
  // Inserted in this order, the launcher ends up first and the simulator path follows it. With
  // prlimit, the launcher runs and receives the simulator as an argument.
  args.insert(args.begin(), config.launcher.begin(), config.launcher.end());
  const std::string program = args.front();
  std::vector<char*> argv;
  // argv points into args, which must stay alive until posix_spawn returns.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  int input[2] = {-1, -1};
  if (config.commands) {
    // A socket rather than a pipe: writing to a simulator that has died
    // must fail, not raise SIGPIPE in the test.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0) throw std::runtime_error("socketpair failed");
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  } else {
    // Without command input the child reads /dev/null, so it never waits on the test's own stdin.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  // After spawning, the parent must drop its write end of the pipe, or read_output would never see
  // end-of-file even after the child exits.
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (input[0] >= 0) ::close(input[0]);
  command_fd_ = input[1];
  // On a failed spawn every descriptor is closed and pid_ is reset to -1, so a later stop() does
  // nothing.
  if (rc != 0) {
    ::close(fds[0]);
    if (command_fd_ >= 0) ::close(command_fd_);
    pid_ = -1;
    throw std::runtime_error("cannot start " + program);
  }
  reader_ = std::thread([this, fd = fds[0]] { read_output(fd); });
  // wait_for_lines also returns false when stdout closes before a ready line, so an early exit
  // fails fast instead of waiting out the timeout. The reader must be joined here: the destructor
  // does not run after a throw, and a joinable thread would call std::terminate.
  if (!wait_for_lines("ready", 1, ready_timeout)) {
    std::string output;
    for (const auto& line : lines()) output += line + "\n";
    if (command_fd_ >= 0) ::close(command_fd_);
    stop(std::chrono::seconds(2));
    if (reader_.joinable()) reader_.join();
    throw std::runtime_error("kt512-sim did not become ready; output:\n" + output);
  }
}

bool SimProcess::send_command(const std::string& line) {
  if (command_fd_ < 0) return false;
  const std::string text = line + "\n";
  // MSG_NOSIGNAL turns a write to a dead peer into a failed send; a short write also counts as
  // failure.
  return ::send(command_fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

SimProcess::~SimProcess() {
  // Closing the command socket first gives the simulator end-of-file on its input before SIGTERM.
  // The reader is joined last, after the child's stdout has closed.
  if (command_fd_ >= 0) ::close(command_fd_);
  stop();
  if (reader_.joinable()) reader_.join();
}

// Runs on the reader thread. Bytes accumulate in pending, and each complete line moves into lines_
// under the mutex with a notification. At end-of-file a trailing line without a newline is still
// kept before closed_ is set.
void SimProcess::read_output(int fd) {
  std::string pending;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending.append(buffer, static_cast<std::size_t>(n));
    std::size_t end;
    while ((end = pending.find('\n')) != std::string::npos) {
      std::lock_guard lock(mutex_);
      lines_.push_back(pending.substr(0, end));
      pending.erase(0, end + 1);
      changed_.notify_all();
    }
  }
  ::close(fd);
  std::lock_guard lock(mutex_);
  if (!pending.empty()) lines_.push_back(pending);
  closed_ = true;
  changed_.notify_all();
}

int SimProcess::stop(std::chrono::milliseconds grace) {
  // A second call returns the status saved by the first.
  if (pid_ <= 0) return exit_status_;
  ::kill(pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + grace;
  int status = 0;
  // Polls every 10 ms until the child is reaped; with the default 10 s grace that is about 1000
  // polls before SIGKILL and a blocking wait. A waitpid error other than EINTR ends the loop with
  // status still 0.
  for (;;) {
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_ || (done < 0 && errno != EINTR)) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pid_ = -1;
  exit_status_ = status;
  return status;
}

std::vector<std::string> SimProcess::lines() const {
  std::lock_guard lock(mutex_);
  // Returns a copy, so callers can iterate without holding the mutex.
  return lines_;
}

std::vector<std::string> SimProcess::lines_starting(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& line : lines()) {
    // rfind with position 0 can only match at the start, making it a starts-with test.
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  }
  return out;
}

bool SimProcess::wait_for_lines(const std::string& prefix, std::size_t count,
                                std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // The predicate also stops on closed_, so a dead simulator ends the wait early. The second
  // count, still under the lock, then tells success from a closed stream, so closing with too few
  // lines returns false.
  return changed_.wait_for(lock, timeout, [&] {
    std::size_t seen = 0;
    for (const auto& line : lines_) {
      if (line.rfind(prefix, 0) == 0) ++seen;
    }
    return seen >= count || closed_;
  }) && [&] {
    std::size_t seen = 0;
    for (const auto& line : lines_) {
      if (line.rfind(prefix, 0) == 0) ++seen;
    }
    return seen >= count;
  }();
}

std::string SimProcess::value_after(const std::string& prefix) const {
  // The trailing space requires the name to be followed by a value, and the latest matching line
  // wins; tcp-port 4000 yields 4000.
  const auto found = lines_starting(prefix + " ");
  return found.empty() ? std::string() : found.back().substr(prefix.size() + 1);
}

int SimProcess::tcp_port() const {
  const auto v = value_after("tcp-port");
  // atoi gives 0 for a value that is not a number.
  return v.empty() ? 0 : std::atoi(v.c_str());
}

int SimProcess::udp_port() const {
  const auto v = value_after("udp-port");
  return v.empty() ? 0 : std::atoi(v.c_str());
}

std::string SimProcess::pty_path() const { return value_after("pty"); }

namespace {

// Binds port 0 on loopback so the kernel picks a port, reads it back with getsockname and closes
// the socket. The port is only known free at that moment, and any failure returns 0.
int free_port(int type) {
  const int fd = ::socket(AF_INET, type, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  int port = 0;
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

}  // namespace

int free_tcp_port() { return free_port(SOCK_STREAM); }
int free_udp_port() { return free_port(SOCK_DGRAM); }

}  // namespace tarvek::test
