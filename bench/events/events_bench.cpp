// Cost of describing a full event log: 2000 records, every code and
// parameter kind, each turned into the line the event list shows.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "events/event_record.h"
#include "events/event_text.h"
#include "synthetic_event_log.h"

namespace tarvek {
namespace {

using bench::kEventCount;

void BM_Describe2000Events(benchmark::State& state) {
  const auto log = bench::SyntheticEventLog();
  const EventDescriber describe = ModelEventDescriber();
  for (auto _ : state) {
    std::vector<std::string> lines;
    lines.reserve(log.size());
    for (const auto& record : log) lines.push_back(EventDisplayText(describe(record, true)));
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetItemsProcessed(state.iterations() * kEventCount);
}
BENCHMARK(BM_Describe2000Events)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvek
