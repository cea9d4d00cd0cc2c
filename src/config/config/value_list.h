// An ordered list of name=value lines: the one form in which a configuration
// is copied, saved, encoded and compared. Texts are Windows-1250 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

// The name is the text before the first "=", the value everything after it.
// Names are compared without regard to letter case and the first line with a
// name wins. Lines without "=" are kept in place but never match a name.
class ValueList {
 public:
  ValueList() = default;
  explicit ValueList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  // The value of the first line with that name, or the default.
  std::string ReadText(std::string_view name, std::string_view def = {}) const;
  // The value as a signed 64-bit decimal integer (optional sign, digits, nothing
  // else); the default when the name is missing. Throws ConversionError for a
  // value that is not such a number.
  std::int64_t ReadInteger(std::string_view name, std::int64_t def = 0) const;
  // ReadInteger with 0 or 1 as the default; true when not 0.
  bool ReadFlag(std::string_view name, bool def = false) const;

  // Append name=value; an existing line of that name is never replaced.
  void AddText(std::string_view name, std::string_view value);
  void AddInteger(std::string_view name, std::int64_t value);
  void AddFlag(std::string_view name, bool value);

  // Replace the value of the first line with that name, or append a line; an
  // empty value removes that line instead.
  void SetValue(std::string_view name, std::string_view value);

  bool Contains(std::string_view name) const { return IndexOfName(name) >= 0; }
  // Index of the first line with that name, or -1.
  std::ptrdiff_t IndexOfName(std::string_view name) const;

  // Raw line access, for files and for lines without "=".
  void Add(std::string line) { lines_.push_back(std::move(line)); }
  void Insert(std::size_t pos, std::string line);
  const std::vector<std::string>& lines() const noexcept { return lines_; }
  std::size_t size() const noexcept { return lines_.size(); }
  bool empty() const noexcept { return lines_.empty(); }
  void clear() noexcept { lines_.clear(); }

  friend bool operator==(const ValueList&, const ValueList&) = default;

 private:
  std::vector<std::string> lines_;
};

// Parses a whole text as a signed 64-bit decimal integer: an optional "+" or
// "-" followed by at least one digit, nothing else, within range.
bool ParseDecimal(std::string_view text, std::int64_t& out) noexcept;

}  // namespace tarvek
