// One request/response exchange over a Link: sequence numbers, stale-answer
// filtering, resynchronisation and the mapping of every failure to a
// result code.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <system_error>
#include <vector>

#include "common/link.h"

namespace tarvek::protolib {

struct Request {
  std::uint8_t code = 0;
  std::uint8_t response_code = 0;
  std::array<std::uint8_t, 4> access{};
  std::vector<std::uint8_t> payload;
};

// How often one session sends its request at most (the first send and the
// resends), and the bounds of the wait before a resend on a silent lossy
// link (a quarter of the time-out within these bounds).
inline constexpr int kMaxSends = 4;
inline constexpr std::chrono::milliseconds kMinResendWait{250};
inline constexpr std::chrono::milliseconds kMaxResendWait{2000};

std::chrono::milliseconds resend_wait(std::chrono::milliseconds timeout);

class SessionRunner {
 public:
  // Result code; on 0 the answer's payload is in `answer`.
  // The request is sent again, with the same sequence number, when damage
  // was seen and the line went quiet, when the transmitter rejected it as
  // damaged, and on a lossy link when no answer came for a while; the
  // transmitter answers a repeat from its last answer without doing the
  // work twice. When the time-out ends without a good answer the result is
  // 10 (a damaged frame was seen), 13 (only garbage) or 2 (nothing).
  int run(Link& link, const Request& request, std::chrono::milliseconds timeout,
          std::vector<std::uint8_t>& answer);

  // Requests sent again since the library was loaded (for benchmarks).
  std::uint64_t resends() const { return resends_; }

 private:
  std::uint8_t seq_ = 0;
  std::uint64_t resends_ = 0;
};

// Result code for a failed send or receive.
int result_for_send_error(const std::error_code& ec);
int result_for_receive_error(const std::error_code& ec);
bool is_link_lost(const std::error_code& ec);

}  // namespace tarvek::protolib
