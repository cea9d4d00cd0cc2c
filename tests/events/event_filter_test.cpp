// Sorting events into kinds, the line or output they name, their moment
// from BCD, the dates people type, and the filter the list and the command
// line share.
#include <gtest/gtest.h>

#include "events/event_filter.h"
#include "events/event_moment.h"
#include "events/event_text.h"

namespace tarvek {
namespace {

using namespace std::chrono;

EventRow RowOf(TEventRec record) {
  // Builds a row the way the event list does, with the dated description and station index, and
  // keeps the raw record so the filter can use code, parameter and moment.
  EventRow row = MakeEventRow(DescribeEvent(record, true), EventStationIndex(record));
  row.Record = record;
  return row;
}

TEST(EventKind, EveryCodeHasTheKindItsDescriptionSays) {
  struct Case {
    std::uint8_t code;
    EventKind kind;
  };
  const Case cases[] = {
      {3, EventKind::Inputs},  {13, EventKind::Inputs},  {23, EventKind::Inputs}, {4, EventKind::Outputs},
      {5, EventKind::Outputs}, {6, EventKind::Power},    {7, EventKind::Power},   {68, EventKind::Power},
      {31, EventKind::Gsm},    {45, EventKind::Gsm},     {16, EventKind::Gsm},    {17, EventKind::Tests},
      {65, EventKind::Tests},  {1, EventKind::Access},   {19, EventKind::Access}, {42, EventKind::Access},
      {0, EventKind::Other},   {28, EventKind::Other},   {55, EventKind::Other},  {69, EventKind::Other},
      {255, EventKind::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(KindOfEvent(c.code), c.kind) << int(c.code);
}

TEST(EventKind, KeysAndLabelsNameEachKindOnce) {
  for (EventKind kind : kEventKinds) {
    // Keys must round-trip for every kind, and every label must be non-empty.
    EXPECT_EQ(EventKindFromKey(EventKindKey(kind)), kind);
    EXPECT_FALSE(EventKindLabel(kind).empty());
  }
  EXPECT_EQ(EventKindLabel(EventKind::Inputs), "Wejścia");
  // A spelling close to the label is not accepted as a key.
  EXPECT_EQ(EventKindFromKey("Wejscia"), std::nullopt);
  EXPECT_EQ(EventKindFromKey(""), std::nullopt);
}

TEST(EventKind, LinesAndOutputsNamedByParameterCodeOrReport) {
  struct Case {
    std::uint8_t code;
    std::uint8_t param;
    std::optional<int> line;
    std::optional<int> output;
  };
  const Case cases[] = {
      {3, 3, 3, {}},    {13, 8, 8, {}},   {3, 9, {}, {}},  {3, 0, {}, {}},   // the line itself, within 1-8
      {38, 0x2F, 2, {}}, {39, 0x0F, {}, {}},                                  // line in the high four bits
      {16, 5, 3, {}},   {43, 11, 1, {}},  {47, 18, 8, {}},                    // alarm and restore reports
      {16, 19, {}, 1},  {16, 26, {}, 4},  {16, 27, {}, {}}, {16, 2, {}, {}},  // output reports, others
      {4, 2, {}, 2},    {5, 4, {}, 4},    {5, 5, {}, {}},                     // outputs
      {6, 3, {}, {}},   {36, 3, {}, {}},                                      // a number that is no line
  };
  for (const Case& c : cases) {
    // Only code and parameter are set and the moment bytes stay zero, since line and output depend
    // on these two only.
    const TEventRec record{c.code, c.param};
    EXPECT_EQ(EventInputLine(record), c.line) << int(c.code) << "/" << int(c.param);
    EXPECT_EQ(EventOutput(record), c.output) << int(c.code) << "/" << int(c.param);
  }
}

TEST(EventMoment, ValidBcdGivesTheMomentAndDamageGivesNone) {
  // BCD bytes read as decimal digits: 0x24 is year 2024, 0x12 day 12, 0x22 hour 22.
  EXPECT_EQ(EventTime(TEventRec{1, 0, 0x24, 0x03, 0x12, 0x22, 0x15, 0x07}),
            sys_days{2024y / March / 12} + 22h + 15min + 7s);
  const TEventRec damaged[] = {
      {1, 0, 0x1A, 0x03, 0x12, 0, 0, 0},     // a byte that is not BCD
      {1, 0, 0x24, 0x13, 0x01, 0, 0, 0},     // month 13
      {1, 0, 0x23, 0x02, 0x29, 0, 0, 0},     // 29 February of a common year
      {1, 0, 0x24, 0x00, 0x10, 0, 0, 0},     // month 0
      {1, 0, 0x24, 0x01, 0x10, 0x24, 0, 0},  // hour 24
      {1, 0, 0x24, 0x01, 0x10, 0, 0x60, 0},  // minute 60
  };
  // The month is printed in decimal, so hex-like bytes such as 0x13 show as 19.
  for (const TEventRec& record : damaged) EXPECT_EQ(EventTime(record), std::nullopt) << int(record.Month);
  EXPECT_NE(EventTime(TEventRec{1, 0, 0x24, 0x02, 0x29, 0, 0, 0}), std::nullopt);  // a leap year
}

TEST(EventMoment, TypedDatesAreWholeRealDays) {
  EXPECT_EQ(ParseEventDate("2024-03-12"), sys_days{2024y / March / 12});
  // Surrounding blanks are dropped, but each part must have its full width and the date must
  // exist.
  EXPECT_EQ(ParseEventDate(" 2024-03-12 "), sys_days{2024y / March / 12});
  for (const char* bad : {"", "2024-3-12", "2024-13-01", "2023-02-29", "12.03.2024", "2024-03-1x", "2024/03/12"}) {
    EXPECT_EQ(ParseEventDate(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(DayText(sys_days{2024y / March / 2}), "2024-03-02");
  EXPECT_EQ(HourText(sys_days{2024y / March / 2} + 7h), "2024-03-02 07:00");
}

TEST(EventFilter, EachConditionAloneAndTogether) {
  const EventRow trip = RowOf({3, 3, 0x24, 0x03, 0x12, 0x22, 0x15, 0x00});
  const EventRow report = RowOf({16, 5, 0x24, 0x03, 0x12, 0x22, 0x15, 0x10});  // SMS: alarm on line 3
  const EventRow mains = RowOf({6, 0, 0x24, 0x03, 0x13, 0x01, 0x30, 0x00});
  const EventRow output = RowOf({4, 2, 0x24, 0x03, 0x13, 0x05, 0x00, 0x00});
  // Month byte 0x13 is no real month, so this row has no moment but keeps its code and parameter.
  const EventRow undated = RowOf({3, 3, 0x24, 0x13, 0x01, 0x25, 0x00, 0x00});
  // A row built from text alone, with station -1. It falls into the Other kind and has no line,
  // output or moment.
  const EventRow textOnly{"Zdarzenie bez rekordu", -1};
  const std::vector<const EventRow*> rows{&trip, &report, &mains, &output, &undated, &textOnly};

  auto matching = [&rows](const EventFilter& filter) {
    std::vector<const EventRow*> found;
    for (const EventRow* row : rows) {
      if (EventMatches(filter, *row)) found.push_back(row);
    }
    return found;
  };
  EventFilter open;
  EXPECT_TRUE(open.IsOpen());
  // A default filter is open and lets every row through.
  EXPECT_EQ(matching(open), rows);

  EventFilter inputs;
  inputs.kinds.fill(false);
  inputs.kinds[static_cast<std::size_t>(EventKind::Inputs)] = true;
  // The undated row still matches, because the kind comes from the code alone.
  EXPECT_EQ(matching(inputs), (std::vector<const EventRow*>{&trip, &undated}));

  EventFilter other;
  other.kinds.fill(false);
  other.kinds[static_cast<std::size_t>(EventKind::Other)] = true;
  EXPECT_EQ(matching(other), (std::vector<const EventRow*>{&textOnly}));

  EventFilter line3;
  line3.input = 3;
  EXPECT_EQ(matching(line3), (std::vector<const EventRow*>{&trip, &report, &undated}));
  line3.kinds = inputs.kinds;
  EXPECT_EQ(matching(line3), (std::vector<const EventRow*>{&trip, &undated}));

  EventFilter output2;
  output2.output = 2;
  EXPECT_EQ(matching(output2), (std::vector<const EventRow*>{&output}));

  // Whole days, both ends included; an undated event is in no range.
  EventFilter night;
  night.since = sys_days{2024y / March / 13};
  // The lower end covers only the 13th, so both rows of the 12th drop out and so does the undated
  // one.
  EXPECT_EQ(matching(night), (std::vector<const EventRow*>{&mains, &output}));
  night.until = sys_days{2024y / March / 13};
  EXPECT_EQ(matching(night), (std::vector<const EventRow*>{&mains, &output}));
  EventFilter tuesday;
  tuesday.until = sys_days{2024y / March / 12};
  // The upper end includes the whole of the 12th, so the trip at 22:15 on that day still counts.
  EXPECT_EQ(matching(tuesday), (std::vector<const EventRow*>{&trip, &report}));
  EXPECT_FALSE(tuesday.IsOpen());

  // Any letter case, Polish capitals too: "ZASILANIA" and "WEJŚCIOWEJ".
  EventFilter text;
  text.text = "ZASILANIA";
  EXPECT_EQ(matching(text), (std::vector<const EventRow*>{&mains}));
  // The string is split in two so the hex escape stops before "C", which would otherwise be read
  // as part of the escape.
  text.text = "WEJ\x8C" "CIOWEJ";
  EXPECT_EQ(matching(text), (std::vector<const EventRow*>{&trip, &undated}));
  text.text = "linii 3";
  // Only the report's description contains this text.
  EXPECT_EQ(matching(text), (std::vector<const EventRow*>{&report}));
}

TEST(EventFilter, FoldingLowersPolishCapitalsInWindows1250) {
  // ĄĆĘŁŃÓŚŹŻ
  EXPECT_EQ(FoldCase1250("\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF" "AZ"), "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF" "az");
  // Bytes that are not letters pass through unchanged.
  EXPECT_EQ(FoldCase1250("\xD7 1-9 []"), "\xD7 1-9 []");
}

}  // namespace
}  // namespace tarvek
