// Events counted per hour or per day and per kind, for the timeline above
// the list and the summary of the command line. Events whose moment cannot
// be read are counted apart ("bez daty"), never on some day.
#pragma once

#include <array>
#include <chrono>
#include <span>
#include <string>
#include <vector>

#include "events/event_kind.h"
#include "events/event_row.h"

namespace tarvek {

enum class TimelineStep { Hour, Day };

// Events within two days of each other are counted per hour, others per day.
inline constexpr std::chrono::hours kHourlySpan{48};
// Up to this many periods every period between the first and the last event
// is kept, empty or not; beyond it only the periods that have events.
inline constexpr std::size_t kContiguousPeriods = 120;

inline constexpr std::string_view kUndatedLabel = "bez daty";

using KindCounts = std::array<int, kEventKindCount>;

struct TimelinePeriod {
  std::chrono::sys_seconds start;
  KindCounts counts{};
  int Total() const;
};

struct EventTimeline {
  TimelineStep step = TimelineStep::Day;
  std::vector<TimelinePeriod> periods;  // in time order
  KindCounts undated{};
  // For every row given, the index of its period, or -1 for "bez daty".
  std::vector<int> periodOfRow;

  bool HasUndated() const;
  // "RRRR-MM-DD" or "RRRR-MM-DD gg:00".
  std::string PeriodLabel(std::size_t period) const;
};

// Counts rows[i] for every i in `shown`. The step follows the span of the
// dated events unless one is given.
EventTimeline BuildTimeline(std::span<const EventRow> rows, std::span<const int> shown);
EventTimeline BuildTimeline(std::span<const EventRow> rows, std::span<const int> shown, TimelineStep step);

// Counts per kind and per day of the rows in `shown`, as lines of UTF-8 text.
std::string EventSummaryText(std::span<const EventRow> rows, std::span<const int> shown);

}  // namespace tarvek
