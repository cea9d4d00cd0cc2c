// The printed event list as markup: the bar of a period, the timeline's
// table on the first page before the events, only periods that have events,
// and a long list going on over further pages under its footer.
#include <gtest/gtest.h>

#include "events/event_text.h"
#include "print/event_printout.h"

namespace tarvek {
namespace {

TEST(EventPrintout, TheBarScalesToTheBusiestPeriodWithAMarkForAnyEvent) {
  struct Case {
    int count;
    int highest;
    std::size_t marks;
  };
  const Case cases[] = {{0, 5, 0}, {5, 5, 40}, {1, 1000, 1}, {3, 4, 30}, {1, 0, 0}, {7, 5, 40}};
  for (const Case& c : cases) {
    EXPECT_EQ(TimelineBar(c.count, c.highest), std::string(c.marks, '#')) << c.count << "/" << c.highest;
  }
}

std::vector<EventRow> Rows(int count, std::uint8_t hourBcd) {
  std::vector<EventRow> rows;
  for (int i = 0; i < count; ++i) {
    const TEventRec record{3, 2, 0x24, 0x03, 0x12, hourBcd, 0x00, static_cast<std::uint8_t>(i % 10)};
    rows.push_back(MakeEventRow(DescribeEvent(record, true), -1));
    rows.back().Record = record;
  }
  return rows;
}

TEST(EventPrintout, TimelineFirstThenTheEventsOverAsManyPagesAsTheyNeed) {
  // 80 events at 20:00, one at 22:00 and one undated: three printed periods,
  // 21:00 left out.
  std::vector<EventRow> rows = Rows(80, 0x20);
  rows.push_back(Rows(1, 0x22).front());
  rows.push_back(Rows(1, 0x1A).front());
  std::vector<int> shown(rows.size());
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    shown[i] = static_cast<int>(i);
    lines.push_back(rows[i].Event);  // ASCII only here: UTF-8 as it is
  }
  TUniPrinter printer;
  SetUpProgramPages(printer);
  BuildEventPrintout(printer, lines, BuildTimeline(rows, shown), 100);

  ASSERT_GE(printer.PageCount(), 2);
  const std::string& first = printer.Page(1);
  const auto at = [&first](const std::string& text) { return first.find(text); };
  EXPECT_NE(at("Pokazano: 82 / 100"), std::string::npos);
  EXPECT_LT(at("Zdarzenia w kolejnych godzinach"), at("2024-03-12 20:00"));
  EXPECT_LT(at("2024-03-12 20:00"), at("2024-03-12 22:00"));
  EXPECT_LT(at("2024-03-12 22:00"), at("bez daty"));
  EXPECT_EQ(at("2024-03-12 21:00"), std::string::npos);
  EXPECT_LT(at("bez daty"), at("Zdarzenie"));
  EXPECT_NE(at(std::string(40, '#')), std::string::npos);  // the busiest period
  EXPECT_NE(at("--- Strona 1 z " + std::to_string(printer.PageCount()) + " ---"), std::string::npos);
  // The last event is on the last page.
  EXPECT_NE(printer.Page(printer.PageCount()).find(lines.back()), std::string::npos);
}

TEST(EventPrintout, NoEventsShownPrintsTheCountAndNoTimeline) {
  TUniPrinter printer;
  SetUpProgramPages(printer);
  BuildEventPrintout(printer, {}, EventTimeline{}, 15);
  ASSERT_EQ(printer.PageCount(), 1);
  EXPECT_NE(printer.Page(1).find("Pokazano: 0 / 15"), std::string::npos);
  EXPECT_EQ(printer.Page(1).find("Zdarzenia w kolejnych"), std::string::npos);
}

}  // namespace
}  // namespace tarvek
