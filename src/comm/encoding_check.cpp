#include "comm/encoding_check.h"

#include "config/image_codec.h"
#include "config/parameter_map.h"
#include "config/value_list.h"

#include <cstdint>

namespace tarvek {

namespace {

// The kind of the IPv4 address rows: the editor stores the address as an
// unsigned number, the image decodes to the same 32 bits read as signed.
constexpr std::uint8_t kAddressKind = 14;

bool Fits32Bits(std::int64_t value) { return value >= INT32_MIN && value <= UINT32_MAX; }

// Numbers compare by value ("007" is 7), addresses by their 32 bits;
// everything else as text.
bool SameValue(const TDataRec& row, const std::string& a, const std::string& b) {
  std::int64_t x = 0;
  std::int64_t y = 0;
  if (ParseDecimal(a, x) && ParseDecimal(b, y)) {
    if (row.Kind == kAddressKind && Fits32Bits(x) && Fits32Bits(y)) {
      return static_cast<std::uint32_t>(x) == static_cast<std::uint32_t>(y);
    }
    return x == y;
  }
  return a == b;
}

}  // namespace

std::optional<EncodingChange> FindEncodingChange(const ValueList& list) {
  ValueList decoded;
  DecodeImage(EncodeImage(list), decoded);
  for (const TDataRec& row : ParameterMap()) {
    if (!list.Contains(row.Name) || !decoded.Contains(row.Name)) continue;
    const std::string value = list.ReadText(row.Name);
    const std::string encoded = decoded.ReadText(row.Name);
    if (!SameValue(row, value, encoded)) return EncodingChange{std::string(row.Name), value, encoded};
  }
  return std::nullopt;
}

}  // namespace tarvek
