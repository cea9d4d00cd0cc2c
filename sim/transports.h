// The simulator's ways in: a pseudo-terminal, TCP and UDP servers on
// loopback, and calling in to a waiting computer over TCP or UDP.
#pragma once

#include <asio.hpp>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "sim/core/engine.h"
#include "sim/core/sim_options.h"

namespace tarvek::sim {

// A pseudo-terminal that stands for the serial port. When a link drop
// closes it, a new one is made and announced again ("pty PATH"), and the
// symbolic link, if any, is moved to it.
class PtyTransport {
 public:
  PtyTransport(asio::io_context& io, Engine& engine, std::string link_path, unsigned baud, std::ostream& out);
  ~PtyTransport();
  bool open(std::string& error);
  const std::string& path() const { return path_; }

 private:
  asio::io_context& io_;
  Engine& engine_;
  std::string link_path_;
  unsigned baud_;
  std::ostream& out_;
  std::string path_;
  int slave_fd_ = -1;
};

class TcpTransport {
 public:
  TcpTransport(asio::io_context& io, Engine& engine, std::uint16_t port);
  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }

 private:
  void accept();
  asio::ip::tcp::acceptor acceptor_;
  Engine& engine_;
  asio::steady_timer pause_;
};

// UDP server, or, with a call target, the calling-in side that greets the
// computer until it sends its first request.
class UdpTransport {
 public:
  UdpTransport(asio::io_context& io, Engine& engine, std::uint16_t port,
               std::optional<asio::ip::udp::endpoint> call_target = std::nullopt);
  std::uint16_t port() const { return socket_.local_endpoint().port(); }

 private:
  void receive();
  void greet();
  void send_datagram(std::vector<std::uint8_t> bytes, std::chrono::milliseconds delay,
                     const asio::ip::udp::endpoint& to);
  void retry_after_error(std::function<void()> again);
  asio::ip::udp::socket socket_;
  Engine& engine_;
  std::optional<asio::ip::udp::endpoint> call_target_;
  bool answered_ = false;
  asio::steady_timer hello_timer_;
  asio::steady_timer error_timer_;
  asio::ip::udp::endpoint sender_;
  std::array<std::uint8_t, 2048> buffer_{};
  std::map<asio::ip::udp::endpoint, LinkState> links_;
  std::set<asio::ip::udp::endpoint> dropped_;
};

// Calls a waiting computer over TCP, retrying until it accepts.
class TcpCallIn {
 public:
  TcpCallIn(asio::io_context& io, Engine& engine, asio::ip::tcp::endpoint target, std::ostream& out);

 private:
  void attempt();
  asio::io_context& io_;
  Engine& engine_;
  asio::ip::tcp::endpoint target_;
  std::ostream& out_;
  asio::steady_timer retry_;
  std::shared_ptr<asio::ip::tcp::socket> socket_;
};

}  // namespace tarvek::sim
