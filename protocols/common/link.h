// A byte link to the transmitter (serial, TCP or UDP) with deadlines on
// every wait, so that no library call blocks past its time-out.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <system_error>
#include <vector>

namespace tarvek::protolib {

using Clock = std::chrono::steady_clock;

class Link {
 public:
  virtual ~Link() = default;
  // Sends all bytes before the deadline (asio::error::timed_out otherwise).
  virtual std::error_code send(std::span<const std::uint8_t> bytes, Clock::time_point deadline) = 0;
  // Appends what arrives next; waits at most until the deadline.
  virtual std::error_code receive(std::vector<std::uint8_t>& out, Clock::time_point deadline) = 0;
  // Drops whatever already waits to be read (stale answers of an earlier session).
  virtual void drain() = 0;
  // Datagram links hand over whole frames: each receive starts a new parse.
  virtual bool datagram() const = 0;
  // Quiet time after which a frame begun but not finished is given up.
  virtual std::chrono::milliseconds stall_silence() const = 0;
  // Whether a request can be lost on the way (UDP, a serial line), so that
  // a request left unanswered for a while is sent again.
  virtual bool lossy() const = 0;
};

}  // namespace tarvek::protolib
