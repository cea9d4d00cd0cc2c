// The network library that connects out to the transmitter (private APN):
// TCP or UDP to the record's Address and RemotePort, from the record's
// LocalPort when it is not 0.
#include <asio.hpp>
#include <memory>
#include <optional>

#include "common/backend.h"
#include "common/stream_link.h"
#include "common/udp_link.h"

namespace tarvek::protolib {
namespace {

// A TCP connection can arrive in pieces over GPRS; a frame left half-way
// for this long is given up.
constexpr std::chrono::milliseconds kTcpStallSilence{1000};
// A refused connect is tried again this often until the time-out.
constexpr std::chrono::milliseconds kConnectRetry{250};

class ClientBackend final : public LinkBackend {
 public:
  LibraryDescription description() const override {
    // "GPRS - połączenie z nadajnikiem" in Windows-1250.
    return {0x40, "GPRS - po\xB3\xB9" "czenie z nadajnikiem", TARVEK_KIND_NETWORK, 20,
            TARVEK_LIBFLAG_TCP | TARVEK_LIBFLAG_UDP};
  }

  std::int32_t open(const RConnectionParams& params) override {
    if (refuse_encryption(params)) return TARVEK_OPEN_FAILED;
    timeout_ = timeout_from_flags(params.Flags);
    std::error_code ec;
    const auto address = asio::ip::make_address(address_text(params), ec);
    if (ec || params.RemotePort == 0 || params.RemotePort > 65535 || params.LocalPort > 65535) {
      return TARVEK_OPEN_FAILED;
    }
    remote_address_ = address;
    remote_port_ = static_cast<unsigned short>(params.RemotePort);
    local_port_ = static_cast<unsigned short>(params.LocalPort);
    if (params.Flags & TARVEK_CONNFLAG_TCP) {
      // The connect runs while the program polls PL_Connected every 100 ms,
      // so that the user can give up with Esc.
      connect_deadline_ = Clock::now() + timeout_;
      return start_connect() ? 0 : TARVEK_OPEN_FAILED;
    }
    // UDP has no handshake: the version read that follows is the first
    // real contact.
    asio::ip::udp::socket socket(io_);
    socket.open(address.is_v4() ? asio::ip::udp::v4() : asio::ip::udp::v6(), ec);
    if (!ec && local_port_ != 0) {
      socket.bind(asio::ip::udp::endpoint(address.is_v4() ? asio::ip::udp::v4() : asio::ip::udp::v6(), local_port_),
                  ec);
    }
    if (ec) return TARVEK_OPEN_FAILED;
    link_ = std::make_unique<UdpLink>(io_, std::move(socket), asio::ip::udp::endpoint(address, remote_port_));
    return 0;
  }

  bool poll_connected() override {
    if (link_ != nullptr) return true;
    if (!connecting_) return false;
    io_.restart();
    io_.poll();
    const auto now = Clock::now();
    if (connect_result_ && !*connect_result_) {
      std::error_code ec;
      socket_->set_option(asio::ip::tcp::no_delay(true), ec);
      link_ = std::make_unique<StreamLink<asio::ip::tcp::socket>>(io_, std::move(*socket_), kTcpStallSilence, false);
      socket_.reset();
      connecting_ = false;
      return true;
    }
    if (now >= connect_deadline_) {
      // Never answered, or refused to the end: the link stays down.
      stop_connect();
      return false;
    }
    if (connect_result_ && now >= retry_at_) start_connect();  // refused: try again
    return false;
  }

  void close() override {
    stop_connect();
    link_.reset();
  }

 private:
  bool start_connect() {
    stop_connect();
    std::error_code ec;
    const auto protocol = remote_address_.is_v4() ? asio::ip::tcp::v4() : asio::ip::tcp::v6();
    socket_.emplace(io_);
    socket_->open(protocol, ec);
    if (!ec && local_port_ != 0) {
      socket_->set_option(asio::socket_base::reuse_address(true), ec);
      if (!ec) socket_->bind(asio::ip::tcp::endpoint(protocol, local_port_), ec);
    }
    if (ec) {
      socket_.reset();
      return false;
    }
    connecting_ = true;
    connect_result_.reset();
    auto result = std::make_shared<std::optional<std::error_code>>();
    result_ = result;
    socket_->async_connect(asio::ip::tcp::endpoint(remote_address_, remote_port_),
                           [this, result](const std::error_code& e) {
                             *result = e;
                             if (result_ == result) {
                               connect_result_ = e;
                               retry_at_ = Clock::now() + kConnectRetry;
                             }
                           });
    return true;
  }

  void stop_connect() {
    result_.reset();
    if (socket_) {
      std::error_code ignored;
      socket_->close(ignored);
      io_.restart();
      io_.poll();  // let the cancelled connect finish
      socket_.reset();
    }
    connecting_ = false;
    connect_result_.reset();
  }

  asio::ip::address remote_address_;
  unsigned short remote_port_ = 0;
  unsigned short local_port_ = 0;
  std::optional<asio::ip::tcp::socket> socket_;
  bool connecting_ = false;
  Clock::time_point connect_deadline_;
  Clock::time_point retry_at_;
  std::optional<std::error_code> connect_result_;
  std::shared_ptr<std::optional<std::error_code>> result_;
};

}  // namespace

Backend& library_backend() {
  static ClientBackend backend;
  return backend;
}

}  // namespace tarvek::protolib
