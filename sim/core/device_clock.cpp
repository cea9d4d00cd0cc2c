// Civil date arithmetic (days from civil, proleptic Gregorian) and BCD.
#include "sim/core/device_clock.h"

#include <ctime>

namespace tarvek::sim {
namespace {

// Counts days from 1970-01-01 using a year that starts in March, so the leap day falls last. For
// example, 1970-01-01 gives 719468 - 719468 = 0. The y - 399 term makes the era division floor for
// negative years.
std::int64_t days_from_civil(int y, int m, int d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return std::int64_t{era} * 146097 + doe - 719468;
}

// The inverse of days_from_civil. It shifts back to the March-based count, then takes off whole
// 400-year eras, then years within the era, then months.
void civil_from_days(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = static_cast<int>(z - era * 146097);
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int>(yoe + era * 400) + (m <= 2);
}

// Seconds are counted from this day, so civil_seconds(2000,1,1,0,0,0) is 0.
const std::int64_t kEpochDays = days_from_civil(2000, 1, 1);

int from_bcd(std::uint8_t b) {
  // Either nibble above 9 means the byte is not BCD, so 0x1A gives -1.
  if ((b >> 4) > 9 || (b & 0x0F) > 9) return -1;
  return (b >> 4) * 10 + (b & 0x0F);
}

// Expects a value in 0..99: 59 gives 0x59.
std::uint8_t to_bcd(int v) { return static_cast<std::uint8_t>(((v / 10) << 4) | (v % 10)); }

}  // namespace

std::int64_t civil_seconds(int year, int month, int day, int hour, int minute, int second) {
  return (days_from_civil(year, month, day) - kEpochDays) * 86400 + hour * 3600 + minute * 60 + second;
}

BcdTime bcd_from_civil_seconds(std::int64_t seconds) {
  std::int64_t days = seconds / 86400;
  // Division truncates toward zero, so -1 gives days 0 and rest -1. The correction turns this into
  // day -1 at second 86399, which is 1999-12-31 23:59:59.
  std::int64_t rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  int y = 0, m = 0, d = 0;
  civil_from_days(days + kEpochDays, y, m, d);
  // Only two year digits go out; the double modulo keeps the result in 0..99 for negative years
  // too.
  const int year = ((y % 100) + 100) % 100;
  return {to_bcd(year), to_bcd(m), to_bcd(d), to_bcd(static_cast<int>(rest / 3600)),
          to_bcd(static_cast<int>(rest / 60 % 60)), to_bcd(static_cast<int>(rest % 60))};
}

std::optional<std::int64_t> civil_seconds_from_bcd(std::span<const std::uint8_t> bcd) {
  if (bcd.size() != 6) return std::nullopt;
  int v[6];
  for (int i = 0; i < 6; ++i) {
    v[i] = from_bcd(bcd[static_cast<std::size_t>(i)]);
    if (v[i] < 0) return std::nullopt;
  }
  const int year = 2000 + v[0];
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is checked before kDays is indexed, so month bytes 0x00 or 0x13 never read outside
  // the table.
  if (v[1] < 1 || v[1] > 12 || v[2] < 1) return std::nullopt;
  // 2000 is divisible by 400, so it is a leap year: 00 02 29 is accepted, while 01 02 29 is
  // refused.
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  const int month_days = kDays[v[1] - 1] + (v[1] == 2 && leap ? 1 : 0);
  if (v[2] > month_days || v[3] > 23 || v[4] > 59 || v[5] > 59) return std::nullopt;
  return civil_seconds(year, v[1], v[2], v[3], v[4], v[5]);
}

std::int64_t DeviceClock::host_now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return civil_seconds(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                       local.tm_sec);
}

std::optional<BcdTime> bcd_from_text(std::string_view text) {
  if (text.size() != 12) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  BcdTime out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int hi = digit(text[2 * i]);
    const int lo = digit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out[i] = static_cast<std::uint8_t>(hi << 4 | lo);
  }
  return out;
}

BcdTime DeviceClock::now() const {
  // Raw bytes, when present, are answered unchanged, whatever stopped_ and offset_ hold.
  if (raw_) return *raw_;
  return bcd_from_civil_seconds(stopped_ ? frozen_ : host_now() + offset_);
}

bool DeviceClock::set(std::span<const std::uint8_t> bcd) {
  const auto seconds = civil_seconds_from_bcd(bcd);
  if (!seconds) return false;
  raw_.reset();
  frozen_ = *seconds;
  // Both values are kept, so a stopped clock shows the new time frozen, and a running one runs on
  // from it.
  offset_ = *seconds - host_now();
  return true;
}

void DeviceClock::force(const BcdTime& bytes, bool stopped) {
  raw_.reset();
  stopped_ = stopped;
  // raw_ is cleared first so that set decides. Only bytes that set refuses are kept raw.
  if (!set(bytes)) raw_ = bytes;
}

void DeviceClock::follow_host() {
  raw_.reset();
  stopped_ = false;
  offset_ = 0;
}

}  // namespace tarvek::sim
