// The moment of an event as a point in time, and the dates a person types
// to bound a list of events ("RRRR-MM-DD"). A damaged BCD moment has none.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "events/event_record.h"

namespace tarvek {

// The record's moment, read from BCD; none when a byte is not BCD or the
// date or time does not exist (month 13, 30 February, hour 24).
std::optional<std::chrono::sys_seconds> EventTime(const TEventRec& record);

// "RRRR-MM-DD" (blanks around it allowed) of a real day; none otherwise.
std::optional<std::chrono::sys_days> ParseEventDate(std::string_view text);

// "RRRR-MM-DD" and "RRRR-MM-DD gg:00" of a day and an hour.
std::string DayText(std::chrono::sys_days day);
std::string HourText(std::chrono::sys_seconds hour);

}  // namespace tarvek
