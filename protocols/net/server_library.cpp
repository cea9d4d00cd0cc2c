// The network library that waits for the transmitter to call in (public
// APN): listens on the record's LocalPort over TCP or UDP and takes only a
// caller that greets it as this model and then proves its access code.
#include <asio.hpp>
#include <deque>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "common/backend.h"
#include "common/stream_link.h"
#include "common/udp_link.h"
#include "wire/codes.h"
#include "wire/frame.h"

namespace tarvek::protolib {
namespace {

constexpr std::chrono::milliseconds kTcpStallSilence{1000};
// Callers that have not greeted yet, at most; a flood of strangers pushes
// out the oldest instead of using up descriptors. Each caller is read as
// soon as it is accepted, so a transmitter that greets at once is never
// among those pushed out.
constexpr std::size_t kMaxCallers = 256;
// Connections accepted in one poll at most.
constexpr std::size_t kAcceptsPerPoll = 256;
// Notes kept for the program at most; the rest are counted.
constexpr std::size_t kMaxNotes = 100;

template <class Endpoint>
std::string endpoint_text(const Endpoint& endpoint) {
  const auto address = endpoint.address();
  const std::string host = address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
  return host + ":" + std::to_string(endpoint.port());
}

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
      udp_listening_ = false;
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
    udp_listening_ = true;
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
    on_trial_ = false;
  }

  std::optional<std::array<std::uint8_t, 4>> peer_access_code() const override { return claimed_code_; }
  void peer_access_code_changed(const std::array<std::uint8_t, 4>& code) override {
    if (claimed_code_) claimed_code_ = code;
  }

  bool caller_on_trial() const override { return on_trial_ && link_ != nullptr; }

  // The caller is hung up on and the listener takes the next one.
  void caller_failed(const std::string& reason) override {
    if (!caller_on_trial()) return;
    note(caller_address_, "roz\xB3\xB9" "czono: " + reason);
    if (udp_listening_) {
      std::error_code ec;
      udp_.emplace(static_cast<UdpLink&>(*link_).release_socket());
      udp_->non_blocking(true, ec);
    }
    link_.reset();
    claimed_code_.reset();
    on_trial_ = false;
  }

  // The access code was right: this is the transmitter, nobody else is
  // taken from now on.
  void caller_proved() override {
    on_trial_ = false;
    acceptor_.reset();
    callers_.clear();
    note(caller_address_, "przyj\xEAto (kod dost\xEApu poprawny)");
  }

  std::string take_caller_notes() override {
    std::string text;
    for (const std::string& line : notes_) text += line + "\n";
    if (notes_lost_ > 0) text += "(i " + std::to_string(notes_lost_) + " innych)\n";
    notes_.clear();
    notes_lost_ = 0;
    return text;
  }

 private:
  struct Caller {
    asio::ip::tcp::socket socket;
    std::string address;
    wire::FrameParser parser;
    Clock::time_point greet_by;
  };

  void note(const std::string& address, const std::string& what) {
    if (notes_.size() >= kMaxNotes) {
      ++notes_lost_;
      return;
    }
    notes_.push_back(address + ": " + what);
  }

  // Takes `caller` as the link on trial: true when its first frame is this
  // model's hello; false, with the reason, when it spoke otherwise (or not
  // in time); nothing while it has not finished its first frame.
  std::optional<bool> greeted(Caller& caller, Clock::time_point now, std::string& reason) {
    std::error_code ec;
    std::array<std::uint8_t, 256> buffer{};
    const std::size_t n = caller.socket.read_some(asio::buffer(buffer), ec);
    if (!ec) caller.parser.feed(buffer.data(), n);
    if (auto event = caller.parser.next()) {
      if (is_our_hello(*event)) {
        claimed_code_ = event->frame.access;
        caller.socket.non_blocking(false, ec);
        caller.socket.set_option(asio::ip::tcp::no_delay(true), ec);
        link_ = std::make_unique<StreamLink<asio::ip::tcp::socket>>(io_, std::move(caller.socket), kTcpStallSilence,
                                                                     false);
        return true;
      }
      reason = "inne powitanie ni\xBF nadajnika";
      return false;
    }
    if (caller.parser.garbage_bytes() > 0) {
      reason = "niezrozumia\xB3" "e dane";
    } else if (ec && ec != asio::error::would_block) {
      reason = "roz\xB3\xB9" "czy\xB3 si\xEA";
    } else if (!ec && n == 0) {
      reason = "roz\xB3\xB9" "czy\xB3 si\xEA";
    } else if (now >= caller.greet_by) {
      reason = "milczy";
    } else {
      return std::nullopt;
    }
    return false;
  }

  void take_link(const std::string& address) {
    caller_address_ = address;
    on_trial_ = true;
    note(address, "po\xB3\xB9" "czy\xB3 si\xEA jako nadajnik");
  }

  // Accepts whoever knocks, then keeps only the caller whose first frame is
  // this model's hello; the others are hung up on, and the wait goes on.
  bool take_tcp_call() {
    std::error_code ec;
    const auto now = Clock::now();
    for (std::size_t guard = 0; guard < kAcceptsPerPoll; ++guard) {
      asio::ip::tcp::socket socket(io_);
      asio::ip::tcp::endpoint peer;
      acceptor_->accept(socket, peer, ec);
      if (ec) break;
      socket.non_blocking(true, ec);
      if (callers_.size() >= kMaxCallers) {
        note(callers_.front().address, "od\xB3\xB9" "czono (zbyt wielu oczekuj\xB9" "cych)");
        callers_.pop_front();
      }
      callers_.push_back(Caller{std::move(socket), endpoint_text(peer), {}, now + timeout_});
      // Read at once: a transmitter greets as soon as it is connected.
      std::string reason;
      if (const auto taken = greeted(callers_.back(), now, reason)) {
        if (*taken) {
          take_link(callers_.back().address);
          callers_.pop_back();
          return true;
        }
        note(callers_.back().address, "od\xB3\xB9" "czono: " + reason);
        callers_.pop_back();
      }
    }
    for (auto it = callers_.begin(); it != callers_.end();) {
      std::string reason;
      const auto taken = greeted(*it, now, reason);
      if (!taken) {
        ++it;
        continue;
      }
      if (*taken) {
        take_link(it->address);
        callers_.erase(it);
        return true;
      }
      note(it->address, "od\xB3\xB9" "czono: " + reason);
      it = callers_.erase(it);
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
          take_link(endpoint_text(sender));
          return true;
        }
      }
    }
    return false;
  }

  std::optional<asio::ip::tcp::acceptor> acceptor_;
  std::list<Caller> callers_;
  std::optional<asio::ip::udp::socket> udp_;
  bool udp_listening_ = false;
  std::optional<std::array<std::uint8_t, 4>> claimed_code_;
  bool on_trial_ = false;
  std::string caller_address_;
  std::deque<std::string> notes_;
  std::size_t notes_lost_ = 0;
};

}  // namespace

Backend& library_backend() {
  static ServerBackend backend;
  return backend;
}

}  // namespace tarvek::protolib
