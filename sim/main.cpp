// kt512-sim: a simulated KT-512VM transmitter for tests, benchmarks and a
// first run without hardware.
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <asio.hpp>

#include "sim/core/device.h"
#include "sim/core/device_memory.h"
#include "sim/core/engine.h"
#include "sim/core/factory_image.h"
#include "sim/core/sim_commands.h"
#include "sim/core/sim_options.h"
#include "sim/transports.h"

namespace tarvek::sim {
namespace {

// The running transports; calls in are started from the command line or
// from a command on standard input.
class Simulator {
 public:
  Simulator(asio::io_context& io, Engine& engine) : io_(io), engine_(engine) {}

  // The host must be a numeric IP address, because make_address throws otherwise. CommandReader
  // reports that as an error line, and main turns it into exit status 1.
  void call_in(const CallInTarget& target) {
    const auto address = asio::ip::make_address(target.host);
    if (target.tcp) {
      tcp_calls_.push_back(
          std::make_unique<TcpCallIn>(io_, engine_, asio::ip::tcp::endpoint(address, target.port), std::cout));
    } else {
      // Local port 0 lets the system choose one, and passing the target makes the UDP transport
      // greet it instead of only waiting for requests.
      udp_calls_.push_back(
          std::make_unique<UdpTransport>(io_, engine_, 0, asio::ip::udp::endpoint(address, target.port)));
    }
    std::cout << "call-in " << (target.tcp ? "tcp " : "udp ") << target.host << ':' << target.port << std::endl;
  }

  std::unique_ptr<PtyTransport> pty;
  std::unique_ptr<TcpTransport> tcp;
  std::unique_ptr<UdpTransport> udp;

 private:
  asio::io_context& io_;
  Engine& engine_;
  std::vector<std::unique_ptr<TcpCallIn>> tcp_calls_;
  std::vector<std::unique_ptr<UdpTransport>> udp_calls_;
};

// Reads command lines from standard input until it ends.
class CommandReader {
 public:
  CommandReader(asio::io_context& io, Simulator& simulator, Engine& engine, Device& device)
      : io_(io), input_(io), simulator_(simulator), engine_(engine), device_(device) {}

  // The descriptor is duplicated, so closing input_ when the reader goes away closes the copy and
  // leaves standard input itself open. The method returns false when the descriptor cannot be
  // assigned.
  bool start() {
    std::error_code ec;
    input_.assign(::dup(STDIN_FILENO), ec);
    if (ec) return false;
    read();
    return true;
  }

 private:
  // n counts up to and including the line feed, and pending_ may already hold bytes past it: for
  // pending_ holding quit, a line feed and ad, n is 5, the line is quit and ad is kept for the
  // next read.
  void read() {
    asio::async_read_until(input_, asio::dynamic_buffer(pending_), '\n',
                           [this](const std::error_code& ec, std::size_t n) {
                             // End of input stops only command reading; the transports keep
                             // running, and a last line without a line feed is never run.
                             if (ec) return;  // end of input: keep running
                             std::string line = pending_.substr(0, n - 1);
                             pending_.erase(0, n);
                             if (!line.empty() && line.back() == '\r') line.pop_back();
                             run(line);
                             read();
                           });
  }

  // Each line gets at most one answer on standard output: ok with the line, error with a reason,
  // or the call-in announcement. Quit stops without answering, and empty lines are ignored.
  void run(const std::string& line) {
    if (line.empty()) return;
    std::string error;
    const auto command = parse_command(line, error);
    if (!command) {
      std::cout << "error " << error << std::endl;
      return;
    }
    using K = SimCommand::Kind;
    try {
      switch (command->kind) {
        case K::Quit:
          // Stopping the context makes io.run return in main, which then prints stopped and exits
          // with 0.
          io_.stop();
          return;
        case K::CallIn:
          simulator_.call_in(command->call_in);  // announces itself
          return;
        case K::AddFault:
          engine_.add_rule(command->rule);
          break;
        case K::ClearFaults:
          engine_.clear_rules();
          break;
        case K::DamageEvery:
          engine_.set_damage_every(command->number, command->damage);
          break;
        case K::UdpLoss:
          engine_.set_udp_loss(command->number);
          break;
        case K::SetClock:
          device_.clock().force(command->clock, command->stopped);
          break;
        case K::HostClock:
          device_.clock().follow_host();
          break;
        case K::AddEvent:
          device_.events().add(command->event);
          break;
        case K::EventsFile: {
          const auto records = read_event_file(command->path, error);
          if (!records) {
            std::cout << "error " << error << std::endl;
            return;
          }
          device_.events().assign(*records);
          break;
        }
        case K::ClearEvents:
          device_.events().clear();
          break;
      }
      std::cout << "ok " << line << std::endl;
    } catch (const std::exception& e) {
      std::cout << "error " << e.what() << std::endl;
    }
  }

