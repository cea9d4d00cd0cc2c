// Fuzzes the configuration file reader: line splitting, unscrambling, the
// format, version and device checks, and the description reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/config_file.h"
#include "config/configuration_header.h"
#include "config/conversion_error.h"
#include "config/line_scrambling.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  tarvek::ValueList list;
  if (!tarvek::ReadConfigurationText(content, "fuzz.TVK", list).ok()) return 0;
  try {
    (void)tarvek::CheckOpenedConfiguration(list);
  } catch (const tarvek::ConversionError&) {
    // A version or device line that is no number: the user is shown why.
  }
  try {
    (void)tarvek::ReadDescription(list);
  } catch (const tarvek::ConversionError&) {
    // A damaged count is a conversion error the user is shown.
  }
  // Whatever was read must be written back so that it reads the same.
  tarvek::ValueList again;
  if (!tarvek::ReadConfigurationText(tarvek::ScrambleConfiguration(list), "again", again).ok() ||
      !(again == list)) {
    __builtin_trap();
  }
  return 0;
}
