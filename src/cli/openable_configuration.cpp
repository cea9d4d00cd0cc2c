// Reading a configuration file for a command that works on one: read and
// checked as opening it in the configurator would.
#include "openable_configuration.h"

#include <ostream>

#include "cli_io.h"
#include "config/config_file.h"
#include "config/conversion_error.h"
#include "text/cp1250.h"

namespace tarvek::cli {

// Reads the file and applies the configurator's opening checks. A read failure returns the
// reader's own message. A refusal from CheckOpenedConfiguration or a ConversionError comes back
// prefixed with the file name, and otherwise the opening warnings are stored and nothing is
// returned. The second overload prints those warnings to stderr only when the file was not
// refused. OpeningWarningLine flattens the warning text into one line.
std::optional<std::string> ReadOpenableConfiguration(const std::string& file, ValueList& list,
                                                     OpeningWarnings& warnings) {
  const FileResult read = ReadConfigurationFile(file, list);
  if (!read.ok()) return read.message;
  try {
    if (auto refused = CheckOpenedConfiguration(list)) return file + ": " + *refused;
    // The warnings are only assigned on this path, so after a refusal the caller's set is left
    // untouched.
    warnings = FindOpeningWarnings(list);
    return std::nullopt;
  } catch (const ConversionError& e) {
    return file + ": " + Utf8Message(e);
  }
}

std::optional<std::string> ReadOpenableConfiguration(const std::string& command, const std::string& file,
                                                     ValueList& list, CliStreams& io) {
  OpeningWarnings warnings;
  auto refused = ReadOpenableConfiguration(file, list, warnings);
  if (!refused && !warnings.empty()) {
    io.err << "tarvek-cli: " << command << ": " << file << ": ostrzeżenie: " << OpeningWarningLine(warnings) << '\n';
  }
  return refused;
}

std::string OpeningWarningLine(const OpeningWarnings& warnings) {
  std::string text = OpeningWarningText(warnings, [](std::string_view t) { return Cp1250ToUtf8(t); });
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  // The paragraphs' double break became two blanks.
  for (std::size_t at; (at = text.find("  ")) != std::string::npos;) text.erase(at, 1);
  return text;
}

}  // namespace tarvek::cli
