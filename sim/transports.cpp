// Transports of the simulator.
#include "sim/transports.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "sim/stream_connection.h"

namespace tarvek::sim {

namespace {
// Wait between UDP hellos and between TCP call-in connection attempts.
constexpr auto kRetryInterval = std::chrono::milliseconds(250);
constexpr auto kErrorPause = std::chrono::milliseconds(100);
}

PtyTransport::PtyTransport(asio::io_context& io, Engine& engine, std::string link_path, unsigned baud,
                           std::ostream& out)
    : io_(io), engine_(engine), link_path_(std::move(link_path)), baud_(baud), out_(out) {}

PtyTransport::~PtyTransport() {
  if (slave_fd_ >= 0) ::close(slave_fd_);
  if (!link_path_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(link_path_, ignored);
  }
}

// This is called at start and again from the connection's close callback, so each link drop yields
// a new pseudo-terminal with a new path. The old slave is closed first so only the current one is
// held.
bool PtyTransport::open(std::string& error) {
  if (slave_fd_ >= 0) {
    ::close(slave_fd_);
    slave_fd_ = -1;
  }
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  // posix_openpt, grantpt and unlockpt must all succeed before the slave can be opened, and
  // O_NOCTTY keeps it from becoming the controlling terminal.
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    if (master >= 0) ::close(master);
    error = "cannot create a pseudo-terminal";
    return false;
  }
  char name[128];
  if (::ptsname_r(master, name, sizeof name) != 0) {
    ::close(master);
    error = "cannot name the pseudo-terminal";
    return false;
  }
  path_ = name;
  // Holding the other side open keeps the master readable while no
  // program has the port open (otherwise reads fail with EIO).
  slave_fd_ = ::open(name, O_RDWR | O_NOCTTY);
  termios raw{};
  // Raw mode on the slave stops the line discipline from echoing or translating bytes; a slave
  // that cannot be opened or configured is not fatal.
  if (slave_fd_ >= 0 && ::tcgetattr(slave_fd_, &raw) == 0) {
    ::cfmakeraw(&raw);
    ::tcsetattr(slave_fd_, TCSANOW, &raw);
  }
  if (!link_path_.empty()) {
    // The link is replaced in two steps: it is made beside the target as port.new and renamed over
    // it. A program opening a link named port then finds the old or the new target, never none.
    const std::string temp = link_path_ + ".new";
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    std::filesystem::create_symlink(path_, temp, ec);
    if (!ec) std::filesystem::rename(temp, link_path_, ec);
    if (ec) {
      error = "cannot link " + link_path_ + ": " + ec.message();
      ::close(master);
      return false;
    }
  }
  asio::posix::stream_descriptor stream(io_, master);
  auto connection = std::make_shared<StreamConnection<asio::posix::stream_descriptor>>(
      std::move(stream), engine_, "pty", baud_, [this] {
        std::string why;
        if (!open(why)) out_ << "error " << why << std::endl;
      });
  connection->start();
  out_ << "pty " << path_ << std::endl;
  return true;
}

TcpTransport::TcpTransport(asio::io_context& io, Engine& engine, std::uint16_t port)
    : acceptor_(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), port)), engine_(engine), pause_(io) {
  accept();
}

void TcpTransport::accept() {
  acceptor_.async_accept([this](const std::error_code& ec, asio::ip::tcp::socket socket) {
    if (ec == asio::error::operation_aborted) return;
    if (ec) {
      // Out of descriptors, for example: the pending connection stays in
      // the queue and the next attempt fails at once. Pause instead of
      // spinning, and try again.
      pause_.expires_after(kErrorPause);
      pause_.async_wait([this](const std::error_code& e) {
        if (!e) accept();
      });
      return;
    }
    std::error_code ignored;
    socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    // Each connection keeps itself alive through its pending handlers and is unpaced, and its name
    // gives it a one-second stall silence.
    std::make_shared<StreamConnection<asio::ip::tcp::socket>>(std::move(socket), engine_, "tcp", 0)->start();
    accept();
  });
}

UdpTransport::UdpTransport(asio::io_context& io, Engine& engine, std::uint16_t port,
                           std::optional<asio::ip::udp::endpoint> call_target)
    : socket_(io), engine_(engine), call_target_(call_target), hello_timer_(io), error_timer_(io) {
  // An IPv6 call target needs an IPv6 socket, bound to ::1; otherwise the socket is IPv4 on
  // 127.0.0.1.
  const bool v6 = call_target_ && call_target_->address().is_v6();
  socket_.open(v6 ? asio::ip::udp::v6() : asio::ip::udp::v4());
  socket_.bind(asio::ip::udp::endpoint(v6 ? asio::ip::address(asio::ip::address_v6::loopback())
                                          : asio::ip::address(asio::ip::address_v4::loopback()),
                                       port));
  receive();
  if (call_target_) greet();
}

