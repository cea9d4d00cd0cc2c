// The network library that waits for the transmitter to call in (public
// APN): listens on the record's LocalPort over TCP or UDP and takes only a
// caller that greets it as this model, with its access code.
#include <asio.hpp>
#include <list>
#include <memory>
#include <optional>

#include "common/backend.h"
#include "common/stream_link.h"
#include "common/udp_link.h"
#include "wire/codes.h"
#include "wire/frame.h"

namespace tarvek::protolib {
namespace {

constexpr std::chrono::milliseconds kTcpStallSilence{1000};
// Callers that have not greeted yet, at most; a flood of strangers pushes
// out the oldest instead of using up descriptors.
constexpr std::size_t kMaxCallers = 8;

// A hello of this model: its device identifier in the payload.
bool is_our_hello(const wire::ParseEvent& event) {
  if (event.kind != wire::ParseEvent::Kind::Frame || event.frame.code != wire::op::kHello) return false;
  const auto& p = event.frame.payload;
  if (p.size() < 4) return false;
  const std::uint32_t id = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
  return id == wire::kDeviceId;
}

class ServerBackend final : public LinkBackend {
 public:
  LibraryDescription description() const override {
    // "GPRS - oczekiwanie na nadajnik" in Windows-1250 (plain ASCII).
    return {0x80, "GPRS - oczekiwanie na nadajnik", TARVEK_KIND_NETWORK, 10,
            TARVEK_LIBFLAG_TCP | TARVEK_LIBFLAG_UDP | TARVEK_LIBFLAG_CALL_IN};
  }

  std::int32_t open(const RConnectionParams& params) override {
    if (refuse_encryption(params)) return TARVEK_OPEN_FAILED;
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
    if (acceptor_) return take_tcp_call();
    if (udp_) return take_udp_call();
    return false;
  }

  void close() override {
    link_.reset();
    acceptor_.reset();
    callers_.clear();
    udp_.reset();
    claimed_code_.reset();
  }

  std::optional<std::array<std::uint8_t, 4>> peer_access_code() const override { return claimed_code_; }
  void peer_access_code_changed(const std::array<std::uint8_t, 4>& code) override {
    if (claimed_code_) claimed_code_ = code;
  }

 private:
  struct Caller {
    asio::ip::tcp::socket socket;
    wire::FrameParser parser;
    Clock::time_point greet_by;
  };

  // Accepts whoever knocks, then keeps only the caller whose first frame is
  // this model's hello; the others are hung up on, and the wait goes on.
  bool take_tcp_call() {
    std::error_code ec;
    for (std::size_t guard = 0; guard < kMaxCallers; ++guard) {
      asio::ip::tcp::socket socket(io_);
      acceptor_->accept(socket, ec);
      if (ec) break;
      socket.non_blocking(true, ec);
      if (callers_.size() >= kMaxCallers) callers_.pop_front();
      callers_.push_back(Caller{std::move(socket), {}, Clock::now() + timeout_});
    }
    const auto now = Clock::now();
    for (auto it = callers_.begin(); it != callers_.end();) {
      std::array<std::uint8_t, 256> buffer{};
      const std::size_t n = it->socket.read_some(asio::buffer(buffer), ec);
      bool keep = ec == asio::error::would_block || (!ec && n > 0);
      if (!ec) it->parser.feed(buffer.data(), n);
      if (auto event = it->parser.next()) {
        if (is_our_hello(*event)) {
          claimed_code_ = event->frame.access;
          it->socket.non_blocking(false, ec);
          it->socket.set_option(asio::ip::tcp::no_delay(true), ec);
          link_ = std::make_unique<StreamLink<asio::ip::tcp::socket>>(io_, std::move(it->socket), kTcpStallSilence,
                                                                       false);
          callers_.clear();
          acceptor_.reset();
          return true;
        }
        keep = false;  // spoke, but not as our transmitter
      }
      if (it->parser.garbage_bytes() > 0 || now >= it->greet_by) keep = false;
      it = keep ? std::next(it) : callers_.erase(it);
    }
    return false;
  }

  // The transmitter announces itself with a hello datagram; its sender
  // address becomes the peer of the link. Other datagrams are ignored.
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
        if (is_our_hello(*event)) {
          claimed_code_ = event->frame.access;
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
  std::list<Caller> callers_;
  std::optional<asio::ip::udp::socket> udp_;
  std::optional<std::array<std::uint8_t, 4>> claimed_code_;
};

}  // namespace

Backend& library_backend() {
  static ServerBackend backend;
  return backend;
}

}  // namespace tarvek::protolib
