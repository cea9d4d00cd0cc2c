// Counting events per hour or day and per kind: the fixture log counted by
// hand, the step chosen by the span, "bez daty" apart, gaps kept or dropped,
// and the summary text of the command line.
#include <gtest/gtest.h>

#include <numeric>

#include "events/event_text.h"
#include "events/event_timeline.h"
#include "fixture_event_log.h"
#include "text/hex.h"

namespace tarvek {
namespace {

using namespace std::chrono;

EventRow RowOf(const TEventRec& record) {
  EventRow row = MakeEventRow(DescribeEvent(record, true), EventStationIndex(record));
  row.Record = record;
  return row;
}

TEventRec RecordFromHex(const std::string& hex) {
  std::array<std::uint8_t, kEventRecordSize> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<std::uint8_t>(HexDigitValue(hex[2 * i]) * 16 + HexDigitValue(hex[2 * i + 1]));
  }
  return EventRecordFromBytes(bytes);
}

std::vector<EventRow> FixtureRows() {
  std::vector<EventRow> rows;
  for (const std::string& hex : testing::FixtureEventLog()) rows.push_back(RowOf(RecordFromHex(hex)));
  return rows;
}

std::vector<int> All(std::size_t count) {
  std::vector<int> shown(count);
  std::iota(shown.begin(), shown.end(), 0);
  return shown;
}

// Counts in the order of the kinds: inputs, outputs, power, GSM/GPRS,
// tests, access, other.
static_assert(kEventKindCount == std::tuple_size_v<decltype(testing::FixtureBar::counts)>);

TEST(EventTimeline, TheFixtureNightCountedPerHourByKind) {
  const auto rows = FixtureRows();
  const EventTimeline timeline = BuildTimeline(rows, All(rows.size()));
  EXPECT_EQ(timeline.step, TimelineStep::Hour);
  // Every hour but the last bar, which is "bez daty".
  const auto& expected = testing::kFixtureHourlyBars;
  ASSERT_EQ(timeline.periods.size() + 1, std::size(expected));
  for (std::size_t i = 0; i < timeline.periods.size(); ++i) {
    EXPECT_EQ(timeline.PeriodLabel(i), expected[i].label);
    EXPECT_EQ(timeline.periods[i].counts, expected[i].counts) << expected[i].label;
  }
  // The damaged moments: never on some hour.
  EXPECT_EQ(timeline.undated, std::rbegin(expected)->counts);
  EXPECT_TRUE(timeline.HasUndated());
  // Row by row: the first row (08:00) is in the last period; rows 8 and 9
  // have no moment.
  ASSERT_EQ(timeline.periodOfRow.size(), rows.size());
  EXPECT_EQ(timeline.periodOfRow[0], 12);
  EXPECT_EQ(timeline.periodOfRow[8], -1);
  EXPECT_EQ(timeline.periodOfRow[9], -1);
  EXPECT_EQ(timeline.periodOfRow[14], 0);
}

TEST(EventTimeline, OnlyTheShownRowsAreCounted) {
  const auto rows = FixtureRows();
  const std::vector<int> shown{6, 7, 9};  // the mains, and an undated input
  const EventTimeline timeline = BuildTimeline(rows, shown);
  EXPECT_EQ(timeline.step, TimelineStep::Hour);
  ASSERT_EQ(timeline.periods.size(), 4u);  // 01:00 .. 04:00
  EXPECT_EQ(timeline.periods.front().counts, (KindCounts{0, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(timeline.periodOfRow, (std::vector<int>{3, 0, -1}));
  EXPECT_EQ(timeline.undated, (KindCounts{1, 0, 0, 0, 0, 0, 0}));
}

TEST(EventTimeline, TheStepFollowsTheSpanAndLongGapsAreLeftOut) {
  auto at = [](int month, int day, int hour) {
    auto bcd = [](int v) { return static_cast<std::uint8_t>(v / 10 * 16 + v % 10); };
    return RowOf(TEventRec{6, 0, 0x24, bcd(month), bcd(day), bcd(hour), 0, 0});
  };
  // Just under two days: per hour, every hour kept.
  std::vector<EventRow> rows{at(3, 1, 0), at(3, 2, 23)};
  EventTimeline timeline = BuildTimeline(rows, All(rows.size()));
  EXPECT_EQ(timeline.step, TimelineStep::Hour);
  EXPECT_EQ(timeline.periods.size(), 48u);
  // Two days apart: per day.
  rows = {at(3, 1, 0), at(3, 3, 0)};
  timeline = BuildTimeline(rows, All(rows.size()));
  EXPECT_EQ(timeline.step, TimelineStep::Day);
  EXPECT_EQ(timeline.periods.size(), 3u);
  EXPECT_EQ(timeline.PeriodLabel(1), "2024-03-02");
  // Days spread over more than the kept span: only days with events.
  rows = {at(1, 1, 0), at(9, 30, 12), at(9, 30, 13)};
  timeline = BuildTimeline(rows, All(rows.size()));
  ASSERT_EQ(timeline.periods.size(), 2u);
  EXPECT_EQ(timeline.periods[1].Total(), 2);
  // Nothing dated: no periods at all.
  rows = {RowOf(TEventRec{6, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0})};
  timeline = BuildTimeline(rows, All(rows.size()));
  EXPECT_TRUE(timeline.periods.empty());
  EXPECT_EQ(timeline.undated[static_cast<std::size_t>(EventKind::Power)], 1);
  EXPECT_TRUE(BuildTimeline(rows, {}).periods.empty());
}

TEST(EventSummary, CountsPerKindAndPerDayWithTheUndatedApart) {
  const auto rows = FixtureRows();
  EXPECT_EQ(EventSummaryText(rows, All(rows.size())),
            "Rodzaje zdarzeń:\n"
            "  Wejścia: 5\n"
            "  Wyjścia: 2\n"
            "  Zasilanie: 2\n"
            "  GSM/GPRS: 2\n"
            "  Testy: 1\n"
            "  Dostęp i konfiguracja: 1\n"
            "  Inne: 2\n"
            "  Razem: 15\n"
            "Dni:\n"
            "  2024-03-12: 5 (Wejścia 3, GSM/GPRS 1, Inne 1)\n"
            "  2024-03-13: 8 (Wejścia 1, Wyjścia 2, Zasilanie 2, GSM/GPRS 1, Testy 1, Dostęp i konfiguracja 1)\n"
            "  bez daty: 2 (Wejścia 1, Inne 1)\n");
}

}  // namespace
}  // namespace tarvek
