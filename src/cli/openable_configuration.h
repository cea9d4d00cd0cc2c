// Reading a configuration file for a command that works on one: read and
// checked as opening it in the configurator would.
#pragma once

#include <optional>
#include <string>

#include "config/value_list.h"

namespace tarvek::cli {

// Fills `list` from `file`; the refusal text (UTF-8) when the file cannot be
// read or the configurator would not open it.
std::optional<std::string> ReadOpenableConfiguration(const std::string& file, ValueList& list);

}  // namespace tarvek::cli
