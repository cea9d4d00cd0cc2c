// The lines a stored configuration carries besides its parameters: format
// version, device type, description, access code, and the file's own header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/value_list.h"

namespace tarvek {

// Completes a list written from the editor: CfgVersion=1 and Device=45 at the
// top, InfoCount and the non-empty InfoText<i> lines of the description, and
// CACode (no line when the code is empty).
void CompleteStoredConfiguration(ValueList& list, const std::vector<std::string>& descriptionLines,
                                 std::string_view accessCode);

// Puts Valid=<0|1> and Application=Tarvek2009 above everything, as the first
// two lines of a file.
void AddFileHeader(ValueList& list, bool finished);

// The names of the lines that every configuration this program stores has
// (the editor fields and the phone list) and that `list` lacks, in file
// order. A file missing some was cut short or damaged.
std::vector<std::string> MissingStoredLines(const ValueList& list);

// The description lines named by InfoCount; a missing InfoText<i> reads as an
// empty line. At most kMaxDescriptionLines lines, so that a damaged count
// cannot exhaust memory. Throws ConversionError for an InfoCount that is no number.
inline constexpr std::int64_t kMaxDescriptionLines = 10000;
std::vector<std::string> ReadDescription(const ValueList& list);

}  // namespace tarvek
