// The transmitter's time text (yymmddhhnnss) and event count text (four
// hexadecimal digits): pure conversions.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace tarvek {

struct DeviceTime {
  int Year = 2000;  // 2000-2099
  int Month = 1;
  int Day = 1;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
};

// The six numbers of a time text; nothing when the text is shorter than 12
// characters or a pair is not a decimal number. The date is not checked.
std::optional<DeviceTime> ParseTimeText(std::string_view text);
bool IsExistingDate(int year, int month, int day);
// "20yy-mm-dd, hh:nn:ss" made of the text's characters as they are.
std::string TimeDisplayText(std::string_view text);
// A local time as the transmitter takes it: "yymmddhhnnss".
std::string FormatTimeText(const std::tm& local);

// Characters 1-2 and 3-4 as hexadecimal bytes, high first; a pair that is
// not hexadecimal counts as 0.
int ParseEventCount(std::string_view text);

}  // namespace tarvek
