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

// The same codes and parameters spread over a hundred days, twenty events a
// day at different hours, with every 97th moment damaged: the timeline then
// draws a hundred daily bars and "bez daty".
inline std::vector<std::array<std::uint8_t, kEventRecordSize>> SpreadEventLog() {
  auto bcd = [](int value) { return static_cast<std::uint8_t>(value / 10 * 16 + value % 10); };
  std::vector<std::array<std::uint8_t, kEventRecordSize>> log = SyntheticEventLog();
  for (int i = 0; i < kEventCount; ++i) {
    const int day = i / 20;  // 0 .. 99 from 1 January 2024
    const int month = day / 28 + 1;
    auto& record = log[static_cast<std::size_t>(i)];
    record[2] = 0x24;
    record[3] = bcd(month);
    record[4] = bcd(day % 28 + 1);
    record[5] = i % 97 == 0 ? 0x1A : bcd(i % 24);
  }
  return log;
}

// Every event on a day of its own (one a day from 2020 on, over five and a
// half years): the most bars the timeline can be asked for.
inline std::vector<std::array<std::uint8_t, kEventRecordSize>> EventADayLog() {
  auto bcd = [](int value) { return static_cast<std::uint8_t>(value / 10 * 16 + value % 10); };
  std::vector<std::array<std::uint8_t, kEventRecordSize>> log = SyntheticEventLog();
  for (int i = 0; i < kEventCount; ++i) {
    auto& record = log[static_cast<std::size_t>(i)];
    record[2] = bcd(20 + i / 336);
    record[3] = bcd(i / 28 % 12 + 1);
    record[4] = bcd(i % 28 + 1);
  }
  return log;
}

}  // namespace tarvek::bench
