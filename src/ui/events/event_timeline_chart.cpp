/*
 * Draws an EventTimeline as stacked bars, with one bar set per event kind and one bar per period,
 * plus a trailing bar for undated events. Show rebuilds the whole chart and records each kind's
 * set in sets_. The lookup, highlight and geometry methods read those sets, so they rely on Show
 * having run; the constructor does this once with an empty timeline. A bar index equal to the
 * number of periods is the undated bar, and clicks turn it back into period -1.
 */
#include "ui/events/event_timeline_chart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QCursor>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>

namespace tarvek {

namespace {

// More bars than this and their labels stand upright.
constexpr int kLevelLabelBars = 8;
// The periods' labels a little smaller than the text around them.
constexpr qreal kLabelScale = 0.85;
// Most steps on the count axis.
constexpr int kCountTicks = 5;
// "RRRR-" in front of a period's label.
constexpr int kYearPrefix = 5;

QString Label(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

}  // namespace

QColor EventKindColor(EventKind kind) {
  // Indexed by the kind's enum value, so the entries must follow EventKind's order and number
  // kEventKindCount.
  static const std::array<QColor, kEventKindCount> colors{
      QColor(0xC0, 0x39, 0x2B),  // inputs: red, the alarms
      QColor(0xE6, 0x7E, 0x22),  // outputs
      QColor(0xD4, 0xAC, 0x0D),  // power
      QColor(0x29, 0x80, 0xB9),  // GSM/GPRS
      QColor(0x27, 0xAE, 0x60),  // tests
      QColor(0x8E, 0x44, 0xAD),  // access and configuration
      QColor(0x7F, 0x8C, 0x8D),  // other
  };
  return colors[static_cast<std::size_t>(kind)];
}

EventTimelineChart::EventTimelineChart(QWidget* parent) : QChartView(parent) {
  setObjectName(QStringLiteral("chZdarzenia"));
  setRenderHint(QPainter::Antialiasing, false);
  Show(EventTimeline{});
}

void EventTimelineChart::Show(const EventTimeline& timeline) {
  // The timeline is copied because the label, click and tooltip code reads it after this call
  // returns.
  timeline_ = timeline;
  // A fresh chart each time: series and axes replaced inside one chart leave
  // the old labels drawn until the whole view repaints.
  auto* c = new QChart;
  c->setAnimationOptions(QChart::NoAnimation);
  c->legend()->setAlignment(Qt::AlignRight);
  c->setMargins(QMargins(4, 4, 4, 4));

  auto* series = new QStackedBarSeries;
  series->setBarWidth(0.8);
  QStringList categories;
  for (int bar = 0; bar < BarCount(); ++bar) categories << BarLabel(bar);
  int highest = 0;
  // highest is the tallest stacked total over all bars, the undated one included, and sets the top
  // of the count axis.
  for (int bar = 0; bar < BarCount(); ++bar) {
    const bool undated = bar == static_cast<int>(timeline_.periods.size());
    const KindCounts& counts = undated ? timeline_.undated : timeline_.periods[static_cast<std::size_t>(bar)].counts;
    int total = 0;
    for (int count : counts) total += count;
    highest = std::max(highest, total);
  }
  for (EventKind kind : kEventKinds) {
    const auto k = static_cast<std::size_t>(kind);
    auto* set = new QBarSet(Label(EventKindLabel(kind)));
    set->setObjectName(QStringLiteral("kind%1").arg(k + 1));
    set->setColor(EventKindColor(kind));
    set->setBorderColor(EventKindColor(kind).darker(130));
    set->setSelectedColor(EventKindColor(kind).darker(260));
    QList<qreal> values;
    values.reserve(categories.size());
    for (const TimelinePeriod& period : timeline_.periods) values << period.counts[k];
    // The undated value goes last, at the position that BarCount and FullLabel give the undated
    // bar.
    if (timeline_.HasUndated()) values << timeline_.undated[k];
    set->append(values);
    connect(set, &QBarSet::clicked, this, [this, kind](int bar) {
      // Any index at or past the period count is the undated bar, reported as period -1.
      const bool undated = bar >= static_cast<int>(timeline_.periods.size());
      emit SegmentClicked(undated ? -1 : bar, kind);
    });
    connect(set, &QBarSet::hovered, this, [this, set](bool inside, int bar) {
      if (!inside) return QToolTip::hideText();
      QToolTip::showText(QCursor::pos(), QStringLiteral("%1\n%2: %3")
                                             .arg(FullLabel(bar), set->label())
                                             .arg(static_cast<int>(set->at(bar))));
    });
    series->append(set);
    // sets_ holds raw pointers to sets owned through the series by the chart; the next Show
    // replaces them when it deletes that chart.
    sets_[k] = set;
  }
  c->addSeries(series);

  auto* periods = new QBarCategoryAxis;
  periods->append(categories);
  periods->setLabelsAngle(categories.size() > kLevelLabelBars ? -90 : 0);
  QFont small = periods->labelsFont();
  small.setPointSizeF(small.pointSizeF() * kLabelScale);
  periods->setLabelsFont(small);
  c->addAxis(periods, Qt::AlignBottom);
  series->attachAxis(periods);
  // Whole numbers on every tick: the top rounded up to a whole step.
  const int ticks = std::clamp(highest, 1, kCountTicks);
  const int step = (std::max(highest, 1) + ticks - 1) / ticks;
  auto* counts = new QValueAxis;
  counts->setLabelFormat(QStringLiteral("%d"));
  counts->setRange(0, step * ticks);
  counts->setTickCount(ticks + 1);
  c->addAxis(counts, Qt::AlignLeft);
  series->attachAxis(counts);
  c->setTitle(timeline_.step == TimelineStep::Hour ? QStringLiteral("Zdarzenia w kolejnych godzinach")
                                                   : QStringLiteral("Zdarzenia w kolejnych dniach"));
  // The old chart is deleted only once the view holds the new one, and its bar sets go with it.
  QChart* old = chart();
  setChart(c);
  delete old;
}

int EventTimelineChart::BarCount() const {
  return static_cast<int>(timeline_.periods.size()) + (timeline_.HasUndated() ? 1 : 0);
}

QString EventTimelineChart::FullLabel(int bar) const {
  if (bar == static_cast<int>(timeline_.periods.size())) return Label(kUndatedLabel);
  return QString::fromStdString(timeline_.PeriodLabel(static_cast<std::size_t>(bar)));
}

QString EventTimelineChart::BarLabel(int bar) const {
  const QString full = FullLabel(bar);
  // An hour within two days needs no year: "MM-DD gg:00".
  if (timeline_.step == TimelineStep::Hour && bar < static_cast<int>(timeline_.periods.size())) {
    // Drops the year and its dash from hour labels only; day labels and the undated label stay
    // whole.
    return full.mid(kYearPrefix);
  }
  return full;
}

int EventTimelineChart::BarOfPeriod(int period) const {
  // A negative period (-1, the undated) maps to the bar after the last period.
  return period < 0 ? static_cast<int>(timeline_.periods.size()) : period;
}

QBarSet* EventTimelineChart::SetOf(EventKind kind) const { return sets_[static_cast<std::size_t>(kind)]; }

int EventTimelineChart::DrawnCount(int bar, EventKind kind) const {
  return static_cast<int>(SetOf(kind)->at(bar));
}

QPoint EventTimelineChart::SegmentCenter(int bar, EventKind kind) const {
  // Sums the counts of the kinds stacked below this one, in kEventKinds order. It then takes the
  // segment's middle in chart values and maps it through the scene into viewport coordinates.
  qreal below = 0;
  for (EventKind earlier : kEventKinds) {
    if (earlier == kind) break;
    below += SetOf(earlier)->at(bar);
  }
  QAbstractSeries* series = chart()->series().front();
  const QPointF inChart = chart()->mapToPosition(QPointF(bar, below + SetOf(kind)->at(bar) / 2), series);
  return mapFromScene(chart()->mapToScene(inChart));
}

void EventTimelineChart::Highlight(const std::set<std::pair<int, EventKind>>& segments) {
  for (EventKind kind : kEventKinds) {
    QList<int> bars;
    for (const auto& [bar, segmentKind] : segments) {
      if (segmentKind == kind) bars << bar;
    }
    QBarSet* set = SetOf(kind);
    // Every set is cleared first, so a kind absent from segments ends with nothing lit.
    set->deselectAllBars();
    if (!bars.isEmpty()) set->selectBars(bars);
  }
}

bool EventTimelineChart::IsHighlighted(int bar, EventKind kind) const { return SetOf(kind)->isBarSelected(bar); }

}  // namespace tarvek
