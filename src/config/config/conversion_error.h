// The error raised when a value that must be a number (or hex digits) is not.
// Its text is the one the user sees; value() is the offending text itself.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvek {

class ConversionError : public std::runtime_error {
 public:
  // The message reads "'<value>' nie jest poprawną wartością całkowitą".
  explicit ConversionError(std::string value);
  // For callers that need a different wording around the same value.
  ConversionError(std::string value, const std::string& message);

  const std::string& value() const noexcept { return value_; }
  // what() carries the value's Windows-1250 bytes; for a user's eyes the
  // message is built again around the value converted to UTF-8.
  std::string MessageWith(std::string_view shownValue) const;

 private:
  std::string value_;
  std::string template_;  // the message with "@" for the value; empty: fixed
};

}  // namespace tarvek
