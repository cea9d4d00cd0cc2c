// Test helper: a bare peer on a byte stream or datagram socket that writes
// exactly the bytes a test wants (damaged frames, strangers' hellos) and
// reads frames back with a deadline. POSIX sockets and terminals only.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "wire/frame.h"

namespace tarvek::test {

class RawPeer {
 public:
  static RawPeer tcp(int port) { return RawPeer(connect_socket(SOCK_STREAM, port)); }
  static RawPeer udp(int port) { return RawPeer(connect_socket(SOCK_DGRAM, port)); }
  // A terminal device (the simulator's pseudo-terminal) in raw mode.
  static RawPeer terminal(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    termios raw{};
    if (fd >= 0 && ::tcgetattr(fd, &raw) == 0) {
      ::cfmakeraw(&raw);
      ::tcsetattr(fd, TCSANOW, &raw);
    }
    return RawPeer(fd);
  }

  RawPeer(RawPeer&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;
  ~RawPeer() {
    if (fd_ >= 0) ::close(fd_);
  }

  bool ok() const { return fd_ >= 0; }

  bool write(const std::vector<std::uint8_t>& bytes) {
    return ::write(fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }

  // The next whole frame (not a damaged one) within `timeout`.
  std::optional<wire::Frame> read_frame(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      while (auto event = parser_.next()) {
        if (event->kind == wire::ParseEvent::Kind::Frame) return event->frame;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
      std::uint8_t buffer[512];
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n <= 0) return std::nullopt;
      parser_.feed(buffer, static_cast<std::size_t>(n));
    }
  }

  static std::vector<std::uint8_t> frame(std::uint8_t seq, std::uint8_t code, std::vector<std::uint8_t> payload,
                                         const char* access = "7C3A") {
    wire::Frame f;
    f.seq = seq;
    f.code = code;
    f.access = wire::access_bytes(access);
    f.payload = std::move(payload);
    return wire::encode_frame(f);
  }

 private:
  explicit RawPeer(int fd) : fd_(fd) {}

  static int connect_socket(int type, int port) {
    const int fd = ::socket(AF_INET, type, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      ::close(fd);
      return -1;
    }
    return fd;
  }

  int fd_ = -1;
  wire::FrameParser parser_;
};

}  // namespace tarvek::test
