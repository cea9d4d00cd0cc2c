// Reading a configuration file for a command that works on one: read and
// checked as opening it in the configurator would.
#include "openable_configuration.h"

#include "cli_io.h"
#include "config/config_file.h"
#include "config/conversion_error.h"

namespace tarvek::cli {

std::optional<std::string> ReadOpenableConfiguration(const std::string& file, ValueList& list) {
  const FileResult read = ReadConfigurationFile(file, list);
  if (!read.ok()) return read.message;
  try {
    return CheckOpenedConfiguration(list);
  } catch (const ConversionError& e) {
    return Utf8Message(e);
  }
}

}  // namespace tarvek::cli
