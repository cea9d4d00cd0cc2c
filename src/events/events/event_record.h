// One entry of the transmitter's event log as it arrives: 8 bytes with the
// event code, its parameter and the moment in BCD.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tarvek {

inline constexpr std::size_t kEventRecordSize = 8;
// Year, month, day, hour, minute, second.
inline constexpr std::size_t kEventMomentSize = 6;

struct TEventRec {
  std::uint8_t Code = 0;   // index into the event descriptions
  std::uint8_t Param = 0;  // meaning depends on Code
  // BCD, as the transmitter's clock keeps them; Year 0x08 is 2008.
  std::uint8_t Year = 0;
  std::uint8_t Month = 0;
  std::uint8_t Day = 0;
  std::uint8_t Hour = 0;
  std::uint8_t Minute = 0;
  std::uint8_t Second = 0;

  friend bool operator==(const TEventRec&, const TEventRec&) = default;
};

TEventRec EventRecordFromBytes(std::span<const std::uint8_t, kEventRecordSize> bytes);
std::array<std::uint8_t, kEventRecordSize> EventRecordBytes(const TEventRec& record);
// Bytes 2-7 of the record.
std::array<std::uint8_t, kEventMomentSize> EventMoment(const TEventRec& record);

}  // namespace tarvek
