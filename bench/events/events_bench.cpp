// Cost of describing a full event log: 2000 records, every code and
// parameter kind, each turned into the line the event list shows.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "events/event_record.h"
#include "events/event_text.h"

namespace tarvek {
namespace {

constexpr int kEventCount = 2000;

std::vector<std::array<std::uint8_t, kEventRecordSize>> EventLog() {
  std::vector<std::array<std::uint8_t, kEventRecordSize>> log;
  for (int i = 0; i < kEventCount; ++i) {
    const auto code = static_cast<std::uint8_t>(i % 70);
    const auto param = static_cast<std::uint8_t>((i * 37) % 256);
    log.push_back({code, param, 0x24, 0x12, 0x31, 0x23, 0x59, static_cast<std::uint8_t>(i % 60)});
  }
  return log;
}

void BM_Describe2000Events(benchmark::State& state) {
  const auto log = EventLog();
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
