// How long a sequence of chunks still takes, from the rate measured so far,
// and how its total time is said.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvek {

// After `done` of `total` steps in `elapsedSeconds` (counted from the end of
// the first step): the seconds still to go, once enough steps were timed to
// trust the rate; nothing before that, nor once the last step is done.
std::optional<int> SecondsLeft(double elapsedSeconds, int done, int total);

// "pozostało ok. 12 s", "pozostało ok. 2 min 05 s".
std::string TimeLeftText(int seconds);

// "Czas całej operacji: 15,3 s." for the log's last line.
inline constexpr std::string_view kTotalTimePrefix = "Czas całej operacji: ";
std::string TotalTimeText(double seconds);

}  // namespace tarvek
