// Cost of showing a full event log: 2000 records described, put into the
// event list window, shown maximised and painted, then scrolled to the end;
// and 2000 events spread over a hundred days described, counted into the
// timeline, drawn, then filtered by a typed text and drawn again (the aim:
// under 100 ms in all); and the most bars there can be, one day per event.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <array>
#include <vector>

#include "comm/event_reading.h"
#include "comm/operation_table.h"
#include "ui/events/event_list_model.h"
#include "ui/events/t_fevents.h"
#include "synthetic_event_log.h"

namespace tarvek {
namespace {

using bench::kEventCount;

// What a reading hands the list: every record described as the list shows it.
std::vector<EventRow> DescribedRows(const std::vector<std::array<std::uint8_t, kEventRecordSize>>& log) {
  const auto& describe = TransmissionProfile().EventDescriber;
  std::vector<EventRow> rows;
  rows.reserve(log.size());
  for (const auto& record : log) {
    rows.push_back(MakeEventRow(describe(record, true), EventStationIndex(EventRecordFromBytes(record))));
    rows.back().Record = EventRecordFromBytes(record);
  }
  return rows;
}

// Shown as on the screen and painted once.
void ShowAndPaint(T_FEvents& list) {
  list.show();
  QApplication::processEvents();
  benchmark::DoNotOptimize(list.grab());
}

void BM_DescribeAndShow2000Events(benchmark::State& state) {
  InstallModelEventDescriber();
  const auto log = bench::SyntheticEventLog();
  for (auto _ : state) {
    EventListModel model(DescribedRows(log));
    T_FEvents list(model);
    ShowAndPaint(list);
  }
  state.SetItemsProcessed(state.iterations() * kEventCount);
}
BENCHMARK(BM_DescribeAndShow2000Events)->Unit(benchmark::kMillisecond);

void BM_DescribeFilterAndDraw2000Events(benchmark::State& state) {
  InstallModelEventDescriber();
  const auto log = bench::SpreadEventLog();
  for (auto _ : state) {
    EventListModel model(DescribedRows(log));
    T_FEvents list(model);
    ShowAndPaint(list);
    // What a person types into the search field, all at once.
    list.findChild<QLineEdit*>(QStringLiteral("edSzukaj"))->setText(QStringLiteral("linii"));
    QApplication::processEvents();
    benchmark::DoNotOptimize(list.grab());
  }
  state.SetItemsProcessed(state.iterations() * kEventCount);
}
BENCHMARK(BM_DescribeFilterAndDraw2000Events)->Unit(benchmark::kMillisecond);

void BM_Show2000EventsOnTheirOwnDays(benchmark::State& state) {
  InstallModelEventDescriber();
  const auto log = bench::EventADayLog();
  for (auto _ : state) {
    EventListModel model(DescribedRows(log));
    T_FEvents list(model);
    ShowAndPaint(list);
  }
  state.SetItemsProcessed(state.iterations() * kEventCount);
}
BENCHMARK(BM_Show2000EventsOnTheirOwnDays)->Unit(benchmark::kMillisecond);

void BM_ScrollThrough2000Events(benchmark::State& state) {
  InstallModelEventDescriber();
  EventListModel model(DescribedRows(bench::SyntheticEventLog()));
  T_FEvents list(model);
  list.show();
  QApplication::processEvents();
  auto* grid = list.findChild<QTableView*>(QStringLiteral("dgEvents"));
  for (auto _ : state) {
    // A page at a time from the first row to the last, painted each time.
    QScrollBar* bar = grid->verticalScrollBar();
    for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
      bar->setValue(value);
      grid->viewport()->repaint();
    }
  }
}
BENCHMARK(BM_ScrollThrough2000Events)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvek

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
