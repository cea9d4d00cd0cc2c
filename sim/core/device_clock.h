// The transmitter's real-time clock: an offset from the host's local time,
// read and set as six BCD bytes yy mm dd hh nn ss. For tests it can also be
// stopped, or hold bytes that are no time at all (30 February).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tarvek::sim {

using BcdTime = std::array<std::uint8_t, 6>;

// Seconds since 2000-01-01 00:00:00 of a civil date and time, no time zone.
std::int64_t civil_seconds(int year, int month, int day, int hour, int minute, int second);
BcdTime bcd_from_civil_seconds(std::int64_t seconds);
// None when a byte is not BCD, or the date (2000-2099) or time does not exist.
std::optional<std::int64_t> civil_seconds_from_bcd(std::span<const std::uint8_t> bcd);

// Twelve hexadecimal digits yymmddhhnnss as six bytes (not checked as a date).
std::optional<BcdTime> bcd_from_text(std::string_view text);

class DeviceClock {
 public:
  BcdTime now() const;
  // SetTime: false (nothing changes) when the bytes are no valid time. A
  // stopped clock stays stopped at the new time.
  bool set(std::span<const std::uint8_t> bcd);

  // Shows `bytes` from now on, running unless `stopped`. Bytes that are no
  // valid time are answered exactly as given, and the clock stands still
  // until a SetTime.
  void force(const BcdTime& bytes, bool stopped);
  // Back to the host's time, running.
  void follow_host();
  bool stopped() const { return stopped_; }

 private:
  static std::int64_t host_now();
  std::int64_t offset_ = 0;
  bool stopped_ = false;
  std::int64_t frozen_ = 0;        // the time while stopped
  std::optional<BcdTime> raw_;     // bytes that are no time
};

}  // namespace tarvek::sim
