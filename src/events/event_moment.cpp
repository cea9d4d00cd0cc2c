/*
 * Turns the BCD date and time fields of an event record into a time point, parses "YYYY-MM-DD"
 * dates given as text, and formats days and hours back as text. Invalid fields or calendar dates
 * give an empty optional instead of a wrong time.
 */
#include "events/event_moment.h"

#include <cstdio>

namespace tarvek {

namespace {

using namespace std::chrono;

// Each nibble is one decimal digit: 0x25 gives 25, while 0x3A fails because its low nibble exceeds
// 9.
std::optional<int> FromBcd(std::uint8_t byte) {
  const int high = byte >> 4;
  const int low = byte & 0x0F;
  if (high > 9 || low > 9) return std::nullopt;
  return high * 10 + low;
}

// The caller must guarantee at + count <= text.size(); ParseEventDate does so by checking the
// length first.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<sys_seconds> EventTime(const TEventRec& record) {
  const auto year = FromBcd(record.Year), month = FromBcd(record.Month), day = FromBcd(record.Day);
  const auto hour = FromBcd(record.Hour), minute = FromBcd(record.Minute), second = FromBcd(record.Second);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // The list writes every year as 20YY.
  const year_month_day date{std::chrono::year{2000 + *year}, std::chrono::month{static_cast<unsigned>(*month)},
                            std::chrono::day{static_cast<unsigned>(*day)}};
  // ok() rejects dates such as 30 February, which BCD fields can still encode.
  if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  return sys_days{date} + hours{*hour} + minutes{*minute} + seconds{*second};
}

std::optional<sys_days> ParseEventDate(std::string_view text) {
  text = Trimmed(text);
  // Only "YYYY-MM-DD" passes after trimming spaces, so "2024-3-05" fails.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  if (!year || !month || !day) return std::nullopt;
  const year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                            std::chrono::day{static_cast<unsigned>(*day)}};
  if (!date.ok()) return std::nullopt;
  return sys_days{date};
}

std::string DayText(sys_days day) {
  const year_month_day date{day};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::string HourText(sys_seconds hour) {
  const sys_days day = floor<days>(hour);
  // Whole hours since midnight, so 13:45:10 becomes " 13:00" after the date.
  const auto inDay = duration_cast<hours>(hour - day).count();
  char text[8];
  // The leading blank separates the hour from the date.
  std::snprintf(text, sizeof text, " %02d:00", static_cast<int>(inDay));
  return DayText(day) + text;
}

}  // namespace tarvek
