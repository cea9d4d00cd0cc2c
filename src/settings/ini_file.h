// The settings file: Windows-INI compatible. Section and key names are
// compared without regard to case, values are written verbatim, lines the
// program does not know are kept, and every write reaches the disk at once
// (atomically: a temporary file renamed over the old one). A write changes
// only its own key in the file as it is then, under a lock, so that two
// running copies of the program keep each other's settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek {

class IniFile {
 public:
  explicit IniFile(std::string path);

  const std::string& path() const { return path_; }
  // The value without the blanks around it.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  // The value exactly as the line holds it, blanks included (for texts that
  // must match to the character, such as a password's signature).
  std::string ReadVerbatim(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
  // The fallback also when the value is not a whole number.
  std::int64_t ReadInteger(std::string_view section, std::string_view key,
                           std::int64_t fallback) const;
  // Re-reads the file, changes this one key and writes it back. Throws
  // std::runtime_error with the system's reason when the file cannot be
  // written, std::invalid_argument for a line break in any of the three;
  // the file on disk is then unchanged.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, std::int64_t value);

  // Re-reads the file (missing file: empty).
  void Reload();

 private:
  void Save() const;

  std::string path_;
  std::vector<std::string> lines_;
};

}  // namespace tarvek
