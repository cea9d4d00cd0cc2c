// How many input lines, outputs and stations the KT-512VM has: the numbers
// the event texts count reports and stations with.
#pragma once

namespace tarvek {

inline constexpr int kModelInputLines = 8;
inline constexpr int kModelOutputs = 4;
// Phone numbers edStacja1 .. edStacja36.
inline constexpr int kModelStations = 36;

}  // namespace tarvek
