// Runs one asynchronous asio operation to completion or to a deadline,
// cancelling it on the deadline. The basis of every blocking call with a
// time-out in the libraries.
#pragma once

#include <asio.hpp>
#include <optional>
#include <system_error>

#include "common/link.h"

namespace tarvek::protolib {

// start(handler) begins the operation; cancel() aborts it. The result is the
// operation's error, or asio::error::timed_out when the deadline came first.
template <class Start, class Cancel>
std::error_code run_with_deadline(asio::io_context& io, Clock::time_point deadline, Start&& start,
                                  Cancel&& cancel, std::size_t* transferred = nullptr) {
  std::optional<std::error_code> outcome;
  std::size_t count = 0;
  start([&outcome, &count](const std::error_code& ec, std::size_t n) {
    outcome = ec;
    count = n;
  });
  io.restart();
  bool timed_out = false;
  while (!outcome) {
    if (io.run_one_until(deadline) == 0 && !outcome) {
      if (Clock::now() >= deadline || io.stopped()) {
        timed_out = true;
        cancel();
        io.restart();
        while (!outcome) {
          if (io.run_one() == 0) break;
        }
        break;
      }
    }
  }
  if (transferred != nullptr) *transferred = count;
  if (timed_out) return asio::error::timed_out;
  return outcome.value_or(asio::error::timed_out);
}

}  // namespace tarvek::protolib
