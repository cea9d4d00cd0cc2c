// The event filter of `tarvek-cli events` from its options (--kind, --input,
// --output, --since, --until, --grep): the same filter the event list uses.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "events/event_filter.h"

namespace tarvek::cli {

// The options that take a value.
inline constexpr const char* kEventFilterOptions[] = {"--kind", "--input", "--output", "--since", "--until",
                                                      "--grep"};

// The filter, or the reason (Polish, UTF-8) why an option is wrong.
std::variant<EventFilter, std::string> EventFilterFromOptions(const std::map<std::string, std::string>& values);

}  // namespace tarvek::cli
