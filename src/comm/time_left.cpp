// The time-left estimate of the progress shown and the total time logged.
#include "comm/time_left.h"

#include <cmath>
#include <cstdio>

namespace tarvek {

namespace {
// The first steps include the connection settling; a rate needs a few.
constexpr int kStepsBeforeEstimate = 3;
}  // namespace

std::optional<int> SecondsLeft(double elapsedSeconds, int done, int total) {
  const int timed = done - 1;  // the first step only starts the clock
  if (timed < kStepsBeforeEstimate || done >= total || elapsedSeconds < 0) return std::nullopt;
  return static_cast<int>(std::lround(elapsedSeconds / timed * (total - done)));
}

std::string TimeLeftText(int seconds) {
  char text[48];
  if (seconds < 60) {
    std::snprintf(text, sizeof text, "pozostało ok. %d s", seconds);
  } else {
    std::snprintf(text, sizeof text, "pozostało ok. %d min %02d s", seconds / 60, seconds % 60);
  }
  return text;
}

std::string TotalTimeText(double seconds) {
  // Tenths by hand: the Polish decimal comma, whatever the machine's locale.
  const long tenths = std::lround(seconds * 10);
  return std::string(kTotalTimePrefix) + std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " s.";
}

}  // namespace tarvek
