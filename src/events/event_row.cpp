/*
 * Makes event list rows from described lines, cut to kEventLineLimit bytes. It also finds the
 * station that a dialling or number-reached event names, and appends that station's phone number
 * to a row.
 */
#include "events/event_row.h"

#include "events/event_text.h"

namespace tarvek {

namespace {
constexpr std::uint8_t kCodeDialling = 36;
constexpr std::uint8_t kCodeNumberReached = 37;

void CutToLimit(std::string& line) {
  if (line.size() > kEventLineLimit) line.resize(kEventLineLimit);
}
}  // namespace

int EventStationIndex(const TEventRec& record) {
  if (record.Code != kCodeDialling && record.Code != kCodeNumberReached) return -1;
  // For code 36 or 37, Param 3 gives station index 2.
  return static_cast<int>(record.Param) - 1;
}

EventRow MakeEventRow(std::string_view describedLine, int stationIndex) {
  EventRow row{EventDisplayText(describedLine), stationIndex};
  CutToLimit(row.Event);
  return row;
}

void AppendPhoneNumber(EventRow& row, std::string_view number) {
  if (number.empty()) return;
  row.Event += " [";
  row.Event += number;
  row.Event += "]";
  // The cut comes after the number is added, so a line near the limit can lose the end of its
  // number.
  CutToLimit(row.Event);
}

}  // namespace tarvek
