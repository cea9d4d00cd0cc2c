/*
 * Counts the shown rows of an event list per hour or per day and per kind. TimesOf reads the
 * moment of each shown row once, into a vector parallel to `shown`. Count turns those moments into
 * time-ordered periods and tallies each row's kind into its period or into the undated counts. It
 * also records, for each row, the period that took it. The automatic BuildTimeline picks the step
 * from the spread of the moments, and EventSummaryText renders a daily timeline as text.
 */
#include "events/event_timeline.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>

#include "events/event_filter.h"
#include "events/event_moment.h"

namespace tarvek {

namespace {

using namespace std::chrono;

sys_seconds PeriodStart(sys_seconds time, TimelineStep step) {
  if (step == TimelineStep::Hour) return floor<hours>(time);
  return floor<days>(time);
}

seconds StepLength(TimelineStep step) {
  return step == TimelineStep::Hour ? seconds{hours{1}} : seconds{days{1}};
}

// Indices in `shown` are used as given, so each must lie within `rows`. A row without a record, or
// with an unreadable moment, yields nullopt.
std::vector<std::optional<sys_seconds>> TimesOf(std::span<const EventRow> rows, std::span<const int> shown) {
  std::vector<std::optional<sys_seconds>> times;
  times.reserve(shown.size());
  for (int index : shown) {
    const EventRow& row = rows[static_cast<std::size_t>(index)];
    times.push_back(row.Record ? EventTime(*row.Record) : std::nullopt);
  }
  return times;
}

EventTimeline Count(std::span<const EventRow> rows, std::span<const int> shown,
                    const std::vector<std::optional<sys_seconds>>& times, TimelineStep step) {
  EventTimeline timeline;
  timeline.step = step;
  std::map<sys_seconds, KindCounts> byStart;
  for (const auto& time : times) {
    // This only creates the key: the map's counts stay zero and serve just to collect the distinct
    // period starts in time order.
    if (time) byStart[PeriodStart(*time, step)];
  }
  if (!byStart.empty()) {
    const sys_seconds first = byStart.begin()->first;
    const sys_seconds last = byStart.rbegin()->first;
    // For example, a day step with events on the first and tenth day gives 9 + 1 = 10 periods, so
    // the eight empty days between them are added too. With the automatic hourly step the spread
    // is under 48 hours, which means at most 49 periods, so they are always contiguous.
    const auto span = static_cast<std::size_t>((last - first) / StepLength(step)) + 1;
    if (span <= kContiguousPeriods) {
      for (sys_seconds start = first; start <= last; start += StepLength(step)) byStart[start];
    }
  }
  std::map<sys_seconds, int> indexOf;
  for (const auto& [start, counts] : byStart) {
    // Map iteration is ordered by start, so period indices follow time.
    indexOf[start] = static_cast<int>(timeline.periods.size());
    timeline.periods.push_back({start, {}});
  }
  timeline.periodOfRow.reserve(shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const auto kind = static_cast<std::size_t>(KindOfRow(rows[static_cast<std::size_t>(shown[i])]));
    if (!times[i]) {
      ++timeline.undated[kind];
      timeline.periodOfRow.push_back(-1);
      continue;
    }
    // This always finds an existing entry, because the first pass inserted the start of every
    // dated row.
    const int period = indexOf[PeriodStart(*times[i], step)];
    ++timeline.periods[static_cast<std::size_t>(period)].counts[kind];
    timeline.periodOfRow.push_back(period);
  }
  return timeline;
}

int Sum(const KindCounts& counts) { return std::accumulate(counts.begin(), counts.end(), 0); }

}  // namespace

int TimelinePeriod::Total() const { return Sum(counts); }

bool EventTimeline::HasUndated() const { return Sum(undated) > 0; }

std::string EventTimeline::PeriodLabel(std::size_t period) const {
  const sys_seconds start = periods.at(period).start;
  return step == TimelineStep::Hour ? HourText(start) : DayText(floor<days>(start));
}

EventTimeline BuildTimeline(std::span<const EventRow> rows, std::span<const int> shown, TimelineStep step) {
  return Count(rows, shown, TimesOf(rows, shown), step);
}

EventTimeline BuildTimeline(std::span<const EventRow> rows, std::span<const int> shown) {
  const auto times = TimesOf(rows, shown);
  std::optional<sys_seconds> first, last;
  for (const auto& time : times) {
    if (!time) continue;
    if (!first || *time < *first) first = *time;
    if (!last || *time > *last) last = *time;
  }
  // With no dated row, `first` is empty and the step falls back to Day. A spread of exactly 48
  // hours is already daily.
  const bool hourly = first && (*last - *first) < kHourlySpan;
  return Count(rows, shown, times, hourly ? TimelineStep::Hour : TimelineStep::Day);
}

std::string EventSummaryText(std::span<const EventRow> rows, std::span<const int> shown) {
  const EventTimeline days = BuildTimeline(rows, shown, TimelineStep::Day);
  // The grand total starts from the undated counts and adds every period's counts, kind by kind.
  KindCounts total = days.undated;
  for (const TimelinePeriod& period : days.periods) {
    for (std::size_t k = 0; k < total.size(); ++k) total[k] += period.counts[k];
  }
  // Lists only the kinds with a nonzero count. For example, 2 of one kind and 1 of another give "
  // (label 2, label 1)", while all zeros give an empty string.
  auto kindsOf = [](const KindCounts& counts) {
    std::string text;
    for (EventKind kind : kEventKinds) {
      const int count = counts[static_cast<std::size_t>(kind)];
      if (count == 0) continue;
      text += text.empty() ? " (" : ", ";
      text += std::string(EventKindLabel(kind)) + " " + std::to_string(count);
    }
    return text.empty() ? text : text + ")";
  };
  std::string text = "Rodzaje zdarzeń:\n";
  for (EventKind kind : kEventKinds) {
    text += "  " + std::string(EventKindLabel(kind)) + ": " +
            std::to_string(total[static_cast<std::size_t>(kind)]) + "\n";
  }
  text += "  Razem: " + std::to_string(Sum(total)) + "\n";
  text += "Dni:\n";
  for (std::size_t i = 0; i < days.periods.size(); ++i) {
    const TimelinePeriod& period = days.periods[i];
    // Skips the empty periods that the contiguous fill added.
    if (period.Total() == 0) continue;
    text += "  " + days.PeriodLabel(i) + ": " + std::to_string(period.Total()) + kindsOf(period.counts) + "\n";
  }
  if (days.HasUndated()) {
    text += "  " + std::string(kUndatedLabel) + ": " + std::to_string(Sum(days.undated)) + kindsOf(days.undated) +
            "\n";
  }
  return text;
}

}  // namespace tarvek
