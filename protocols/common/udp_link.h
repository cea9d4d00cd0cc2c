// A Link over UDP to one peer: each datagram carries one frame.
#pragma once

#include <array>
#include <asio.hpp>

#include "common/io_wait.h"
#include "common/link.h"

namespace tarvek::protolib {

class UdpLink final : public Link {
 public:
  // The socket is open (bound or not); datagrams from other senders are ignored.
  UdpLink(asio::io_context& io, asio::ip::udp::socket socket, asio::ip::udp::endpoint peer)
      : io_(io), socket_(std::move(socket)), peer_(peer) {}

  std::error_code send(std::span<const std::uint8_t> bytes, Clock::time_point deadline) override {
    return run_with_deadline(
        io_, deadline,
        [&](auto handler) { socket_.async_send_to(asio::buffer(bytes.data(), bytes.size()), peer_, handler); },
        [&] { cancel(); });
  }

  std::error_code receive(std::vector<std::uint8_t>& out, Clock::time_point deadline) override {
    for (;;) {
      std::size_t n = 0;
      asio::ip::udp::endpoint sender;
      const auto ec = run_with_deadline(
          io_, deadline,
          [&](auto handler) { socket_.async_receive_from(asio::buffer(buffer_), sender, handler); },
          [&] { cancel(); }, &n);
      if (ec) return ec;
      if (sender != peer_) continue;
      out.insert(out.end(), buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(n));
      return {};
    }
  }

  void drain() override {
    for (int guard = 0; guard < 256; ++guard) {
      std::error_code ec;
      if (socket_.available(ec) == 0 || ec) return;
      asio::ip::udp::endpoint sender;
      socket_.receive_from(asio::buffer(buffer_), sender, 0, ec);
      if (ec) return;
    }
  }

  // The socket back, e.g. for a listener that goes on waiting after its
  // caller was hung up on; the link is unusable afterwards.
  asio::ip::udp::socket release_socket() { return std::move(socket_); }

  bool datagram() const override { return true; }
  // A datagram is whole or lost: nothing is ever left half-way.
  std::chrono::milliseconds stall_silence() const override { return std::chrono::milliseconds(0); }
  bool lossy() const override { return true; }

 private:
  void cancel() {
    std::error_code ignored;
    socket_.cancel(ignored);
  }

  asio::io_context& io_;
  asio::ip::udp::socket socket_;
  asio::ip::udp::endpoint peer_;
  std::array<std::uint8_t, 2048> buffer_{};
};

}  // namespace tarvek::protolib
