#include "comm/encoding_check.h"

#include "config/image_codec.h"
#include "config/parameter_map.h"
#include "config/value_list.h"

namespace tarvek {

namespace {

// Numbers compare by value ("007" is 7); everything else as text.
bool SameValue(const std::string& a, const std::string& b) {
  std::int64_t x = 0;
  std::int64_t y = 0;
  if (ParseDecimal(a, x) && ParseDecimal(b, y)) return x == y;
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
    if (!SameValue(value, encoded)) return EncodingChange{std::string(row.Name), value, encoded};
  }
  return std::nullopt;
}

}  // namespace tarvek
