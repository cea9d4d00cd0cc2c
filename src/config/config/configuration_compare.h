// Comparison of two configurations as the transmitter would hold them: one
// row per parameter (or phone list entry) that differs, shown as the editor shows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/parameter_display.h"
#include "config/value_list.h"

namespace tarvek {

// Turns a Windows-1250 data text into the UTF-8 text shown to the user.
using TextDecoder = std::function<std::string(std::string_view cp1250)>;

// One difference. All texts UTF-8.
struct DifferenceRow {
  std::string page;     // the editor page ("Parametry")
  std::string caption;  // "Połączenie podstawowe: Adres IP"
  std::string names;    // the parameter names whose values differ, ", " between them
  std::string left;
  std::string right;
  friend bool operator==(const DifferenceRow&, const DifferenceRow&) = default;
};

// Both lists are put through the image codec first, so that two spellings of
// one stored value (a negative address, a text longer than its field) count
// as equal and a missing line counts as what programming would send. The
// three parameters of a phone list position make one row. Throws
// ConversionError for a value the codec refuses.
std::vector<DifferenceRow> CompareConfigurations(const ValueList& left, const ValueList& right,
                                                 const TextDecoder& decode);

// The same for two image texts (two hex digits per byte).
std::vector<DifferenceRow> CompareImages(std::string_view leftImage, std::string_view rightImage,
                                         const TextDecoder& decode);

// The value of one parameter of a decoded list as the editor shows it; for a
// phone list position, the whole entry. `decoded` holds one line per map row.
std::string ShownValue(const ParameterDisplay& display, const ValueList& decoded,
                       const TextDecoder& decode);

// Tab-separated lines for copying: the headings (with the two sides' titles),
// and one row.
std::string DifferenceHeading(std::string_view leftTitle, std::string_view rightTitle);
std::string DifferenceLine(const DifferenceRow& row);

// What a byte-for-byte check of a written image against its read-back found.
struct ImageMismatch {
  // The parameters whose stored bits differ, in the editor's order, each as
  // "caption (name)" in UTF-8.
  std::vector<std::string> parameters;
  // Differing bytes that no parameter covers.
  std::vector<std::size_t> otherOffsets;
  bool sizeDiffers = false;
  bool empty() const { return parameters.empty() && otherOffsets.empty() && !sizeDiffers; }
};

// The number of image bytes a row of the map occupies from its address.
std::size_t ParameterByteCount(const TDataRec& row);

// Compares two images byte for byte and names what differs. A row that shares
// its byte with others (bit fields) is named only when its own bits differ.
ImageMismatch CompareImageBytes(std::span<const std::uint8_t> sent,
                                std::span<const std::uint8_t> readBack);

// "Liczba różnic: 3"
std::string DifferenceCountText(std::size_t count);

}  // namespace tarvek
