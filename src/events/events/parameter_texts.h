// How the parameter byte of an event reads, chosen by the event code: a
// report, a test channel, an SMS text, a line and code, an arming source or
// the plain number. Texts are Windows-1250.
#pragma once

#include <cstdint>
#include <string>

#include "events/model_limits.h"

namespace tarvek {

// Codes 1, 2 and 40: what armed or disarmed the system.
std::string ArmingSourceText(std::uint8_t param);

// Codes 16, 43 and 47: the report that was sent. After the three fixed
// reports come an alarm and a restore per input line, then a switch-on and
// a switch-off per output; the ranges follow the given numbers.
std::string ReportText(int index, int inputLines = kModelInputLines,
                       int outputs = kModelOutputs);

// Code 17: the channel of the test; empty for an unknown one.
std::string TestChannelText(std::uint8_t param);

// Code 41: which SMS text was sent.
std::string SmsTextSource(std::uint8_t param);

// Codes 38 and 39: line in the high four bits, code in the low four.
std::string LineCodeText(std::uint8_t param);

// The parameter as the event with this code shows it.
std::string EventParameterText(std::uint8_t code, std::uint8_t param);

}  // namespace tarvek
