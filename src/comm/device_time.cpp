/*
 * Converts between the device's yymmddhhnnss time text and numbers. Each field is two decimal
 * digits and the year counts from 2000. The event count is read as two hex bytes, high byte first.
 */
#include "comm/device_time.h"

#include <cstdio>

#include "text/hex.h"

namespace tarvek {

namespace {

std::optional<int> DecimalPair(std::string_view text, std::size_t at) {
  if (text.size() < at + 2) return std::nullopt;
  const char high = text[at];
  const char low = text[at + 1];
  if (high < '0' || high > '9' || low < '0' || low > '9') return std::nullopt;
  return (high - '0') * 10 + (low - '0');
}

int HexPair(std::string_view text, std::size_t at) {
  if (text.size() < at + 2) return 0;
  const int high = HexDigitValue(text[at]);
  const int low = HexDigitValue(text[at + 1]);
  if (high < 0 || low < 0) return 0;
  return high * 16 + low;
}

}  // namespace

std::optional<DeviceTime> ParseTimeText(std::string_view text) {
  const auto year = DecimalPair(text, 0);
  const auto month = DecimalPair(text, 2);
  const auto day = DecimalPair(text, 4);
  const auto hour = DecimalPair(text, 6);
  const auto minute = DecimalPair(text, 8);
  const auto second = DecimalPair(text, 10);
  // A field that is missing, or is not two decimal digits, rejects the whole text. The ranges of
  // the values are not checked here; IsExistingDate checks the date separately.
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  return DeviceTime{2000 + *year, *month, *day, *hour, *minute, *second};
}

bool IsExistingDate(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // This is the Gregorian rule: years divisible by 4 are leap years, except centuries that are not
  // divisible by 400.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int last = month == 2 && leap ? 29 : kDays[month - 1];
  return day <= last;
}

std::string TimeDisplayText(std::string_view text) {
  // A short text gives empty fields rather than failing, because each field is cut at the text's
  // end.
  auto part = [&](std::size_t at) { return std::string(text.substr(std::min(at, text.size()), 2)); };
  return "20" + part(0) + "-" + part(2) + "-" + part(4) + ", " + part(6) + ":" + part(8) + ":" +
         part(10);
}

std::string FormatTimeText(const std::tm& local) {
  char text[80];
  // tm_year counts from 1900 and tm_mon from 0, hence the +1900 and +1. Only the last two digits
  // of the year are sent.
  std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d", (local.tm_year + 1900) % 100,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

// "012C" gives 1*256 + 44 = 300. A missing or non-hex pair counts as 0.
int ParseEventCount(std::string_view text) { return HexPair(text, 0) * 256 + HexPair(text, 2); }

}  // namespace tarvek
