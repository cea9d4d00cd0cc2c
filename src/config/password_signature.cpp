/*
 * Hashes a password's bytes into a signed 32-bit signature, which is also given as decimal text.
 */
#include "config/password_signature.h"

namespace tarvek {

std::int32_t PasswordSignature(std::string_view cp1250Password) {
  // Unsigned arithmetic: overflow wraps instead of being undefined.
  std::uint32_t h = static_cast<std::uint32_t>(cp1250Password.size());
  for (const char c : cp1250Password) h += static_cast<unsigned char>(c);
  for (const char c : cp1250Password) {
    const std::uint32_t b = static_cast<unsigned char>(c);
    for (std::uint32_t k = 0; k < 8; ++k) {
      h <<= 1;
      // The hash starts from the length plus the byte sum. Each byte then takes eight shift-left
      // steps, xoring in the whole byte when bit k is set and k itself otherwise.
      h ^= ((b >> k) & 1u) != 0 ? b : k;
    }
  }
  return static_cast<std::int32_t>(h);
}

std::string PasswordSignatureText(std::string_view cp1250Password) {
  return std::to_string(PasswordSignature(cp1250Password));
}

}  // namespace tarvek
