// The request/response exchange.
#include "common/session.h"

#include <algorithm>
#include <asio.hpp>
#include <cerrno>

#include "wire/codes.h"
#include "wire/frame.h"

namespace tarvek::protolib {

bool is_link_lost(const std::error_code& ec) {
  if (ec == asio::error::eof || ec == asio::error::connection_reset ||
      ec == asio::error::connection_aborted || ec == asio::error::broken_pipe ||
      ec == asio::error::not_connected || ec == asio::error::bad_descriptor ||
      ec == asio::error::shut_down || ec == asio::error::connection_refused ||
      ec == asio::error::network_down || ec == asio::error::network_reset) {
    return true;
  }
  // A terminal whose other side went away reports EIO (or ENXIO).
  return ec.category() == asio::system_category() && (ec.value() == EIO || ec.value() == ENXIO);
}

int result_for_send_error(const std::error_code& ec) {
  // A request that could not leave in time is a write error as much as a
  // refused one.
  if (is_link_lost(ec)) return wire::result::kLinkLost;
  return wire::result::kWriteError;
}

int result_for_receive_error(const std::error_code& ec) {
  if (is_link_lost(ec)) return wire::result::kLinkLost;
  return wire::result::kReadError;
}

std::chrono::milliseconds resend_wait(std::chrono::milliseconds timeout) {
  return std::clamp(timeout / 4, kMinResendWait, kMaxResendWait);
}

int SessionRunner::run(Link& link, const Request& request, std::chrono::milliseconds timeout,
                       std::vector<std::uint8_t>& answer) {
  answer.clear();
  const auto deadline = Clock::now() + timeout;
  link.drain();

  wire::Frame frame;
  frame.seq = ++seq_;
  frame.code = request.code;
  frame.access = request.access;
  frame.payload = request.payload;
  const auto bytes = wire::encode_frame(frame);
  if (const auto ec = link.send(bytes, deadline)) return result_for_send_error(ec);
  int sends = 1;
  const auto silence_before_resend = resend_wait(timeout);
  auto next_resend = Clock::now() + silence_before_resend;

  wire::FrameParser parser;
  bool damaged = false;       // a frame failed its check, or stalled half-way
  bool garbage = false;       // bytes that were no frame at all
  bool resend_due = false;    // damage seen since the last send
  std::size_t garbage_seen = 0;
  std::vector<wire::ParseEvent> events;
  auto outcome_at_deadline = [&] {
    if (damaged) return int{wire::result::kVerifyError};
    if (garbage) return int{wire::result::kBadStructure};
    return int{wire::result::kReadError};
  };
  for (;;) {
    while (auto event = parser.next()) events.push_back(std::move(*event));
    for (const auto& event : events) {
      if (event.kind == wire::ParseEvent::Kind::BadCheck) {
        damaged = resend_due = true;
        continue;
      }
      const auto& got = event.frame;
      if (got.seq != seq_ || got.code == wire::op::kHello) continue;  // stale or unsolicited
      if (got.code == wire::op::kReject && got.status == wire::result::kVerifyError) {
        // The transmitter got our request damaged: it did nothing.
        damaged = resend_due = true;
        next_resend = Clock::now();
        continue;
      }
      if (got.status != wire::result::kOk) return got.status;
      if (got.code != request.response_code) return wire::result::kWrongResponseCode;
      answer = got.payload;
      return wire::result::kOk;
    }
    events.clear();
    if (parser.garbage_bytes() > garbage_seen) garbage = resend_due = true;
    garbage_seen = parser.garbage_bytes();
    if (link.datagram()) {
      // A datagram is all there is of its frame: one it leaves unfinished
      // (its length was damaged) is a damaged frame, as a stalled one is on
      // a stream. Any whole frame inside it is still taken.
      if (parser.buffered() > 0 && parser.flush_stalled(events)) damaged = resend_due = true;
      parser.clear();
      garbage_seen = 0;
      if (!events.empty()) continue;
    }

    // Wait for more until the deadline, but not past the moment a resend
    // is due, nor longer than the silence that ends a half-received frame.
    const auto now = Clock::now();
    if (now >= deadline) return outcome_at_deadline();
    const bool can_resend = sends < kMaxSends;
    auto wait_until = deadline;
    if (can_resend && link.lossy()) wait_until = std::min(wait_until, next_resend);
    if (can_resend && resend_due) wait_until = std::min(wait_until, now + std::max(link.stall_silence(), kMinResendWait));
    if (parser.buffered() > 0) wait_until = std::min(wait_until, now + link.stall_silence());

    std::vector<std::uint8_t> chunk;
    const auto ec = link.receive(chunk, wait_until);
    if (ec && ec != asio::error::timed_out) return result_for_receive_error(ec);
    if (!ec) {
      parser.feed(chunk.data(), chunk.size());
      continue;
    }
    // The line was quiet until wait_until.
    if (parser.buffered() > 0 && parser.flush_stalled(events)) {
      damaged = resend_due = true;
      garbage_seen = parser.garbage_bytes();  // the stalled frame, not garbage
    }
    const auto quiet_at = Clock::now();
    if (quiet_at >= deadline && events.empty()) return outcome_at_deadline();
    if (can_resend && events.empty() && (resend_due || (link.lossy() && quiet_at >= next_resend))) {
      if (const auto send_error = link.send(bytes, deadline)) return result_for_send_error(send_error);
      ++sends;
      ++resends_;
      resend_due = false;
      next_resend = Clock::now() + silence_before_resend;
    }
  }
}

}  // namespace tarvek::protolib
