// The timeline above the event list: the shown events per hour or per day,
// stacked by kind, with the undated ones in a bar of their own ("bez daty").
// A click on a segment names its period and kind; segments can be lit up.
#pragma once

#include <QChartView>
#include <set>
#include <utility>

#include "events/event_timeline.h"

class QBarSet;

namespace tarvek {

class EventTimelineChart : public QChartView {
  Q_OBJECT
 public:
  explicit EventTimelineChart(QWidget* parent = nullptr);

  // Draws the counts of `timeline` (kept until the next call).
  void Show(const EventTimeline& timeline);
  const EventTimeline& Timeline() const { return timeline_; }

  // Bars: the periods in order, then "bez daty" when there are undated events.
  int BarCount() const;
  // The label under a bar ("MM-DD gg:00", "RRRR-MM-DD", "bez daty") and the
  // whole period it counts (its tooltip).
  QString BarLabel(int bar) const;
  QString FullLabel(int bar) const;
  // The bar of a period of the timeline (-1: the undated).
  int BarOfPeriod(int period) const;
  // The count the chart draws for a kind in a bar.
  int DrawnCount(int bar, EventKind kind) const;
  // The middle of a segment in the viewport's coordinates, where a person
  // would click it.
  QPoint SegmentCenter(int bar, EventKind kind) const;

  // Lights up exactly these segments (bar, kind).
  void Highlight(const std::set<std::pair<int, EventKind>>& segments);
  bool IsHighlighted(int bar, EventKind kind) const;

 signals:
  // A segment was clicked: its period (-1: the undated) and kind.
  void SegmentClicked(int period, tarvek::EventKind kind);

 private:
  QBarSet* SetOf(EventKind kind) const;

  EventTimeline timeline_;
  std::array<QBarSet*, kEventKindCount> sets_{};
};

// The colour of a kind in the timeline.
QColor EventKindColor(EventKind kind);

}  // namespace tarvek
