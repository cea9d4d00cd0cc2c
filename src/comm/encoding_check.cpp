/*
 * Checks that a configuration survives the image codec by encoding the list into an image and
 * decoding it into a second list, then comparing each parameter of the map between the two. The
 * first parameter whose value differs, by SameValue's rules, becomes an EncodingChange holding
 * both raw texts and both texts as the editor would show them. EncodingChangeText then turns that
 * record into the user's message.
 */
#include "comm/encoding_check.h"

#include <cstdint>

#include "config/configuration_compare.h"
#include "config/image_codec.h"
#include "config/parameter_display.h"
#include "config/parameter_map.h"
#include "config/value_list.h"
#include "text/cp1250.h"

#include <cstdint>

namespace tarvek {

namespace {

// Two spellings of one stored value are the same value: numbers by value
// ("007" is 7), an address by its 32 bits (the file keeps 3232235786, the
// codec gives back -1062731510 for 192.168.1.10); texts as they are.
bool SameValue(const ParameterDisplay* display, const std::string& a, const std::string& b) {
  std::int64_t x = 0;
  std::int64_t y = 0;
  // When either text is not a decimal number, both are compared byte for byte, so "abc" and "abc "
  // count as different values.
  if (!ParseDecimal(a, x) || !ParseDecimal(b, y)) return a == b;
  if (display != nullptr && display->shape == ValueShape::Address) {
    return (x & 0xFFFFFFFF) == (y & 0xFFFFFFFF);
  }
  return x == y;
}

std::string Shown(const ParameterDisplay* display, const ValueList& list, std::string_view name) {
  // Without a display description, the stored Windows-1250 text is only converted to UTF-8 and
  // shown as it is.
  if (display == nullptr) return Cp1250ToUtf8(list.ReadText(name));
  return ShownValue(*display, list, [](std::string_view text) { return Cp1250ToUtf8(text); });
}

}  // namespace

std::optional<EncodingChange> FindEncodingChange(const ValueList& list) {
  ValueList decoded;
  DecodeImage(EncodeImage(list), decoded);
  for (const TDataRec& row : ParameterMap()) {
    if (!list.Contains(row.Name) || !decoded.Contains(row.Name)) continue;
    const std::string value = list.ReadText(row.Name);
    const std::string encoded = decoded.ReadText(row.Name);
    const ParameterDisplay* display = FindParameterDisplay(row.Name);
    if (SameValue(display, value, encoded)) continue;
    EncodingChange change{std::string(row.Name), value, encoded};
    change.Field = ParameterLabel(row.Name);
    change.ShownValue = Shown(display, list, row.Name);
    change.ShownEncoded = Shown(display, decoded, row.Name);
    return change;
  }
  return std::nullopt;
}

std::string EncodingChangeText(const EncodingChange& change) {
  return "Wartości pola " + change.Field + " (\"" + change.ShownValue +
         "\") nadajnik nie przyjmie bez zmian: zapisałby \"" + change.ShownEncoded + "\".";
}

}  // namespace tarvek
