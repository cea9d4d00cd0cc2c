#include "config/config_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <atomic>
#include <chrono>

#include "config/conversion_error.h"
#include "config/line_scrambling.h"
#include "config/model_identity.h"
#include "text/format_at.h"
#include "text/system_reason.h"

namespace tarvek {

namespace fs = std::filesystem;

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const noexcept { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

FileHandle OpenFile(const fs::path& path, const char* mode) {
#ifdef _WIN32
  std::wstring wmode(mode, mode + std::strlen(mode));
  return FileHandle(_wfopen(path.c_str(), wmode.c_str()));
#else
  return FileHandle(std::fopen(path.c_str(), mode));
#endif
}

std::string SystemReason(int error) { return SystemReasonText(error); }

FileResult Failure(std::string_view text, const fs::path& file, const std::string& reason) {
  return {FileStatus::Failed, FormatAt(text, {file.string(), reason})};
}

constexpr std::string_view kCannotWrite = "Nie można zapisać pliku @: @";
constexpr std::string_view kCannotRead = "Nie można odczytać pliku @: @";

// A new file of our own in the folder of `file`, under a name that no other
// file has at this moment (created exclusively) and that no configuration
// file has: a leading ".~" and the ".tvk-new" ending.
FileHandle CreateTemporary(const fs::path& file, fs::path& temp) {
  int fd = -1;
  temp = CreateTemporaryBeside(file, fd);
  if (temp.empty()) return nullptr;
  return FileHandle(::fdopen(fd, "wb"));
}

// Writes the whole content into a new temporary file beside `file` and makes
// sure it reached the disk before the caller renames it over anything.
FileResult WriteWhole(fs::path& temp, const fs::path& file, const std::string& content) {
  const fs::path& shownName = file;
  errno = 0;
  FileHandle f = CreateTemporary(file, temp);
  if (!f) {
    const int error = errno;
    temp.clear();
    return Failure(kCannotWrite, shownName, SystemReason(error));
  }
  if (!content.empty() && std::fwrite(content.data(), 1, content.size(), f.get()) != content.size()) {
    return Failure(kCannotWrite, shownName, SystemReason(errno));
  }
  if (std::fflush(f.get()) != 0) return Failure(kCannotWrite, shownName, SystemReason(errno));
#if defined(__unix__) || defined(__APPLE__)
  if (::fsync(::fileno(f.get())) != 0) return Failure(kCannotWrite, shownName, SystemReason(errno));
#endif
  std::FILE* raw = f.release();
  if (std::fclose(raw) != 0) return Failure(kCannotWrite, shownName, SystemReason(errno));
  return {};
}

// Keeps the present content of `file` as `backup`, leaving `file` in place so
// that it is intact until the new content replaces it in one rename.
bool MakeBackup(const fs::path& file, const fs::path& backup) {
  std::error_code ec;
  // A file that is its own backup name (x.bak) must not be deleted to make room.
  if (backup == file || fs::equivalent(file, backup, ec)) return false;
  if (fs::exists(backup, ec) || fs::is_symlink(backup, ec)) {
    fs::remove(backup, ec);
    if (ec) return false;
  }
  fs::create_hard_link(file, backup, ec);
  if (!ec) return true;
  // Folders that have no hard links get a copy.
  ec.clear();
  return fs::copy_file(file, backup, fs::copy_options::overwrite_existing, ec) && !ec;
}

}  // namespace

fs::path BackupPathFor(const fs::path& file) {
  fs::path backup = file;
  backup.replace_extension(".bak");
  return backup;
}

bool IsTemporaryFile(const fs::path& path) {
  const std::string name = path.filename().string();
  const std::string ending = ".tvk-new";
  return name.rfind(".~", 0) == 0 && name.size() > ending.size() &&
         name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

std::string ScrambleConfiguration(const ValueList& list) {
  std::string content;
  for (std::size_t i = 0; i < list.size(); ++i) {
    content += ScrambleLine(list.lines()[i], i);
    content += "\r\n";
  }
  return content;
}

FileResult WriteConfigurationFile(const fs::path& file, const ValueList& list, const ConfirmQuestion& ask,
                                  FileAccess access) {
  fs::path temp;
  std::error_code ec;
  if (FileResult written = WriteWhole(temp, file, ScrambleConfiguration(list)); !written.ok()) {
    if (!temp.empty()) fs::remove(temp, ec);
    return written;
  }
  if (fs::exists(file, ec)) {
    if (!MakeBackup(file, BackupPathFor(file)) && !(ask && ask(std::string(kBackupQuestion)))) {
      fs::remove(temp, ec);
      return {FileStatus::Cancelled, {}};
    }
  }
  if (const auto error = CommitTemporary(temp, file, access)) return Failure(kCannotWrite, file, SystemReasonText(error));
  return {};
}

FileResult ReadConfigurationText(std::string_view content, std::string_view fileName, ValueList& list) {
  std::vector<std::string> lines = SplitFileLines(content);
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = UnscrambleLine(lines[i], i);
  ValueList read(std::move(lines));
  // The value must match exactly; the name may be spelled in any case.
  if (!read.Contains("Application") || read.ReadText("Application") != kApplicationId) {
    return {FileStatus::Refused, FormatAt("Niewłaściwy format pliku @", {std::string(fileName)})};
  }
  list = std::move(read);
  return {};
}

FileResult ReadConfigurationFile(const fs::path& file, ValueList& list) {
  std::error_code ec;
  if (fs::is_directory(file, ec)) {
    return Failure(kCannotRead, file, SystemReason(EISDIR));
  }
  errno = 0;
  FileHandle f = OpenFile(file, "rb");
  if (!f) return Failure(kCannotRead, file, SystemReason(errno));
  std::string content;
  char chunk[65536];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) content.append(chunk, got);
  if (std::ferror(f.get())) return Failure(kCannotRead, file, SystemReason(errno));
  return ReadConfigurationText(content, file.string(), list);
}

std::optional<std::string> CheckOpenedConfiguration(const ValueList& list) {
  // A value that is no number is a conversion error, reported as any other.
  if (list.ReadInteger("CfgVersion", 0) != kConfigFormatVersion) return "Niewłaściwa wersja pliku";
  if (list.ReadInteger("Device", 0) < kDeviceTypeNumber) return "Błędny typ urządzenia";
  return std::nullopt;
}

FileResult UpdateFileAccessCode(const fs::path& file, std::string_view code, const ConfirmQuestion& ask) {
  ValueList list;
  if (FileResult read = ReadConfigurationFile(file, list); !read.ok()) return read;
  list.SetValue("CACode", code);
  return WriteConfigurationFile(file, list, ask);
}

}  // namespace tarvek
