// The transmitter's vocabulary: one description per event code, with the
// leading tabs that indent the event in the list. Texts are Windows-1250.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvek {

inline constexpr int kEventDescriptionCount = 69;

// Line n describes event code n; lines 50-60 are empty. Built once, on
// first use, and never changed.
const std::vector<std::string>& EventDescriptions();

// The description of a code; a code without one (0, an empty line, beyond
// the table) reads as line 0 followed by " (code)".
std::string EventCodeText(std::uint8_t code);

}  // namespace tarvek
