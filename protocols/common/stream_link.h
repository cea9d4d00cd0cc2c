// A Link over a byte stream: a TCP socket or a serial port.
#pragma once

#include <sys/ioctl.h>

#include <array>
#include <asio.hpp>
#include <utility>

#include "common/io_wait.h"
#include "common/link.h"

namespace tarvek::protolib {

template <class Stream>
class StreamLink final : public Link {
 public:
  // `stall_silence`: how long the line may be quiet inside a frame;
  // `lossy`: whether bytes can get lost on the way (a serial line, not TCP).
  StreamLink(asio::io_context& io, Stream stream, std::chrono::milliseconds stall_silence, bool lossy)
      : io_(io), stream_(std::move(stream)), stall_silence_(stall_silence), lossy_(lossy) {}

  std::error_code send(std::span<const std::uint8_t> bytes, Clock::time_point deadline) override {
    return run_with_deadline(
        io_, deadline,
        [&](auto handler) { asio::async_write(stream_, asio::buffer(bytes.data(), bytes.size()), handler); },
        [&] { cancel(); });
  }

  std::error_code receive(std::vector<std::uint8_t>& out, Clock::time_point deadline) override {
    std::size_t n = 0;
    const auto ec = run_with_deadline(
        io_, deadline,
        [&](auto handler) { stream_.async_read_some(asio::buffer(buffer_), handler); }, [&] { cancel(); }, &n);
    out.insert(out.end(), buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(n));
    return ec;
  }

  void drain() override {
    // FIONREAD works for sockets and terminals alike.
    for (int guard = 0; guard < 64; ++guard) {
      int waiting = 0;
      if (::ioctl(stream_.native_handle(), FIONREAD, &waiting) != 0 || waiting <= 0) return;
      std::error_code ec;
      stream_.read_some(asio::buffer(buffer_), ec);
      if (ec) return;
    }
  }

  bool datagram() const override { return false; }
  std::chrono::milliseconds stall_silence() const override { return stall_silence_; }
  bool lossy() const override { return lossy_; }

 private:
  void cancel() {
    std::error_code ignored;
    stream_.cancel(ignored);
  }

  asio::io_context& io_;
  Stream stream_;
  std::chrono::milliseconds stall_silence_;
  bool lossy_;
  std::array<std::uint8_t, 4096> buffer_{};
};

}  // namespace tarvek::protolib
