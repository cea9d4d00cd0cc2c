/*
 * Builds the one-line text of an event from its code description, its parameter text and,
 * optionally, its BCD moment. The display form turns each tab into four blanks.
 * ModelEventDescriber wraps DescribeEvent so that a reader can work from raw 8-byte records.
 */
#include "events/event_text.h"

#include "events/event_descriptions.h"
#include "events/parameter_texts.h"
#include "text/hex.h"

namespace tarvek {

namespace {
constexpr std::string_view kTabAsBlanks = "    ";
}  // namespace

std::string EventDateText(std::span<const std::uint8_t, kEventMomentSize> moment) {
  const auto two = [&moment](std::size_t i) { return BytesToHex(moment.subspan(i, 1)); };
  // The century is always written as 20, so year byte 0x08 gives "2008".
  return "20" + two(0) + "-" + two(1) + "-" + two(2) + " " + two(3) + ":" + two(4) + ":" + two(5);
}

std::string DescribeEvent(const TEventRec& record, bool withDate) {
  std::string text = EventCodeText(record.Code);
  text += " (" + EventParameterText(record.Code, record.Param) + ")";
  if (withDate) text = EventDateText(EventMoment(record)) + " " + text;
  return text;
}

std::string EventDisplayText(std::string_view line) {
  std::string shown;
  // Each tab grows the text by three bytes, so 12 spare bytes cover four tabs without
  // reallocating.
  shown.reserve(line.size() + 12);
  for (const char c : line) {
    if (c == '\t') {
      shown += kTabAsBlanks;
    } else {
      shown += c;
    }
  }
  return shown;
}

EventDescriber ModelEventDescriber() {
  return [](std::span<const std::uint8_t, kEventRecordSize> record, bool withDate) {
    return DescribeEvent(EventRecordFromBytes(record), withDate);
  };
}

}  // namespace tarvek
