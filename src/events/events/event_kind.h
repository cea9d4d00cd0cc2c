// What an event is about: one kind per event code (inputs, outputs, power,
// GSM/GPRS, tests, access and configuration, other) and the input line or
// output the event names, for the list's filters, timeline and summary.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "events/event_record.h"

namespace tarvek {

// In the order the timeline stacks them and the summary lists them.
enum class EventKind : std::uint8_t { Inputs, Outputs, Power, Gsm, Tests, Access, Other };
inline constexpr int kEventKindCount = 7;

inline constexpr std::array<EventKind, kEventKindCount> kEventKinds{
    EventKind::Inputs, EventKind::Outputs, EventKind::Power, EventKind::Gsm,
    EventKind::Tests,  EventKind::Access,  EventKind::Other};

EventKind KindOfEvent(std::uint8_t code);

// The kind's name for people (UTF-8, Polish) and for the command line
// (ASCII, one word).
std::string_view EventKindLabel(EventKind kind);
std::string_view EventKindKey(EventKind kind);
std::optional<EventKind> EventKindFromKey(std::string_view key);

// The input line (1-8) or output (1-4) the event names: the line of an
// alarm, a restore, a blocking, the line of a report sent about it; none
// when the event names no line, or one beyond the model's.
std::optional<int> EventInputLine(const TEventRec& record);
std::optional<int> EventOutput(const TEventRec& record);

}  // namespace tarvek
