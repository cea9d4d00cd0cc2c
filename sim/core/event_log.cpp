// Event log storage and its seeded history.
#include "sim/core/event_log.h"

#include <cctype>
#include <fstream>

#include "sim/core/device_clock.h"
#include "wire/codes.h"

namespace tarvek::sim {

// When the log already holds wire::kMaxEvents records, the oldest one, at the front of records_,
// is erased before the new one goes to the back. The size therefore never passes the limit, and
// at(0) is the record just added.
void EventLog::add(const EventRecord& record) {
  if (records_.size() >= wire::kMaxEvents) records_.erase(records_.begin());
  records_.push_back(record);
}

void EventLog::assign(const std::vector<EventRecord>& newest_first) {
  // Reversing turns the caller's newest-first order into the oldest-first order that records_
  // keeps, so at(0) returns newest_first[0].
  records_.assign(newest_first.rbegin(), newest_first.rend());
  if (records_.size() > wire::kMaxEvents) {
    // Only the last kMaxEvents entries of the reversed list stay. These are the first kMaxEvents
    // of newest_first, so the older tail is dropped.
    records_.erase(records_.begin(), records_.end() - static_cast<std::ptrdiff_t>(wire::kMaxEvents));
  }
}

std::optional<EventRecord> parse_event_record(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\r') continue;
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    digits += c;
  }
  // Each byte takes exactly two digits, so any other digit count is rejected rather than padded or
  // cut.
  if (digits.size() != 2 * wire::kEventRecordSize) return std::nullopt;
  EventRecord record{};
  for (std::size_t i = 0; i < record.size(); ++i) {
    record[i] = static_cast<std::uint8_t>(std::stoul(digits.substr(2 * i, 2), nullptr, 16));
  }
  return record;
}

std::optional<std::vector<EventRecord>> read_event_file(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read event file " + path;
    return std::nullopt;
  }
  std::vector<EventRecord> records;
  std::string line;
  // number counts every line read, blank and comment lines included, so the message names the line
  // as it stands in the file.
  for (int number = 1; std::getline(in, line); ++number) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    const auto record = parse_event_record(line);
    if (!record) {
      error = "event file " + path + " line " + std::to_string(number) + ": not 16 hexadecimal digits";
      return std::nullopt;
    }
    // The limit is checked before pushing. A file with exactly kMaxEvents records passes, and one
    // more record fails the whole read.
    if (records.size() >= wire::kMaxEvents) {
      error = "event file " + path + " holds more than " + std::to_string(wire::kMaxEvents) + " records";
      return std::nullopt;
    }
    records.push_back(*record);
  }
  return records;
}

std::uint8_t seeded_parameter(int code, std::size_t n) {
  const auto k = static_cast<unsigned>(n / kEventCodeCount);
  switch (code) {
    case 1: case 2: case 40: {  // arming source: input, auto, remote, user code
      static constexpr std::uint8_t kSources[] = {0, 25, 26, 3};
      return kSources[k % 4];
    }
    case 3: case 13: case 20: case 22: case 23: case 24:  // input line 1-8
      return static_cast<std::uint8_t>(1 + k % 8);
    case 4: case 5:  // output 1-4
      return static_cast<std::uint8_t>(1 + k % 4);
    case 16: case 43: case 47:  // report index 0-26
      return static_cast<std::uint8_t>((3 + 7 * k) % 27);
    case 17:  // test channel CLIP, SMS, GPRS
      return static_cast<std::uint8_t>(k % 3);
    case 36: case 37:  // station 1-36
      return static_cast<std::uint8_t>(1 + (5 * k) % 36);
    case 38: case 39:  // line in the high nibble, code in the low one (15: codes 16-24)
      // k = 0 gives 0x1F, and k = 1 gives (2 << 4) | 3 = 0x23.
      return static_cast<std::uint8_t>(((1 + k % 8) << 4) | (k % 2 == 0 ? 0x0F : 3));
    case 41:  // SMS text source
      // Even rounds take 135 to 142. Odd rounds take 11k mod 135, so k = 1 gives 11.
      return static_cast<std::uint8_t>(k % 2 == 0 ? 135 + k % 8 : (11 * k) % 135);
    default:
      return 0;
  }
}

void EventLog::seed(std::size_t count) {
  if (count > wire::kMaxEvents) count = wire::kMaxEvents;
  const std::int64_t start = civil_seconds(2026, 1, 5, 8, 0, 0);
  for (std::size_t n = 0; n < count; ++n) {
    const int code = static_cast<int>(n % kEventCodeCount);
    // Each event comes 257 seconds after the one before it, so one round of 69 codes spans a
    // little under five hours.
    const BcdTime t = bcd_from_civil_seconds(start + static_cast<std::int64_t>(n) * 257);
    add({static_cast<std::uint8_t>(code), seeded_parameter(code, n), t[0], t[1], t[2], t[3], t[4], t[5]});
  }
}

}  // namespace tarvek::sim
