// The transmitter's event log: up to 2000 eight-byte records, index 0 the
// newest; seedable with a realistic history that uses every event code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek::sim {

using EventRecord = std::array<std::uint8_t, 8>;  // code, param, BCD yy mm dd hh nn ss

inline constexpr int kEventCodeCount = 69;  // codes 0-68

class EventLog {
 public:
  std::size_t size() const { return records_.size(); }
  // Index 0 is the newest record.
  const EventRecord& at(std::size_t index) const { return records_[records_.size() - 1 - index]; }
  // Appends as the newest; the oldest falls out when the log is full.
  void add(const EventRecord& record);
  void clear() { records_.clear(); }
  // Replaces the log; `newest_first[0]` becomes index 0.
  void assign(const std::vector<EventRecord>& newest_first);

  // `count` events (at most 2000), oldest first: every 69 consecutive ones
  // use each code 0-68 once, with parameters that make sense for the code
  // and times a few minutes apart from 2026-01-05 08:00:00.
  void seed(std::size_t count);

 private:
  std::vector<EventRecord> records_;  // oldest first
};

// One record from 16 hexadecimal digits (blanks between them allowed).
std::optional<EventRecord> parse_event_record(std::string_view text);

// Records from a text file, one a line as 16 hexadecimal digits (blanks
// allowed); empty lines and lines starting with '#' are skipped. The first
// record is event index 0, the newest. None, with one line in `error`
// naming the file and line, when a line is not a record, the file cannot
// be read or it holds more than 2000 records.
std::optional<std::vector<EventRecord>> read_event_file(const std::string& path, std::string& error);

// The parameter a seeded event with this code and sequence number carries.
std::uint8_t seeded_parameter(int code, std::size_t n);

}  // namespace tarvek::sim
