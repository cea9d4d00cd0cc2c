// The network library that waits for the transmitter to call in (public
// APN): listens on the record's LocalPort over TCP or UDP.
#include <asio.hpp>
#include <memory>
#include <optional>

#include "common/backend.h"
#include "common/stream_link.h"
#include "common/udp_link.h"
#include "wire/codes.h"
#include "wire/frame.h"

namespace tarvek::protolib {
namespace {

class ServerBackend final : public LinkBackend {
 public:
  LibraryDescription description() const override {
    // "GPRS - oczekiwanie na nadajnik" in Windows-1250 (plain ASCII).
    return {0x80, "GPRS - oczekiwanie na nadajnik", TARVEK_KIND_NETWORK, 10,
            TARVEK_LIBFLAG_TCP | TARVEK_LIBFLAG_UDP | TARVEK_LIBFLAG_CALL_IN};
  }

  std::int32_t open(const RConnectionParams& params) override {
    timeout_ = timeout_from_flags(params.Flags);
    // Port 0 would listen where no transmitter can find it.
    if (params.LocalPort == 0 || params.LocalPort > 65535) return TARVEK_OPEN_FAILED;
    const auto port = static_cast<unsigned short>(params.LocalPort);
    std::error_code ec;
    if (params.Flags & TARVEK_CONNFLAG_TCP) {
      acceptor_.emplace(io_);
      const asio::ip::tcp::endpoint endpoint(asio::ip::tcp::v4(), port);
      acceptor_->open(endpoint.protocol(), ec);
      if (!ec) acceptor_->set_option(asio::socket_base::reuse_address(true), ec);
      if (!ec) acceptor_->bind(endpoint, ec);
      if (!ec) acceptor_->listen(asio::socket_base::max_listen_connections, ec);
      if (!ec) acceptor_->non_blocking(true, ec);
      if (ec) {
        acceptor_.reset();
        return TARVEK_OPEN_FAILED;
      }
      return TARVEK_OPEN_CALL_IN;
    }
    udp_.emplace(io_);
    udp_->open(asio::ip::udp::v4(), ec);
    if (!ec) udp_->bind(asio::ip::udp::endpoint(asio::ip::udp::v4(), port), ec);
    if (!ec) udp_->non_blocking(true, ec);
    if (ec) {
      udp_.reset();
      return TARVEK_OPEN_FAILED;
    }
    return TARVEK_OPEN_CALL_IN;
  }

  bool poll_connected() override {
    if (link_ != nullptr) return true;
    std::error_code ec;
    if (acceptor_) {
      asio::ip::tcp::socket socket(io_);
      acceptor_->accept(socket, ec);
      if (ec) return false;
      socket.non_blocking(false, ec);
      socket.set_option(asio::ip::tcp::no_delay(true), ec);
      acceptor_.reset();
      link_ = std::make_unique<StreamLink<asio::ip::tcp::socket>>(io_, std::move(socket));
      return true;
    }
    if (udp_) return take_udp_call();
    return false;
  }


  void close() override {
    link_.reset();
    acceptor_.reset();
    udp_.reset();
  }


 private:
  // The transmitter announces itself with a hello frame; its sender address
  // becomes the peer of the link.
  bool take_udp_call() {
    std::array<std::uint8_t, 2048> buffer{};
    for (int guard = 0; guard < 64; ++guard) {
      asio::ip::udp::endpoint sender;
      std::error_code ec;
      const std::size_t n = udp_->receive_from(asio::buffer(buffer), sender, 0, ec);
      if (ec) return false;
      wire::FrameParser parser;
      parser.feed(buffer.data(), n);
      while (auto event = parser.next()) {
        if (event->kind == wire::ParseEvent::Kind::Frame && event->frame.code == wire::op::kHello) {
          udp_->non_blocking(false, ec);
          link_ = std::make_unique<UdpLink>(io_, std::move(*udp_), sender);
          udp_.reset();
          return true;
        }
      }
    }
    return false;
  }

  std::optional<asio::ip::tcp::acceptor> acceptor_;
  std::optional<asio::ip::udp::socket> udp_;
};

}  // namespace

Backend& library_backend() {
  static ServerBackend backend;
  return backend;
}

}  // namespace tarvek::protolib
