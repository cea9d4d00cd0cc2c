// Configurations as installers make them in the editor, from a seed: every
// address range, every text at its longest, every phone slot and list item.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/value_list.h"

namespace tarvek::test {

enum class OperatingMode { Gprs, ClipSms };

// A finished configuration the editor could have saved, line for line as it
// stores it: Valid=1, Application, CfgVersion, Device, the 134 field lines in
// file order, the 36 phone list entries, the description and CACode. Texts are
// Windows-1250. The same seed and mode always give the same list.
//
// What a set of them covers: station and user addresses from 0.0.0.0 to
// 255.255.255.255 (the edges in turn, the rest at random), ports and numbers at
// their bounds or in between, every free text at the longest the editor takes
// with Polish letters, report texts at 160 characters, all 36 phone slots in
// use, and each item of every list at least once over seeds 1-6 of a mode. Every
// report that reaches phones holds at least one number. The values are those
// the editor keeps when it loads them, and programming stores each unchanged.
ValueList RealisticConfiguration(std::uint32_t seed, OperatingMode mode);

// The seeds that, with both modes, make the corpus of the end-to-end tests.
inline const std::vector<std::uint32_t>& CorpusSeeds() {
  static const std::vector<std::uint32_t> seeds = {1, 2, 3, 4, 5, 6};
  return seeds;
}

// "gprs_3", "clip_sms_3": a name for a test or a file.
std::string CorpusName(std::uint32_t seed, OperatingMode mode);

}  // namespace tarvek::test
