// A full event log made up for timing: 2000 records cycling through every
// event code and many parameter values, all with the same date.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "events/event_record.h"

namespace tarvek::bench {

constexpr int kEventCount = 2000;

inline std::vector<std::array<std::uint8_t, kEventRecordSize>> SyntheticEventLog() {
  std::vector<std::array<std::uint8_t, kEventRecordSize>> log;
  for (int i = 0; i < kEventCount; ++i) {
    const auto code = static_cast<std::uint8_t>(i % 70);
    const auto param = static_cast<std::uint8_t>((i * 37) % 256);
    log.push_back({code, param, 0x24, 0x12, 0x31, 0x23, 0x59, static_cast<std::uint8_t>(i % 60)});
  }
  return log;
}

}  // namespace tarvek::bench
