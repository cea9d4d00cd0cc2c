// The signature of the application password: the one form in which the
// password is kept (in the settings file), a 32-bit number of its bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvek {

// Over the Windows-1250 bytes of the password, with 32-bit arithmetic that
// wraps around. The empty text gives 0, "abc" gives 415806301.
std::int32_t PasswordSignature(std::string_view cp1250Password);

// The signature as stored: signed decimal, "-" only when negative.
std::string PasswordSignatureText(std::string_view cp1250Password);

}  // namespace tarvek
