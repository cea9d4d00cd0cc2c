#include "settings/ini_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "text/file_replace.h"
#include "text/system_reason.h"

namespace tarvek {

namespace {

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
    return Trim(line.substr(1, line.size() - 2));
  }
  return std::nullopt;
}

// Key of a key=value line; nothing for comments and other lines.
std::optional<std::string_view> KeyName(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') return std::nullopt;
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(0, eq));
}

// Writers of the settings file take turns: another running copy of the
// program writes the same file. The lock is held on the file's folder, not
// on the file, which each write replaces by a new one. RAII; without a
// folder that can be opened the write goes on unlocked.
class FolderLock {
 public:
  explicit FolderLock(const std::string& file) {
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (folder.empty()) folder = ".";
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ >= 0) {
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) { Reload(); }

namespace {

// The file's lines; none for a missing file; nothing when it is there but
// cannot be read (a write must then not replace it with a file of one key).
std::optional<std::vector<std::string>> ReadFileLines(const std::string& path) {
  std::vector<std::string> lines;
  errno = 0;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    errno = EISDIR;
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (errno == ENOENT) return lines;
    return std::nullopt;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  if (in.bad()) return std::nullopt;
  return lines;
}

}  // namespace

void IniFile::Reload() { lines_ = ReadFileLines(path_).value_or(std::vector<std::string>{}); }

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  const std::string value = ReadVerbatim(section, key, fallback);
  // Blanks around a value are no part of it ("CACode = 7C3A").
  return std::string(Trim(value));
}

std::string IniFile::ReadVerbatim(std::string_view section, std::string_view key,
                                  std::string_view fallback) const {
  bool inSection = false;
  for (const std::string& line : lines_) {
    if (auto name = SectionName(line)) {
      inSection = SameName(*name, section);
    } else if (inSection) {
      if (auto k = KeyName(line); k && SameName(*k, key)) {
        return line.substr(line.find('=') + 1);
      }
    }
  }
  return std::string(fallback);
}

std::int64_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int64_t fallback) const {
  const std::string text = ReadString(section, key, {});
  const std::string_view value = Trim(text);
  std::int64_t result = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
  if (value.empty() || error != std::errc() || end != value.data() + value.size()) return fallback;
  return result;
}

void IniFile::WriteString(std::string_view section, std::string_view key,
                          std::string_view value) {
  // One setting is one line: a line break would write lines of its own.
  for (std::string_view part : {section, key, value}) {
    if (part.find_first_of("\r\n") != std::string_view::npos) {
      throw std::invalid_argument("Wartość ustawienia nie może zawierać końca wiersza");
    }
  }
  // Only this key changes: the file is read again under the lock, so that
  // what another running copy wrote in the meantime is kept.
  FolderLock lock(path_);
  const int before = errno;
  auto current = ReadFileLines(path_);
  if (!current) {
    // The write needs the file as it is now; it is left as it was.
    throw std::runtime_error("Nie można zapisać pliku " + path_ + ": " + SystemReasonText(errno != 0 ? errno : before));
  }
  std::vector<std::string> lines = std::move(*current);
  const std::string entry = std::string(key) + "=" + std::string(value);
  bool inSection = false;
  std::optional<std::size_t> sectionEnd;
  bool written = false;
  for (std::size_t i = 0; i < lines.size() && !written; ++i) {
    if (auto name = SectionName(lines[i])) {
      if (inSection) break;
      inSection = SameName(*name, section);
      if (inSection) sectionEnd = i + 1;
    } else if (inSection) {
      if (auto k = KeyName(lines[i]); k && SameName(*k, key)) {
        lines[i] = entry;
        written = true;
      } else if (!Trim(lines[i]).empty()) {
        sectionEnd = i + 1;
      }
    }
  }
  if (!written) {
    if (sectionEnd) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), entry);
    } else {
      if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
      // Appended piecewise: GCC 12 warns falsely (-Wrestrict) on "[" + string.
      std::string header = "[";
      header.append(section).append("]");
      lines.push_back(std::move(header));
      lines.push_back(entry);
    }
  }
  // On failure the values read before stay as they were.
  std::swap(lines_, lines);
  try {
    Save();
  } catch (...) {
    std::swap(lines_, lines);
    throw;
  }
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int64_t value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::Save() const {
  std::string content;
  for (const std::string& line : lines_) content.append(line).append("\r\n");
  if (const auto error = ReplaceFileContent(path_, content, FileAccess::Shared)) {
    throw std::runtime_error("Nie można zapisać pliku " + path_ + ": " + SystemReasonText(error));
  }
}

}  // namespace tarvek
