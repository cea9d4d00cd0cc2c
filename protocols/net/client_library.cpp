// The network library that connects out to the transmitter (private APN):
// TCP or UDP to the record's Address and RemotePort.
#include <asio.hpp>
#include <memory>

#include "common/backend.h"
#include "common/io_wait.h"
#include "common/stream_link.h"
#include "common/udp_link.h"

namespace tarvek::protolib {
namespace {

class ClientBackend final : public LinkBackend {
 public:
  LibraryDescription description() const override {
    // "GPRS - połączenie z nadajnikiem" in Windows-1250.
    return {0x40, "GPRS - po\xB3\xB9" "czenie z nadajnikiem", TARVEK_KIND_NETWORK, 20,
            TARVEK_LIBFLAG_TCP | TARVEK_LIBFLAG_UDP};
  }

  std::int32_t open(const RConnectionParams& params) override {
    timeout_ = timeout_from_flags(params.Flags);
    std::error_code ec;
    const auto address = asio::ip::make_address(address_text(params), ec);
    if (ec || params.RemotePort == 0 || params.RemotePort > 65535) return TARVEK_OPEN_FAILED;
    const auto port = static_cast<unsigned short>(params.RemotePort);
    if (params.Flags & TARVEK_CONNFLAG_TCP) {
      asio::ip::tcp::socket socket(io_);
      const asio::ip::tcp::endpoint endpoint(address, port);
      ec = run_with_deadline(
          io_, Clock::now() + timeout_, [&](auto handler) {
            socket.async_connect(endpoint, [handler](const std::error_code& e) mutable { handler(e, 0); });
          },
          [&] {
            std::error_code ignored;
            socket.close(ignored);
          });
      if (ec || !socket.is_open()) return TARVEK_OPEN_FAILED;
      socket.set_option(asio::ip::tcp::no_delay(true), ec);
      link_ = std::make_unique<StreamLink<asio::ip::tcp::socket>>(io_, std::move(socket));
      return 0;
    }
    // UDP has no handshake: the version read that follows is the first
    // real contact.
    asio::ip::udp::socket socket(io_);
    socket.open(address.is_v4() ? asio::ip::udp::v4() : asio::ip::udp::v6(), ec);
    if (ec) return TARVEK_OPEN_FAILED;
    link_ = std::make_unique<UdpLink>(io_, std::move(socket), asio::ip::udp::endpoint(address, port));
    return 0;
  }

};

}  // namespace

Backend& library_backend() {
  static ClientBackend backend;
  return backend;
}

}  // namespace tarvek::protolib
