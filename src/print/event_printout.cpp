/*
 * Builds the event printout on a TUniPrinter: a bold heading, the shown/all event count, then a
 * ruled table of per-kind counts with a bar of marks for each period, then a one-column table of
 * the event lines. The timeline table is printed only when the timeline has periods or undated
 * events. One TMemTable serves both tables. Each fill closes the table, replaces its fields and
 * reopens it, which clears the rows, so the timeline must be printed before FillEventTable refills
 * the table.
 */
#include "print/event_printout.h"

#include <algorithm>
#include <numeric>

namespace tarvek {

namespace {

constexpr int kPeriodWidth = 16;   // "RRRR-MM-DD gg:00"
constexpr int kCountWidth = 9;
constexpr int kLongKindWidth = 12;  // "Dostęp i konfiguracja" over two lines
constexpr int kTotalWidth = 6;
constexpr int kEventWidth = 128;

// A zero count gives an empty cell rather than "0", and totals use the same rule.
std::string CountText(int count) { return count == 0 ? std::string() : std::to_string(count); }

int Sum(const KindCounts& counts) { return std::accumulate(counts.begin(), counts.end(), 0); }

void FillTimelineTable(TMemTable& table, const EventTimeline& timeline) {
  std::vector<TableField> fields{{"Okres", "Okres", kPeriodWidth, FieldAlignment::Left}};
  for (EventKind kind : kEventKinds) {
    const std::string label(EventKindLabel(kind));
    // Only the Access column gets the wider 12-character width; every other kind gets 9.
    const int width = kind == EventKind::Access ? kLongKindWidth : kCountWidth;
    fields.push_back({std::string(EventKindKey(kind)), label, width, FieldAlignment::Right});
  }
  fields.push_back({"Razem", "Razem", kTotalWidth, FieldAlignment::Right});
  fields.push_back({"Wykres", "Wykres", kTimelineBarWidth, FieldAlignment::Left});
  // SetFields throws std::logic_error on an open table, so the table is closed first; Open then
  // drops any rows left from an earlier fill.
  table.Close();
  table.SetFields(std::move(fields));
  table.Open();

  // The undated sum seeds the maximum so that the undated row's bar is scaled against the same
  // peak as the periods; e.g. period totals 3 and 10 with 4 undated give highest 10.
  int highest = Sum(timeline.undated);
  for (const TimelinePeriod& period : timeline.periods) highest = std::max(highest, period.Total());
  // Each row is the label, one cell per entry of counts, the total and the bar, in the order the
  // fields were added above.
  auto append = [&](const std::string& label, const KindCounts& counts) {
    std::vector<std::string> cells{label};
    for (int count : counts) cells.push_back(CountText(count));
    cells.push_back(CountText(Sum(counts)));
    cells.push_back(TimelineBar(Sum(counts), highest));
    table.Append(std::move(cells));
  };
  // Periods without events stay out of the paper.
  for (std::size_t i = 0; i < timeline.periods.size(); ++i) {
    // The label comes from the period's index, so it stays correct when empty periods before it
    // are skipped.
    if (timeline.periods[i].Total() > 0) append(timeline.PeriodLabel(i), timeline.periods[i].counts);
  }
  if (timeline.HasUndated()) append(std::string(kUndatedLabel), timeline.undated);
}

void FillEventTable(TMemTable& table, const std::vector<std::string>& lines) {
  table.Close();
  table.SetFields({{"Event", "Zdarzenie", kEventWidth, FieldAlignment::Left}});
  table.Open();
  for (const std::string& line : lines) table.Append({line});
}

// Starts a new line at column 0; bold is switched back off after the text so it does not carry
// over to later writes.
void Line(TUniPrinter& printer, const std::string& text, bool bold = false) {
  printer.NewLine();
  printer.SetColumn(0);
  if (bold) printer.SetBold(true);
  printer.WriteText(text);
  if (bold) printer.SetBold(false);
}

}  // namespace

std::string TimelineBar(int count, int highest) {
  if (count <= 0 || highest <= 0) return {};
  // Adding highest / 2 rounds to the nearest mark: count 3 of highest 10 gives (120 + 5) / 10 = 12
  // marks, while count 1 of highest 100 gives 0, which is raised to 1.
  const int marks = std::max(1, (count * kTimelineBarWidth + highest / 2) / highest);
  // A count above highest would exceed the width, so the marks are capped at kTimelineBarWidth.
  return std::string(static_cast<std::size_t>(std::min(marks, kTimelineBarWidth)), '#');
}

void BuildEventPrintout(TUniPrinter& printer, const std::vector<std::string>& lines, const EventTimeline& timeline,
                        int allCount) {
  // BeginDoc comes first because every other building call does nothing before it.
  printer.BeginDoc();
  printer.Title = "Zdarzenia";
  printer.SetAlignment(TAlignment::taLeftJustify);
  Line(printer, "Zdarzenia", true);
  Line(printer, "Pokazano: " + std::to_string(lines.size()) + " / " + std::to_string(allCount));
  printer.NewLine();
  TMemTable table;
  if (!timeline.periods.empty() || timeline.HasUndated()) {
    Line(printer, timeline.step == TimelineStep::Hour ? "Zdarzenia w kolejnych godzinach"
                                                      : "Zdarzenia w kolejnych dniach");
    printer.NewLine();
    FillTimelineTable(table, timeline);
    // Both true flags print the timeline with rules and borders; the event list below uses
    // neither.
    printer.PrintTableHeader(table, true, true);
    printer.PrintTable(table, true, true);
    printer.NewLine();
  }
  FillEventTable(table, lines);
  printer.PrintTableHeader(table, false, false);
  printer.PrintTable(table, false, false);
  // The table is left closed once both tables are printed.
  table.Close();
  printer.EndDoc();
}

}  // namespace tarvek
