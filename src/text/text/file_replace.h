// Replacing a file's whole content with no moment at which it is missing or
// half-written: a unique temporary beside it, renamed over it when complete.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace tarvek {

// Who may read a file that is created new (a replaced file keeps its own
// permissions): everyone the umask allows, or its owner alone (files that
// hold access codes, PINs, passwords or cipher keys).
enum class FileAccess { Shared, OwnerOnly };

// A new empty file beside `target`, named ".~" + its name + "." + a number +
// ".tvk-new", created exclusively and readable by its owner alone; its open
// descriptor in `fd`. An empty path, with errno set, when none can be made.
std::filesystem::path CreateTemporaryBeside(const std::filesystem::path& target, int& fd);

// Whether `target` exists as something other than a regular file or a
// folder (a FIFO, a device): such a target is written as a stream, never
// replaced.
bool IsStreamTarget(const std::filesystem::path& target);

// Puts the finished file `temp` in place of `target`: the permissions of the
// file it replaces (a new one: as `access` says), then one rename. A stream
// target gets the content copied into it, and `temp` is removed. On failure
// `temp` is removed and `target` is as it was.
std::error_code CommitTemporary(const std::filesystem::path& temp, const std::filesystem::path& target,
                                FileAccess access);

// The content into a temporary beside `target`, to the disk, and committed.
std::error_code ReplaceFileContent(const std::filesystem::path& target, std::string_view content,
                                   FileAccess access);

}  // namespace tarvek
