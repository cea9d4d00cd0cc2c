// Which events of a list a person wants to see: kinds, an input line or an
// output, a range of days and a piece of text. The window and the command
// line both ask this one rule.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "events/event_kind.h"
#include "events/event_row.h"

namespace tarvek {

struct EventFilter {
  std::array<bool, kEventKindCount> kinds{true, true, true, true, true, true, true};
  std::optional<int> input;   // line 1-8 the event names
  std::optional<int> output;  // output 1-4 the event names
  // Whole days, both included. An event without a readable moment is never
  // within a range.
  std::optional<std::chrono::sys_days> since;
  std::optional<std::chrono::sys_days> until;
  std::string text;  // Windows-1250; found anywhere in the line, any letter case

  bool Passes(EventKind kind) const { return kinds[static_cast<std::size_t>(kind)]; }
  // True when every event passes.
  bool IsOpen() const;
};

// The kind of a row; a row without its record counts as Other.
EventKind KindOfRow(const EventRow& row);

bool EventMatches(const EventFilter& filter, const EventRow& row);

// The Windows-1250 text in lower case (Polish capitals included), as the
// text search compares.
std::string FoldCase1250(std::string_view text);

}  // namespace tarvek
