// Reading and writing configuration files: scrambled name=value lines, a .bak
// of the previous content, atomic replacement, and the checks made on opening.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/value_list.h"
#include "text/file_replace.h"

namespace tarvek {

enum class FileStatus {
  Ok,
  Refused,    // the content is not a configuration file of this program
  Failed,     // the system could not read or write; the message says why
  Cancelled,  // the user declined to save without a backup
};

struct FileResult {
  FileStatus status = FileStatus::Ok;
  std::string message;  // UTF-8; empty on success and on cancel
  bool ok() const noexcept { return status == FileStatus::Ok; }
};

// Asked when the previous content cannot be kept as a backup; true to save anyway.
using ConfirmQuestion = std::function<bool(const std::string& questionText)>;

inline constexpr std::string_view kBackupQuestion =
    "Nie mogę utworzyć kopii dotychczasowej konfiguracji. Czy kontynuować zapis?";

// The file name with its extension replaced by ".bak".
std::filesystem::path BackupPathFor(const std::filesystem::path& file);
// The new content is first written to a temporary file in the same folder,
// named ".~" + the file name + a unique number + ".tvk-new" and created
// exclusively; this tells such a name.
bool IsTemporaryFile(const std::filesystem::path& path);

// The whole file content of a list: every line scrambled with its index and
// followed by CR LF.
std::string ScrambleConfiguration(const ValueList& list);

// Writes the list as a configuration file. The new content goes to a temporary
// file in the same folder first; then the previous content is kept as the
// .bak (asking `ask` when that fails; no answer counts as no) and the
// temporary file is renamed over the name. On any failure the file under the
// name keeps its previous content. A replaced file keeps its permissions; a
// new one gets those `access` says (backups and read-back files: OwnerOnly).
FileResult WriteConfigurationFile(const std::filesystem::path& file, const ValueList& list,
                                  const ConfirmQuestion& ask, FileAccess access = FileAccess::Shared);

// Splits, unscrambles and checks a whole file content; `fileName` is only used
// in the message. The list receives the plain lines when accepted.
FileResult ReadConfigurationText(std::string_view content, std::string_view fileName, ValueList& list);

// Reads the file and does as ReadConfigurationText.
FileResult ReadConfigurationFile(const std::filesystem::path& file, ValueList& list);

// The version and device checks made when a file is opened: the message to
// show, or nothing when the file may be loaded. A version or device line that
// is no number throws ConversionError.
std::optional<std::string> CheckOpenedConfiguration(const ValueList& list);

// Puts a new access code into an existing file, keeping every other line and
// making a new backup.
FileResult UpdateFileAccessCode(const std::filesystem::path& file, std::string_view code,
                                const ConfirmQuestion& ask);

}  // namespace tarvek
