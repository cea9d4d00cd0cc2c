// The system's reason for a failed file operation, in the program's
// language (Polish), for the one-line messages users read.
#pragma once

#include <string>
#include <system_error>

namespace tarvek {

// The reason for errno value `error`; the system's own text for rare ones.
std::string SystemReasonText(int error);
inline std::string SystemReasonText(const std::error_code& error) {
  return error.category() == std::generic_category() || error.category() == std::system_category()
             ? SystemReasonText(error.value())
             : error.message();
}

}  // namespace tarvek
