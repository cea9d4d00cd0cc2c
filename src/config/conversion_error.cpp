#include "config/conversion_error.h"

#include "text/format_at.h"

namespace tarvek {

namespace {
std::string IntegerMessage(const std::string& value) {
  // The value is a data text; "@" inside it must not be taken for a mark, which
  // FormatAt guarantees.
  return FormatAt("'@' nie jest poprawną wartością całkowitą", {value});
}
}  // namespace

ConversionError::ConversionError(std::string value)
    : std::runtime_error(IntegerMessage(value)), value_(std::move(value)) {}

ConversionError::ConversionError(std::string value, const std::string& message)
    : std::runtime_error(message), value_(std::move(value)) {}

}  // namespace tarvek
