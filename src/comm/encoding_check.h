// Finds a value that programming would not store as the user sees it: the
// image codec cuts or changes it (a too long account number, a text longer
// than its field), so the transmitter would get something else.
#pragma once

#include <optional>
#include <string>

namespace tarvek {

class ValueList;

struct EncodingChange {
  std::string Name;     // the parameter (and editor field) whose value changes
  std::string Value;    // as the configuration holds it
  std::string Encoded;  // as the transmitter would hold it
  // For the user (UTF-8): the field by its caption and page, and both values
  // as the editor shows them.
  std::string Field;
  std::string ShownValue;
  std::string ShownEncoded;
};

// The first parameter, in map order, whose value does not survive encoding
// and decoding; nothing when every value does. Parameters missing from the
// list are not looked at. Throws the codec's ConversionError as EncodeImage does.
std::optional<EncodingChange> FindEncodingChange(const ValueList& list);

// "Wartości pola <field> ("<value>") nadajnik nie przyjmie bez zmian:
// zapisałby "<encoded>"." in UTF-8, in the editor's terms.
std::string EncodingChangeText(const EncodingChange& change);

}  // namespace tarvek
