/*
 * Writes a file's whole content through a temporary created beside it, flushed with fsync and
 * renamed over the target, so the target holds either its old or its new content. FIFOs and
 * devices are instead opened and written directly. ReplaceFileContent drives the steps
 * (CreateTemporaryBeside, WriteAll, fsync, CommitTemporary), and every failing path removes the
 * temporary and returns an error code built from errno.
 */
#include "text/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>

namespace tarvek {

namespace fs = std::filesystem;

namespace {

// A failure that left errno at zero is still reported, as EIO, so a failure never comes back as an
// empty error code.
std::error_code LastError() { return {errno != 0 ? errno : EIO, std::generic_category()}; }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    // A write interrupted by a signal is retried, and a short write loops for the remaining bytes.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Opens a stream target for writing; a FIFO without a reader would block,
// and waiting for one is what writing into it means.
std::error_code CopyInto(const fs::path& from, const fs::path& target) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return LastError();
  const int out = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (out < 0) {
    const auto error = LastError();
    ::close(in);
    return error;
  }
  std::error_code error;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = LastError();
      break;
    }
    if (n == 0) break;
    if (!WriteAll(out, std::string_view(buffer, static_cast<std::size_t>(n)))) {
      error = LastError();
      break;
    }
  }
  ::close(in);
  if (::close(out) != 0 && !error) error = LastError();
  return error;
}

mode_t NewFileMode(FileAccess access) {
  if (access == FileAccess::OwnerOnly) return 0600;
  // The umask can only be read by setting it, so it is set to 0 and put back at once; with a mask
  // of 022 the result is 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

fs::path CreateTemporaryBeside(const fs::path& target, int& fd) {
  static std::atomic<unsigned> counter{0};
  const auto now = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int attempt = 0; attempt < 100; ++attempt) {
    // For target "settings.ini" a name looks like ".~settings.ini.123456.tvk-new"; O_EXCL makes a
    // clash fail with EEXIST, and the loop tries the next number.
    const std::string name = ".~" + target.filename().string() + "." +
                             std::to_string((now + counter++ * 7919ULL) % 1000000007ULL) + ".tvk-new";
    fs::path temp = target.parent_path() / name;
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) return temp;
    // Any other error, such as a missing folder or no permission, ends the search with errno as
    // open left it.
    if (errno != EEXIST) return {};
  }
  errno = EEXIST;
  return {};
}

bool IsStreamTarget(const fs::path& target) {
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) return false;
  return !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

std::error_code CommitTemporary(const fs::path& temp, const fs::path& target, FileAccess access) {
  std::error_code ignored;
  if (IsStreamTarget(target)) {
    const auto error = CopyInto(temp, target);
    fs::remove(temp, ignored);
    return error;
  }
  struct stat old {};
  // Only the permission bits of the old file are carried over; a missing target gets the mode
  // NewFileMode decides.
  const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode(access);
  if (::chmod(temp.c_str(), mode) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
    const auto error = LastError();
    fs::remove(temp, ignored);
    return error;
  }
  return {};
}

std::error_code ReplaceFileContent(const fs::path& target, std::string_view content, FileAccess access) {
  // Cleared so that LastError reports only failures of this call.
  errno = 0;
  if (IsStreamTarget(target)) {
    const int out = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (out < 0) return LastError();
    const bool ok = WriteAll(out, content);
    const auto error = LastError();
    ::close(out);
    return ok ? std::error_code() : error;
  }
  int fd = -1;
  const fs::path temp = CreateTemporaryBeside(target, fd);
  if (temp.empty()) return LastError();
  const bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
  const auto error = LastError();
  if (::close(fd) != 0 || !ok) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    // When only close failed, errno now holds close's reason.
    return ok ? LastError() : error;
  }
  return CommitTemporary(temp, target, access);
}

}  // namespace tarvek
