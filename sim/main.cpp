// kt512-sim: a simulated KT-512VM transmitter for tests, benchmarks and a
// first run without hardware.
#include <csignal>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <asio.hpp>

#include "sim/core/device.h"
#include "sim/core/device_memory.h"
#include "sim/core/engine.h"
#include "sim/core/sim_options.h"
#include "sim/transports.h"

int main(int argc, char** argv) {
  using namespace tarvek::sim;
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
  auto memory = DeviceMemory::open(options.memory_file, error);
  if (!memory) {
    std::cerr << "kt512-sim: " << error << "\n";
    return 1;
  }
  Device device(*memory, options.identity);
  device.events().seed(options.events);
  Engine engine(device, options.faults, options.verbose ? &std::cout : nullptr);

  asio::io_context io;
  asio::signal_set signals(io, SIGINT, SIGTERM);
  signals.async_wait([&io](const std::error_code&, int) { io.stop(); });

  try {
    std::unique_ptr<PtyTransport> pty;
    std::unique_ptr<TcpTransport> tcp;
    std::unique_ptr<UdpTransport> udp;
    std::unique_ptr<TcpCallIn> tcp_call;
    std::unique_ptr<UdpTransport> udp_call;
    if (options.pty) {
      pty = std::make_unique<PtyTransport>(io, engine, options.pty_link, options.faults.baud, std::cout);
      if (!pty->open(error)) {
        std::cerr << "kt512-sim: " << error << "\n";
        return 1;
      }
    }
    if (options.tcp_port) {
      tcp = std::make_unique<TcpTransport>(io, engine, *options.tcp_port);
      std::cout << "tcp-port " << tcp->port() << std::endl;
    }
    if (options.udp_port) {
      udp = std::make_unique<UdpTransport>(io, engine, *options.udp_port);
      std::cout << "udp-port " << udp->port() << std::endl;
    }
    if (options.call_in) {
      const auto address = asio::ip::make_address(options.call_in->host);
      if (options.call_in->tcp) {
        tcp_call = std::make_unique<TcpCallIn>(io, engine, asio::ip::tcp::endpoint(address, options.call_in->port),
                                               std::cout);
      } else {
        udp_call = std::make_unique<UdpTransport>(io, engine, 0,
                                                  asio::ip::udp::endpoint(address, options.call_in->port));
      }
      std::cout << "call-in " << (options.call_in->tcp ? "tcp " : "udp ") << options.call_in->host << ':'
                << options.call_in->port << std::endl;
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