void UdpTransport::greet() {
  // Hellos repeat every kRetryInterval until a frame from the call target sets answered_. Send
  // errors are ignored, and the next hello covers them.
  if (answered_) return;
  auto hello = std::make_shared<std::vector<std::uint8_t>>(engine_.hello_frame());
  socket_.async_send_to(asio::buffer(*hello), *call_target_, [hello](const std::error_code&, std::size_t) {});
  hello_timer_.expires_after(kRetryInterval);
  hello_timer_.async_wait([this](const std::error_code& ec) {
    if (!ec) greet();
  });
}

void UdpTransport::receive() {
  socket_.async_receive_from(asio::buffer(buffer_), sender_, [this](const std::error_code& ec, std::size_t n) {
    if (ec == asio::error::operation_aborted) return;
    if (ec) {
      // A socket error that persists must not turn this into a busy loop.
      retry_after_error([this] { receive(); });
      return;
    }
    // Datagrams from a dropped peer are ignored, and the engine may discard a whole incoming
    // datagram. A fresh parser per datagram means no bytes carry over between datagrams.
    if (dropped_.count(sender_) == 0 && !engine_.lose_datagram()) {
      wire::FrameParser parser;
      parser.feed(buffer_.data(), n);
      const auto sender = sender_;
      while (auto event = parser.next()) {
        if (call_target_ && sender == *call_target_) answered_ = true;
        auto reply = engine_.on_event(*event, links_[sender], call_target_ ? "udp-call-in" : "udp");
        if (!reply) continue;
        // After a drop or close, the peer is ignored for the transport's lifetime; close_now sends
        // nothing, while drop_after still sends the answer.
        if (reply->drop_after || reply->close_now) dropped_.insert(sender);
        if (reply->close_now) continue;
        // The lead leaves at once and the answer after its delay; each may be lost on its own, and
        // empty parts are skipped.
        send_datagram(std::move(reply->lead), std::chrono::milliseconds(0), sender);
        send_datagram(std::move(reply->bytes), reply->delay, sender);
      }
    }
    receive();
  });
}

void UdpTransport::send_datagram(std::vector<std::uint8_t> bytes, std::chrono::milliseconds delay,
                                 const asio::ip::udp::endpoint& to) {
  if (bytes.empty() || engine_.lose_datagram()) return;
  auto shared = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
  auto timer = std::make_shared<asio::steady_timer>(socket_.get_executor(), delay);
  timer->async_wait([this, shared, timer, to](const std::error_code& e) {
    if (e) return;
    socket_.async_send_to(asio::buffer(*shared), to, [shared](const std::error_code&, std::size_t) {});
  });
}

void UdpTransport::retry_after_error(std::function<void()> again) {
  error_timer_.expires_after(kErrorPause);
  error_timer_.async_wait([again = std::move(again)](const std::error_code& e) {
    if (!e) again();
  });
}

TcpCallIn::TcpCallIn(asio::io_context& io, Engine& engine, asio::ip::tcp::endpoint target, std::ostream& out)
    : io_(io), engine_(engine), target_(target), out_(out), retry_(io) {
  attempt();
}

void TcpCallIn::attempt() {
  // Each attempt uses a new socket, and socket_ keeps the latest while the handler's copy keeps it
  // alive during the connect.
  socket_ = std::make_shared<asio::ip::tcp::socket>(io_);
  auto socket = socket_;
  socket->async_connect(target_, [this, socket](const std::error_code& ec) {
    if (ec == asio::error::operation_aborted) return;
    if (ec) {
      retry_.expires_after(kRetryInterval);
      retry_.async_wait([this](const std::error_code& e) {
        if (!e) attempt();
      });
      return;
    }
    std::error_code ignored;
    socket->set_option(asio::ip::tcp::no_delay(true), ignored);
    out_ << "call-in connected" << std::endl;
    // The socket moves into the connection, which lives through its handlers, and the hello frame
    // is written before reading starts.
    auto connection =
        std::make_shared<StreamConnection<asio::ip::tcp::socket>>(std::move(*socket), engine_, "tcp-call-in", 0);
    connection->start(engine_.hello_frame());
  });
}

}  // namespace tarvek::sim
