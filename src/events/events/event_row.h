// One row of the event list: the event's shown line and the station it
// names, so that the station's phone number can be added to the line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "events/event_record.h"

namespace tarvek {

// The longest line the list keeps; longer lines are cut.
inline constexpr std::size_t kEventLineLimit = 150;

struct EventRow {
  std::string Event;  // display form, Windows-1250, possibly with " [number]"
  int NumIdx = -1;    // 0-based station named by an event 36 or 37; -1 otherwise
  // The record the line was made from, so the list can sort it by kind, line
  // and moment; empty for a row that came from text alone.
  std::optional<TEventRec> Record = std::nullopt;

  friend bool operator==(const EventRow&, const EventRow&) = default;
};

// Param - 1 for the two events that name a station (36 and 37); -1 for all
// other events. Param 0 therefore gives -1 and a Param beyond the model's
// stations an index that names none.
int EventStationIndex(const TEventRec& record);

// A row for a described line: tabs shown as blanks, cut to the limit.
EventRow MakeEventRow(std::string_view describedLine, int stationIndex);

// The line followed by " [" number "]"; an empty number leaves it as it is.
void AppendPhoneNumber(EventRow& row, std::string_view number);

}  // namespace tarvek
