/*
 * Turns an event's parameter byte into text according to the event code. EventParameterText sends
 * each code to the arming-source, report, test-channel, line-and-code or SMS-text reading. Any
 * other code, and most out-of-range values, print as the plain decimal number.
 */
#include "events/parameter_texts.h"

#include <string_view>

#include "text/format_at.h"

namespace tarvek {

namespace {

// The texts are Windows-1250 bytes; the plain text is beside each.
constexpr std::string_view kArmingSources[] = {
    "wej\x9C" "cie",      // wejście (0)
    "autouzbrojenie",     // 25
    "uzbrojenie zdalne",  // 26
};

constexpr std::string_view kFixedReports[] = {
    "Test obecno\x9C" "ci",                            // Test obecności
    "Niskie napi\xEA" "cie zasilania",                 // Niskie napięcie zasilania
    "Powr\xF3t dobrego napi\xEA" "cia zasilania",      // Powrót dobrego napięcia zasilania
};
constexpr std::string_view kInputAlarm = "Alarm na linii ";
constexpr std::string_view kInputRestore = "Powr\xF3t na linii ";             // Powrót na linii
constexpr std::string_view kOutputOn = "Za\xB3\xB9" "czenie wyj\x9C" "cia ";  // Załączenie wyjścia
constexpr std::string_view kOutputOff = "Wy\xB3\xB9" "czenie wyj\x9C" "cia ";  // Wyłączenie wyjścia

constexpr std::string_view kTestChannels[] = {"CLIP", "SMS", "GPRS"};

// SMS texts 135 .. 142; below them the GSM-and-line texts, above the number.
constexpr int kFirstNamedSms = 135;
constexpr std::string_view kNamedSmsTexts[] = {
    "Uzbrojenie",
    "Rozbrojenie",
    "Brak zasilania sieciowego",
    "Zasilanie sieciowe OK",
    "Niskie napi\xEA" "cie akumulatora",  // Niskie napięcie akumulatora
    "Akumulator OK",
    "Nieuzbrojenie o czasie",
    "Odpowied\x9F na zapytanie",  // Odpowiedź na zapytanie
};
constexpr int kSmsLinesPerGsm = 15;

std::string Numbered(std::string_view prefix, int number) {
  return std::string(prefix) + std::to_string(number);
}

}  // namespace

std::string ArmingSourceText(std::uint8_t param) {
  switch (param) {
    case 0: return std::string(kArmingSources[0]);
    case 25: return std::string(kArmingSources[1]);
    case 26: return std::string(kArmingSources[2]);
    // Only 0, 25 and 26 have names; any other value goes through FormatAt together with its
    // number.
    default: return FormatAt("kod: @", {std::to_string(param)});
  }
}

std::string ReportText(int index, int inputLines, int outputs) {
  const int fixed = static_cast<int>(std::size(kFixedReports));
  if (index >= 0 && index < fixed) return std::string(kFixedReports[index]);
  int first = fixed;
  for (const auto& [prefix, count] : {std::pair{kInputAlarm, inputLines},
                                      std::pair{kInputRestore, inputLines},
                                      std::pair{kOutputOn, outputs},
                                      std::pair{kOutputOff, outputs}}) {
    if (index >= first && index < first + count) return Numbered(prefix, index - first + 1);
    first += count;
  }
  return std::to_string(index);
}

std::string TestChannelText(std::uint8_t param) {
  // Values 0-2 name a channel; any other value gives an empty text, so the described event shows "
  // ()".
  return param < std::size(kTestChannels) ? std::string(kTestChannels[param]) : std::string();
}

std::string SmsTextSource(std::uint8_t param) {
  if (param < kFirstNamedSms) {
    return FormatAt("GSM: @, Linia: @", {std::to_string(param / kSmsLinesPerGsm + 1),
                                         std::to_string(param % kSmsLinesPerGsm + 1)});
  }
  const std::size_t named = param - kFirstNamedSms;
  // Params 135-142 name a text; params 143-255 print as the number.
  if (named < std::size(kNamedSmsTexts)) return std::string(kNamedSmsTexts[named]);
  return std::to_string(param);
}

std::string LineCodeText(std::uint8_t param) {
  const int line = param >> 4;
  const int code = param & 0x0F;
  // 15 stands for the whole group of codes 16-24.
  return FormatAt("linia @, kod @", {std::to_string(line), code == 15 ? "16-24" : std::to_string(code)});
}

std::string EventParameterText(std::uint8_t code, std::uint8_t param) {
  switch (code) {
    case 1:
    case 2:
    case 40: return ArmingSourceText(param);
    case 16:
    case 43:
    case 47: return ReportText(param);
    case 17: return TestChannelText(param);
    case 38:
    case 39: return LineCodeText(param);
    case 41: return SmsTextSource(param);
    default: return std::to_string(param);
  }
}

}  // namespace tarvek
