// Rows of the event list: which events name a station, the display form
// and its length limit, and the phone number added to a line.
#include <gtest/gtest.h>

#include "events/event_row.h"

namespace tarvek {
namespace {

TEST(EventStationIndex, OnlyTheTwoCallEventsNameAStation) {
  struct Case {
    std::uint8_t code;
    std::uint8_t param;
    int index;
  };
  const Case cases[] = {
      {36, 1, 0}, {37, 5, 4}, {37, 36, 35},  // the model's stations
      {37, 0, -1},                           // Param 0 names none
      {36, 37, 36}, {37, 255, 254},          // beyond the stations: kept, never marked
      {35, 5, -1}, {38, 5, -1}, {0, 5, -1},  // other events
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EventStationIndex(TEventRec{c.code, c.param}), c.index) << int(c.code) << "/" << int(c.param);
  }
}

TEST(EventRow, ShowsTabsAsFourBlanksAndKeepsAtMost150Characters) {
  EXPECT_EQ(MakeEventRow("\t\tA\tB", 3), (EventRow{"        A    B", 3}));
  const std::string longLine(140, 'x');
  EXPECT_EQ(MakeEventRow("\t\t\t" + longLine, -1).Event, std::string(12, ' ') + std::string(138, 'x'));
}

TEST(EventRow, PhoneNumberIsAddedInBracketsUnlessEmpty) {
  EventRow row{"line", 4};
  AppendPhoneNumber(row, "");
  EXPECT_EQ(row.Event, "line");
  AppendPhoneNumber(row, "+48600111222");
  EXPECT_EQ(row.Event, "line [+48600111222]");
  EventRow full{std::string(145, 'x'), 0};
  AppendPhoneNumber(full, "600111222");
  EXPECT_EQ(full.Event, std::string(145, 'x') + " [600");
}

}  // namespace
}  // namespace tarvek
