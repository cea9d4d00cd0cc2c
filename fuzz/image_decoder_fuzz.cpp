// Fuzzes the device image decoder with arbitrary image texts, and checks that
// whatever it decodes encodes again without a conversion error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/conversion_error.h"
#include "config/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tarvek::ValueList decoded;
  tarvek::DecodeImage(text, decoded, [](const std::string&) { __builtin_trap(); });
  if (decoded.size() > tarvek::kParameterCount) __builtin_trap();
  try {
    (void)tarvek::EncodeImage(decoded);
  } catch (const tarvek::ConversionError&) {
    // Decoded values are always numbers and hex keys where those are needed.
    __builtin_trap();
  }
  return 0;
}
