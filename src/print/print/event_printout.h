// The printed event list as page markup: the count of events shown, the
// timeline as a table of periods with their counts per kind and a bar of
// marks, then the shown events one a line.
#pragma once

#include <string>
#include <vector>

#include "events/event_timeline.h"
#include "print/uni_printer.h"

namespace tarvek {

// Marks in the bar of the busiest period.
inline constexpr int kTimelineBarWidth = 40;

// The bar of a period: `count` scaled so that `highest` fills the width;
// at least one mark for any event.
std::string TimelineBar(int count, int highest);

// Builds the whole document (BeginDoc .. EndDoc). `lines` are the shown
// events in UTF-8, `timeline` counts the same events, `allCount` is the
// number of events read.
void BuildEventPrintout(TUniPrinter& printer, const std::vector<std::string>& lines, const EventTimeline& timeline,
                        int allCount);

}  // namespace tarvek
