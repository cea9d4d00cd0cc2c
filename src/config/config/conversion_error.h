// The error raised when a value that must be a number (or hex digits) is not.
// Its text is the one the user sees; value() is the offending text itself.
#pragma once

#include <stdexcept>
#include <string>

namespace tarvek {

class ConversionError : public std::runtime_error {
 public:
  // The message reads "'<value>' nie jest poprawną wartością całkowitą".
  explicit ConversionError(std::string value);
  // For callers that need a different wording around the same value.
  ConversionError(std::string value, const std::string& message);

  const std::string& value() const noexcept { return value_; }

 private:
  std::string value_;
};

}  // namespace tarvek
