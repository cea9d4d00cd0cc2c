// A small event log as kt512-sim takes it (--events-file: one 8-byte record
// a line as 16 hex digits, newest first): an evening and a night with an
// input tripping, the mains failing and coming back, two damaged moments.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tarvek::testing {

// Code, parameter, then YY MM DD hh mm ss in BCD.
inline const std::vector<std::string>& FixtureEventLog() {
  static const std::vector<std::string> records{
      "0305240313080000",  // input 5 tripped                    Wejścia   08:00
      "2000240313071500",  // GSM signal OK                      GSM/GPRS  07:00
      "0100240313070000",  // armed from the input               Dostęp    07:00
      "1102240313060000",  // test over GPRS                     Testy     06:00
      "0502240313051000",  // output 2 back to normal            Wyjścia   05:00
      "0402240313050000",  // output 2 on                        Wyjścia   05:00
      "0700240313041500",  // mains back                         Zasilanie 04:00
      "0600240313013000",  // mains failed                       Zasilanie 01:00
      "1C001A1A1A000000",  // transmitter started, damaged date  Inne      bez daty
      "0303241301250000",  // input 3, month 13                  Wejścia   bez daty
      "0D03240312223000",  // input 3 back to normal             Wejścia   22:00
      "1005240312221510",  // SMS sent: alarm on line 3          GSM/GPRS  22:00
      "1703240312221501",  // alarm from line 3                  Wejścia   22:00
      "0303240312221500",  // input 3 tripped                    Wejścia   22:00
      "3E00240312200000",  // transmitter restarted              Inne      20:00
  };
  return records;
}

// The log's hours as the timeline must count them, read off the records by
// hand: the label and the count per kind (inputs, outputs, power, GSM/GPRS,
// tests, access and configuration, other), every hour from the first to
// the last, then the damaged moments.
struct FixtureBar {
  const char* label;
  std::array<int, 7> counts;
};
inline constexpr FixtureBar kFixtureHourlyBars[] = {
    {"2024-03-12 20:00", {0, 0, 0, 0, 0, 0, 1}}, {"2024-03-12 21:00", {}},
    {"2024-03-12 22:00", {3, 0, 0, 1, 0, 0, 0}}, {"2024-03-12 23:00", {}},
    {"2024-03-13 00:00", {}},                    {"2024-03-13 01:00", {0, 0, 1, 0, 0, 0, 0}},
    {"2024-03-13 02:00", {}},                    {"2024-03-13 03:00", {}},
    {"2024-03-13 04:00", {0, 0, 1, 0, 0, 0, 0}}, {"2024-03-13 05:00", {0, 2, 0, 0, 0, 0, 0}},
    {"2024-03-13 06:00", {0, 0, 0, 0, 1, 0, 0}}, {"2024-03-13 07:00", {0, 0, 0, 1, 0, 1, 0}},
    {"2024-03-13 08:00", {1, 0, 0, 0, 0, 0, 0}}, {"bez daty", {1, 0, 0, 0, 0, 0, 1}},
};

}  // namespace tarvek::testing
