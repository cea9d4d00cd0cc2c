#include "config/conversion_error.h"

#include "text/format_at.h"

namespace tarvek {

namespace {
constexpr const char* kIntegerMessage = "'@' nie jest poprawną wartością całkowitą";
}  // namespace

// The value is a data text; "@" inside it must not be taken for a mark, which
// FormatAt guarantees.
ConversionError::ConversionError(std::string value)
    : std::runtime_error(FormatAt(kIntegerMessage, {value})),
      value_(std::move(value)),
      template_(kIntegerMessage) {}

ConversionError::ConversionError(std::string value, const std::string& message)
    : std::runtime_error(message), value_(std::move(value)) {}

std::string ConversionError::MessageWith(std::string_view shownValue) const {
  if (template_.empty()) return what();
  return FormatAt(template_, {std::string(shownValue)});
}

}  // namespace tarvek
