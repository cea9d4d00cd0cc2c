// One byte-stream link of the simulator (TCP connection, pseudo-terminal
// master, calling-in socket): frames in, answers out, paced when it
// imitates a serial line.
#pragma once

#include <array>
#include <asio.hpp>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "sim/core/engine.h"
#include "wire/codes.h"
#include "wire/frame.h"

namespace tarvek::sim {

inline constexpr std::chrono::milliseconds kDropLinger{300};

template <class Stream>
class StreamConnection : public std::enable_shared_from_this<StreamConnection<Stream>> {
 public:
  StreamConnection(Stream stream, Engine& engine, std::string name, unsigned baud,
                   std::function<void()> on_closed = {})
      : stream_(std::move(stream)),
        engine_(engine),
        name_(std::move(name)),
        baud_(baud),
        timer_(stream_.get_executor()),
        stall_timer_(stream_.get_executor()),
        on_closed_(std::move(on_closed)) {}

  // `greeting`: bytes to send first (a calling-in transmitter's hello).
  void start(std::vector<std::uint8_t> greeting = {}) {
    if (!greeting.empty()) {
      auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::move(greeting));
      auto self = this->shared_from_this();
      asio::async_write(stream_, asio::buffer(*bytes), [this, self, bytes](const std::error_code& ec, std::size_t) {
        if (ec) close();
      });
    }
    read();
  }

  void close() {
    if (closed_) return;
    closed_ = true;
    std::error_code ignored;
    timer_.cancel();
    stall_timer_.cancel();
    stream_.close(ignored);
    if (on_closed_) {
      auto callback = std::move(on_closed_);
      on_closed_ = nullptr;
      asio::post(stream_.get_executor(), std::move(callback));
    }
  }

 private:
  // Time the given number of bytes need on a serial line (10 bits each).
  std::chrono::microseconds wire_time(std::size_t bytes) const {
    if (baud_ == 0) return std::chrono::microseconds(0);
    return std::chrono::microseconds(static_cast<long long>(bytes) * 10'000'000LL / baud_);
  }

  void read() {
    auto self = this->shared_from_this();
    stream_.async_read_some(asio::buffer(buffer_), [this, self](const std::error_code& ec, std::size_t n) {
      if (ec) {
        close();
        return;
      }
      parser_.feed(buffer_.data(), n);
      while (auto event = parser_.next()) pending_.push_back(std::move(*event));
      ++reads_;
      if (parser_.buffered() > 0) watch_stall();
      if (!busy_) pump();
      read();
    });
  }

  // A frame begun but not finished when the line goes quiet will never be
  // finished (its length was damaged): give it up, so that the requests
  // behind it are not swallowed waiting for bytes that never come.
  void watch_stall() {
    const auto armed_at = reads_;
    auto self = this->shared_from_this();
    stall_timer_.expires_after(stall_silence());
    stall_timer_.async_wait([this, self, armed_at](const std::error_code& ec) {
      if (ec || closed_ || reads_ != armed_at) return;
      std::vector<wire::ParseEvent> found;
      parser_.flush_stalled(found);
      for (auto& event : found) pending_.push_back(std::move(event));
      if (!busy_) pump();
    });
  }

  std::chrono::milliseconds stall_silence() const {
    // As on the libraries' side: a serial line pauses only between frames,
    // a TCP connection over GPRS may pause inside one.
    if (baud_ != 0) return std::chrono::milliseconds(200) + std::chrono::duration_cast<std::chrono::milliseconds>(4 * wire_time(1));
    return name_ == "pty" ? std::chrono::milliseconds(200) : std::chrono::milliseconds(1000);
  }

  void pump() {
    while (!pending_.empty() && !closed_) {
      const wire::ParseEvent event = std::move(pending_.front());
      pending_.pop_front();
      auto reply = engine_.on_event(event, link_, name_);
      if (!reply) continue;
      if (reply->close_now) {
        close();
        return;
      }
      if (reply->bytes.empty() && reply->lead.empty()) continue;  // the request was lost
      busy_ = true;
      const std::size_t request_size = wire::kHeaderSize + event.frame.payload.size() + wire::kTrailerSize;
      auto self = this->shared_from_this();
      auto shared = std::make_shared<Reply>(std::move(*reply));
      // Stray bytes leave at once; the answer follows after its delay.
      auto lead = std::make_shared<std::vector<std::uint8_t>>(std::move(shared->lead));
      asio::async_write(stream_, asio::buffer(*lead), [this, self, shared, lead, request_size](const std::error_code& ec, std::size_t) {
        if (ec || closed_) {
          close();
          return;
        }
        const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(shared->delay) + wire_time(request_size);
        timer_.expires_after(wait);
        timer_.async_wait([this, self, shared](const std::error_code& e) {
          if (e || closed_) return;
          if (shared->bytes.empty()) {
            pump();  // the answer was lost
            return;
          }
          send(shared, 0);
        });
      });
      return;
    }
    busy_ = false;
  }

  void send(std::shared_ptr<Reply> reply, std::size_t offset) {
    auto self = this->shared_from_this();
    const std::size_t left = reply->bytes.size() - offset;
    // A paced line gets its bytes in slices of about 20 ms.
    const std::size_t slice = baud_ == 0 ? left : std::min(left, std::max<std::size_t>(1, baud_ / 500));
    const auto started = std::chrono::steady_clock::now();
    asio::async_write(stream_, asio::buffer(reply->bytes.data() + offset, slice),
                      [this, self, reply, offset, slice, started](const std::error_code& ec, std::size_t) {
                        if (ec || closed_) {
                          close();
                          return;
                        }
                        const std::size_t next = offset + slice;
                        if (next < reply->bytes.size()) {
                          timer_.expires_at(started + wire_time(slice));
                          timer_.async_wait([this, self = this->shared_from_this(), reply, next](const std::error_code& e) {
                            if (e || closed_) return;
                            send(reply, next);
                          });
                          return;
                        }
                        if (reply->drop_after) {
                          // Let the answer leave before hanging up: a terminal
                          // discards unread input when its master closes.
                          timer_.expires_after(kDropLinger);
                          timer_.async_wait([this, self = this->shared_from_this()](const std::error_code&) { close(); });
                          return;
                        }
                        if (baud_ != 0) {
                          // The last slice still has to leave the line.
                          timer_.expires_at(started + wire_time(slice));
                          timer_.async_wait([this, self = this->shared_from_this()](const std::error_code& e) {
                            if (e || closed_) return;
                            pump();
                          });
                          return;
                        }
                        pump();
                      });
  }

  Stream stream_;
  Engine& engine_;
  std::string name_;
  unsigned baud_;
  asio::steady_timer timer_;
  asio::steady_timer stall_timer_;
  std::uint64_t reads_ = 0;
  std::function<void()> on_closed_;
  wire::FrameParser parser_;
  std::deque<wire::ParseEvent> pending_;
  LinkState link_;
  bool busy_ = false;
  bool closed_ = false;
  std::array<std::uint8_t, 4096> buffer_{};
};

}  // namespace tarvek::sim
