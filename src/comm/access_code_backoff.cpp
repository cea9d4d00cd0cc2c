/*
 * Each Refused call lengthens the program-wide delay and sleeps it through a replaceable sleeper.
 * AccessBackoff hands out the single shared instance.
 */
#include "comm/access_code_backoff.h"

#include <chrono>
#include <thread>

namespace tarvek {

namespace {
constexpr int kFirstDelayMs = 2;
constexpr int kDoubleBelowMs = 60;

void SleepFor(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
}  // namespace

AccessCodeBackoff::AccessCodeBackoff() : sleep_(SleepFor) {}

void AccessCodeBackoff::Refused() {
  if (delay_ == 0) {
    delay_ = kFirstDelayMs;
  } else if (delay_ < kDoubleBelowMs) {
    // Doubling stops once the delay is 60 or more, so refusals wait 2, 4, 8, 16, 32, 64, and then
    // 64 ms each time after that.
    delay_ *= 2;
  }
  sleep_(delay_);
}

void AccessCodeBackoff::SetSleeper(Sleeper sleeper) { sleep_ = sleeper ? std::move(sleeper) : SleepFor; }

AccessCodeBackoff& AccessBackoff() {
  static AccessCodeBackoff backoff;
  return backoff;
}

}  // namespace tarvek
