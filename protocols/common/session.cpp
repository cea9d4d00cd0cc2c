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
  if (ec == asio::error::timed_out) return wire::result::kReadError;
  if (is_link_lost(ec)) return wire::result::kLinkLost;
  return wire::result::kWriteError;
}

int result_for_receive_error(const std::error_code& ec) {
  if (is_link_lost(ec)) return wire::result::kLinkLost;
  return wire::result::kReadError;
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

  wire::FrameParser parser;
  bool damaged = false;  // a frame failed its check
  bool garbage = false;  // bytes that were no frame at all
  Clock::time_point wait_until = deadline;
  for (;;) {
    while (auto event = parser.next()) {
      if (event->kind == wire::ParseEvent::Kind::BadCheck) {
        damaged = true;
        continue;
      }
      const auto& got = event->frame;
      if (got.seq != seq_ || got.code == wire::op::kHello) continue;  // stale or unsolicited
      if (got.status != wire::result::kOk) return got.status;
      if (got.code != request.response_code) return wire::result::kWrongResponseCode;
      answer = got.payload;
      return wire::result::kOk;
    }
    if (parser.garbage_bytes() > 0) garbage = true;
    if (link.datagram()) parser.clear();
    if (damaged || garbage) wait_until = std::min(deadline, Clock::now() + kQuietAfterDamage);

    std::vector<std::uint8_t> chunk;
    const auto ec = link.receive(chunk, wait_until);
    if (ec == asio::error::timed_out) {
      if (damaged) return wire::result::kVerifyError;
      if (garbage) return wire::result::kBadStructure;
      return wire::result::kReadError;
    }
    if (ec) return result_for_receive_error(ec);
    parser.feed(chunk.data(), chunk.size());
  }
}

}  // namespace tarvek::protolib
