/*
 * Filters event rows by kind, input line, output, day range and text, with text compared after a
 * byte-wise lower-casing of Windows-1250. EventMatches checks each criterion the filter sets and
 * fails on the first miss. IsOpen reports a filter that sets no criterion and enables every kind.
 */
#include "events/event_filter.h"

#include <algorithm>

#include "events/event_moment.h"

namespace tarvek {

namespace {

unsigned char Lower1250(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  // Š Ś Ť Ž Ź, then À..Þ (but ×), then Ł Ą Ş Ż and Ľ.
  if (c >= 0x8A && c <= 0x8F && c != 0x8B) return static_cast<unsigned char>(c + 0x10);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
  switch (c) {
    case 0xA3: return 0xB3;
    case 0xA5: return 0xB9;
    case 0xAA: return 0xBA;
    case 0xAF: return 0xBF;
    case 0xBC: return 0xBE;
    default: return c;
  }
}

}  // namespace

std::string FoldCase1250(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(Lower1250(static_cast<unsigned char>(c)));
  return folded;
}

bool EventFilter::IsOpen() const {
  return std::all_of(kinds.begin(), kinds.end(), [](bool on) { return on; }) && !input && !output && !since &&
         !until && text.empty();
}

EventKind KindOfRow(const EventRow& row) { return row.Record ? KindOfEvent(row.Record->Code) : EventKind::Other; }

bool EventMatches(const EventFilter& filter, const EventRow& row) {
  if (!filter.Passes(KindOfRow(row))) return false;
  // A row with no record fails any input, output or date criterion.
  if (filter.input && (!row.Record || EventInputLine(*row.Record) != filter.input)) return false;
  if (filter.output && (!row.Record || EventOutput(*row.Record) != filter.output)) return false;
  if (filter.since || filter.until) {
    const auto time = row.Record ? EventTime(*row.Record) : std::nullopt;
    if (!time) return false;
    // Comparing whole days makes both since and until inclusive: an event at 23:59 on the until
    // day still passes.
    const auto day = std::chrono::floor<std::chrono::days>(*time);
    if (filter.since && day < *filter.since) return false;
    if (filter.until && day > *filter.until) return false;
  }
  if (!filter.text.empty() && FoldCase1250(row.Event).find(FoldCase1250(filter.text)) == std::string::npos) {
    return false;
  }
  return true;
}

}  // namespace tarvek
