/*
 * Turns the parsed option map into an EventFilter, checking each option in a fixed order and
 * returning the first reason as text instead of a filter. --kind replaces the default set with
 * only the listed kinds. --input and --output accept a single number within the model's limits.
 * The two dates are compared once both are read. --grep is converted to the code page the events
 * use. Options absent from the map leave the filter's defaults as they are.
 */
#include "device/event_filter_options.h"

#include "device/connection_options.h"
#include "events/event_moment.h"
#include "events/model_limits.h"
#include "text/cp1250.h"

namespace tarvek::cli {

namespace {

// Builds the comma-separated list of valid kind keys, in kEventKinds order, for the error message.
std::string KindKeys() {
  std::string keys;
  for (EventKind kind : kEventKinds) keys += (keys.empty() ? "" : ", ") + std::string(EventKindKey(kind));
  return keys;
}

}  // namespace

std::variant<EventFilter, std::string> EventFilterFromOptions(const std::map<std::string, std::string>& values) {
  EventFilter filter;
  auto value = [&values](const char* name) -> const std::string* {
    const auto found = values.find(name);
    return found == values.end() ? nullptr : &found->second;
  };
  if (const std::string* kinds = value("--kind")) {
    // Clearing first makes only the listed kinds pass; without --kind the filter's default stays.
    filter.kinds.fill(false);
    std::size_t from = 0;
    // Using `<=` lets the item after the last comma be read. For "gsm,testy", the first pass reads
    // "gsm" and sets from to 4. The second pass finds no comma, so comma becomes 9; it reads
    // "testy" and sets from to 10, which ends the loop.
    while (from <= kinds->size()) {
      const std::size_t comma = std::min(kinds->find(',', from), kinds->size());
      const auto kind = EventKindFromKey(std::string_view(*kinds).substr(from, comma - from));
      if (!kind) return "--kind: podaj rodzaje spośród: " + KindKeys() + " (oddzielone przecinkami)";
      filter.kinds[static_cast<std::size_t>(*kind)] = true;
      from = comma + 1;
    }
  }
  if (const std::string* input = value("--input")) {
    const auto number = ParseNumberList(*input, 1, kModelInputLines);
    if (!number || number->size() != 1) return "--input: podaj numer wejścia 1-" + std::to_string(kModelInputLines);
    filter.input = number->front();
  }
  if (const std::string* output = value("--output")) {
    const auto number = ParseNumberList(*output, 1, kModelOutputs);
    if (!number || number->size() != 1) return "--output: podaj numer wyjścia 1-" + std::to_string(kModelOutputs);
    filter.output = number->front();
  }
  for (const char* name : {"--since", "--until"}) {
    const std::string* text = value(name);
    if (text == nullptr) continue;
    const auto day = ParseEventDate(*text);
    if (!day) return std::string(name) + ": podaj datę RRRR-MM-DD: " + *text;
    (std::string_view(name) == "--since" ? filter.since : filter.until) = day;
  }
  // Both days are inclusive, so equal dates are allowed and select a single day.
  if (filter.since && filter.until && *filter.since > *filter.until) return "--since: data po --until";
  if (const std::string* text = value("--grep")) {
    const auto bytes = Utf8ToCp1250(*text);
    // A letter the list cannot hold can appear in no event.
    if (!bytes) return "--grep: tekst ze znakami spoza polskiego alfabetu: " + *text;
    filter.text = *bytes;
  }
  return filter;
}

}  // namespace tarvek::cli
