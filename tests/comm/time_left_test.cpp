// The time-left estimate shown beside the progress, and the total time the
// Send's log ends with.
#include <gtest/gtest.h>

#include "comm/time_left.h"

namespace tarvek {
namespace {

TEST(TimeLeft, AnEstimateComesOnlyAfterAFewTimedStepsAndNotAtTheEnd) {
  struct Case {
    double elapsed;
    int done, total;
    std::optional<int> left;
  };
  const Case cases[] = {
      {0.0, 1, 129, std::nullopt},   // the first step only starts the clock
      {0.2, 3, 129, std::nullopt},   // two timed steps are too few
      {0.3, 4, 129, 12},             // 0.1 s a step, 125 to go
      {10.0, 101, 129, 3},           // 0.1 s a step, 28 to go
      {5.0, 129, 129, std::nullopt}, // done
      {1.0, 4, 3, std::nullopt},     // a count beyond its total says nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SecondsLeft(c.elapsed, c.done, c.total), c.left) << c.elapsed << " " << c.done << "/" << c.total;
  }
}

TEST(TimeLeft, TextsArePolish) {
  EXPECT_EQ(TimeLeftText(12), "pozostało ok. 12 s");
  EXPECT_EQ(TimeLeftText(125), "pozostało ok. 2 min 05 s");
  EXPECT_EQ(TotalTimeText(15.26), "Czas całej operacji: 15,3 s.");
  EXPECT_EQ(TotalTimeText(0.04), "Czas całej operacji: 0,0 s.");
}

}  // namespace
}  // namespace tarvek
