// The fixed table that places every transmitted parameter in the device image,
// and the code lists of the coded-choice parameters.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tarvek {

// One parameter of the device image. Kind says how the value is stored (see
// image_codec.h); Bit is the lowest bit of a bit field or, for the padded text
// kinds, the fill character; Size is a number of bits, bytes or digits.
struct TDataRec {
  std::string_view Name;
  std::uint8_t Kind;
  std::uint16_t Address;
  std::uint16_t Bit;
  std::uint16_t Size;
};

// Number of rows of the map.
inline constexpr std::size_t kParameterCount = 221;

// The map in table order. The order is part of the image format: rows that
// share a byte or word are encoded in this order.
std::span<const TDataRec> ParameterMap();

// The row of that name, compared without regard to letter case; nullptr when
// the name is not in the map.
const TDataRec* FindParameterByName(std::string_view name);

// True when the name is that of a kind 11 or 12 row: the editor field of that
// name binds the item code of its chosen entry, not the entry's position.
bool IsItemCodeParameter(std::string_view name);

// One entry of a coded choice: the text shown (UTF-8) and the code stored.
struct TCodeItem {
  std::string_view Text;
  int Code;
};

// Reactions of an input line in CLIP/SMS mode and in GPRS mode, in the order
// the editor offers them.
std::span<const TCodeItem> ClipSmsReactionList();
std::span<const TCodeItem> GprsReactionList();

// The two operating modes of `rgTrybKom`, in the order the editor offers them.
std::span<const TCodeItem> CommunicationModeList();

}  // namespace tarvek
