// The growing wait after a wrong access code: 2 ms after the first refusal,
// doubling up to 64 ms, back to the start after a success with a code. It
// slows down guessing the code without bothering a user who mistyped once.
#pragma once

#include <functional>

namespace tarvek {

class AccessCodeBackoff {
 public:
  using Sleeper = std::function<void(int milliseconds)>;

  AccessCodeBackoff();

  // The delay that the next refusal will wait (0: none has happened yet).
  int Delay() const { return delay_; }
  // A refusal: lengthen the delay and wait it.
  void Refused();
  // A session with an access code succeeded.
  void Reset() { delay_ = 0; }
  // Tests watch the waits instead of timing them.
  void SetSleeper(Sleeper sleeper);

 private:
  int delay_ = 0;
  Sleeper sleep_;
};

// The delay is the program's, not one connection's: it outlives the window.
AccessCodeBackoff& AccessBackoff();

}  // namespace tarvek
