// The one line of text that describes an event: the moment, the code's
// description and the parameter. Texts are Windows-1250.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "events/event_record.h"

namespace tarvek {

// "20YY-MM-DD hh:mm:ss", each byte as two upper-case hex digits, so valid BCD
// reads as its decimal value and a damaged byte still shows as it is.
std::string EventDateText(std::span<const std::uint8_t, kEventMomentSize> moment);

// The code's description (tabs kept), " (", the parameter, ")"; with the
// date flag the moment and a blank in front.
std::string DescribeEvent(const TEventRec& record, bool withDate);

// What the event list shows and stores: every tab as four blanks.
std::string EventDisplayText(std::string_view line);

// How the event reader turns a record into text without knowing the model's
// codes. Empty until a connection to the transmitter was opened; the reader
// refuses to run while it is.
using EventDescriber =
    std::function<std::string(std::span<const std::uint8_t, kEventRecordSize> record, bool withDate)>;

// This model's describer: DescribeEvent over the record's bytes.
EventDescriber ModelEventDescriber();

}  // namespace tarvek
