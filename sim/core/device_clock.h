// The transmitter's real-time clock: an offset from the host's local time,
// read and set as six BCD bytes yy mm dd hh nn ss.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace tarvek::sim {

using BcdTime = std::array<std::uint8_t, 6>;

// Seconds since 2000-01-01 00:00:00 of a civil date and time, no time zone.
std::int64_t civil_seconds(int year, int month, int day, int hour, int minute, int second);
BcdTime bcd_from_civil_seconds(std::int64_t seconds);
// None when a byte is not BCD, or the date (2000-2099) or time does not exist.
std::optional<std::int64_t> civil_seconds_from_bcd(std::span<const std::uint8_t> bcd);

class DeviceClock {
 public:
  BcdTime now() const;
  bool set(std::span<const std::uint8_t> bcd);

 private:
  static std::int64_t host_now();
  std::int64_t offset_ = 0;
};

}  // namespace tarvek::sim
