/*
 * Keeps settings as an ordered list of "name=value" lines that are read and written by name. Every
 * read goes through IndexOfName, which finds the first line whose text before its first "="
 * matches by SameName, so with duplicate names only the first one counts. The Add methods append
 * without checking for duplicates, while SetValue replaces or removes only that first match.
 */
#include "config/value_list.h"

#include <charconv>

#include "config/conversion_error.h"
#include "config/name_compare.h"

namespace tarvek {

namespace {

// Splits a line into name and value; false for a line without "=".
bool SplitLine(std::string_view line, std::string_view& name, std::string_view& value) {
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  name = line.substr(0, eq);
  value = line.substr(eq + 1);
  return true;
}

std::string MakeLine(std::string_view name, std::string_view value) {
  std::string line;
  line.reserve(name.size() + 1 + value.size());
  line.append(name).append(1, '=').append(value);
  return line;
}

}  // namespace

// Accepts an optional sign followed by decimal digits only, and fails on an empty string, trailing
// characters or a value out of int64 range: "+42" gives 42, while "12a" stops at 'a' and fails.
bool ParseDecimal(std::string_view text, std::int64_t& out) noexcept {
  std::string_view digits = text;
  // from_chars takes a leading "-" but not "+".
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    // Keeps "+-5" from passing as -5 once the "+" has been removed.
    if (!digits.empty() && digits.front() == '-') return false;
  }
  if (digits.empty()) return false;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, out, 10);
  return ec == std::errc() && ptr == end;
}

std::ptrdiff_t ValueList::IndexOfName(std::string_view name) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::string_view line_name, value;
    if (SplitLine(lines_[i], line_name, value) && SameName(line_name, name)) {
      return static_cast<std::ptrdiff_t>(i);
    }
  }
  return -1;
}

std::string ValueList::ReadText(std::string_view name, std::string_view def) const {
  const auto index = IndexOfName(name);
  if (index < 0) return std::string(def);
  const std::string& line = lines_[static_cast<std::size_t>(index)];
  return line.substr(line.find('=') + 1);
}

std::int64_t ValueList::ReadInteger(std::string_view name, std::int64_t def) const {
  const auto index = IndexOfName(name);
  if (index < 0) return def;
  const std::string& line = lines_[static_cast<std::size_t>(index)];
  const std::string_view value = std::string_view(line).substr(line.find('=') + 1);
  std::int64_t result = 0;
  // An empty or non-numeric value throws rather than falling back to def; def is used only when
  // the name is missing.
  if (!ParseDecimal(value, result)) throw ConversionError(std::string(value));
  return result;
}

bool ValueList::ReadFlag(std::string_view name, bool def) const {
  // Any nonzero number, such as 2, reads as true.
  return ReadInteger(name, def ? 1 : 0) != 0;
}

void ValueList::AddText(std::string_view name, std::string_view value) {
  lines_.push_back(MakeLine(name, value));
}

void ValueList::AddInteger(std::string_view name, std::int64_t value) {
  AddText(name, std::to_string(value));
}

void ValueList::AddFlag(std::string_view name, bool value) { AddText(name, value ? "1" : "0"); }

void ValueList::SetValue(std::string_view name, std::string_view value) {
  const auto index = IndexOfName(name);
  // An empty value deletes the first matching line instead of writing "name=".
  if (value.empty()) {
    if (index >= 0) lines_.erase(lines_.begin() + index);
    return;
  }
  if (index >= 0) {
    std::string& line = lines_[static_cast<std::size_t>(index)];
    // The line keeps its own spelling of the name.
    line = MakeLine(std::string_view(line).substr(0, line.find('=')), value);
  } else {
    lines_.push_back(MakeLine(name, value));
  }
}

void ValueList::Insert(std::size_t pos, std::string line) {
  // A position past the end is clamped, so the line is appended.
  if (pos > lines_.size()) pos = lines_.size();
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(line));
}

}  // namespace tarvek
