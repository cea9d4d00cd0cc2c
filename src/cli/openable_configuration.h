// Reading a configuration file for a command that works on one: read and
// checked as opening it in the configurator would.
#pragma once

#include <optional>
#include <string>

#include "command.h"
#include "config/opened_configuration.h"
#include "config/value_list.h"

namespace tarvek::cli {

// Fills `list` from `file`; the refusal text (UTF-8) when the file cannot be
// read or the configurator would not open it. What the configurator would
// warn about on opening it goes to `warnings`.
std::optional<std::string> ReadOpenableConfiguration(const std::string& file, ValueList& list,
                                                     OpeningWarnings& warnings);

// The same for a command that goes on with such a file: the warnings are
// written to stderr ("tarvek-cli: COMMAND: FILE: ostrzeżenie: ...").
std::optional<std::string> ReadOpenableConfiguration(const std::string& command, const std::string& file,
                                                     ValueList& list, CliStreams& io);

// The warnings as one line each, in UTF-8.
std::string OpeningWarningLine(const OpeningWarnings& warnings);

}  // namespace tarvek::cli