  asio::io_context& io_;
  asio::posix::stream_descriptor input_;
  Simulator& simulator_;
  Engine& engine_;
  Device& device_;
  std::string pending_;
};

}  // namespace
}  // namespace tarvek::sim

// Exit status is 0 after help or a normal stop, 2 for unusable options (printed with the usage
// text), and 1 when memory, events, a transport or command input cannot be set up.
int main(int argc, char** argv) {
  using namespace tarvek::sim;
  // Without this, a write to a peer that has closed would end the process; with the signal
  // ignored, the write fails with an error code and the connection closes.
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ParsedOptions parsed = parse_options(args);
  if (parsed.help) {
    std::cout << usage_text();
    return 0;
  }
  if (!parsed.options) {
    std::cerr << "kt512-sim: " << parsed.error << "\n" << usage_text();
    return 2;
  }
  const SimOptions& options = *parsed.options;

  std::string error;
  // The access code goes into the factory image passed to open, and setup ends here when the
  // memory cannot be opened.
  auto memory = DeviceMemory::open(options.memory_file, factory_memory(options.access_code), error);
  if (!memory) {
    std::cerr << "kt512-sim: " << error << "\n";
    return 1;
  }
  Device device(*memory, options.identity);
  device.events().seed(options.events);
  if (!options.events_file.empty()) {
    const auto records = read_event_file(options.events_file, error);
    if (!records) {
      std::cerr << "kt512-sim: " << error << "\n";
      return 1;
    }
    device.events().assign(*records);
  }
  // A given clock is forced, running or stopped; the stopped option alone freezes the clock at its
  // current reading.
  if (options.clock) {
    device.clock().force(*options.clock, options.clock_stopped);
  } else if (options.clock_stopped) {
    device.clock().force(device.clock().now(), true);
  }
  Engine engine(device, options.faults, options.verbose ? &std::cout : nullptr);

  asio::io_context io;
  asio::signal_set signals(io, SIGINT, SIGTERM);
  // SIGINT and SIGTERM end the run like quit, with stopped printed and status 0.
  signals.async_wait([&io](const std::error_code&, int) { io.stop(); });

  // Transport constructors throw when a socket cannot be bound, and the catch turns that into
  // status 1.
  try {
    Simulator simulator(io, engine);
    if (options.pty) {
      simulator.pty = std::make_unique<PtyTransport>(io, engine, options.pty_link, options.faults.baud, std::cout);
      if (!simulator.pty->open(error)) {
        std::cerr << "kt512-sim: " << error << "\n";
        return 1;
      }
    }
    if (options.tcp_port) {
      simulator.tcp = std::make_unique<TcpTransport>(io, engine, *options.tcp_port);
      // The port printed is the bound one, which shows the chosen port when the option was 0.
      std::cout << "tcp-port " << simulator.tcp->port() << std::endl;
    }
    if (options.udp_port) {
      simulator.udp = std::make_unique<UdpTransport>(io, engine, *options.udp_port);
      std::cout << "udp-port " << simulator.udp->port() << std::endl;
    }
    if (options.call_in) simulator.call_in(*options.call_in);
    CommandReader commands(io, simulator, engine, device);
    if (options.stdin_commands && !commands.start()) {
      std::cerr << "kt512-sim: standard input cannot be read for commands\n";
      return 1;
    }
    std::cout << "ready" << std::endl;
    io.run();
  } catch (const std::exception& e) {
    std::cerr << "kt512-sim: " << e.what() << "\n";
    return 1;
  }
  std::cout << "stopped" << std::endl;
  return 0;
}
