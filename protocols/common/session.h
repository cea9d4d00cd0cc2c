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

// How long a receiver that has seen damaged bytes keeps listening for a
// good frame after the line has gone quiet.
inline constexpr std::chrono::milliseconds kQuietAfterDamage{500};

class SessionRunner {
 public:
  // Result code; on 0 the answer's payload is in `answer`.
  int run(Link& link, const Request& request, std::chrono::milliseconds timeout,
          std::vector<std::uint8_t>& answer);

 private:
  std::uint8_t seq_ = 0;
};

// Result code for a failed send or receive.
int result_for_send_error(const std::error_code& ec);
int result_for_receive_error(const std::error_code& ec);
bool is_link_lost(const std::error_code& ec);

}  // namespace tarvek::protolib
