/*
 * Tells whether a serial device can be opened and, when it cannot, why, and keeps a lock file
 * while a port is in use. lock_file_for maps a device to LCK..<name> in the lock folder.
 * lock_holder reads such a file, in ASCII or 4-byte binary form, and reports a holder only when
 * that process is alive and is not this one. check_port tests the lock first and then tries a real
 * open, turning errno into a PortProblem with a Polish message. PortLock::acquire applies the same
 * holder test before creating its own file, which release and the destructor delete.
 */
#include "serial/port_access.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarvek::serialports {

namespace fs = std::filesystem;

namespace {

// Returns the first line of a file, or "" when the file cannot be read. Trailing CR and space
// characters are trimmed, since sysfs and /proc values end in line breaks.
std::string read_line(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

// Prefers the passwd name of the effective user, then USER. As a last resort it returns the
// literal "$USER", which a shell expands when the usermod command in the message is pasted.
std::string user_name() {
  if (const passwd* entry = ::getpwuid(::geteuid()); entry != nullptr && entry->pw_name != nullptr) {
    return entry->pw_name;
  }
  const char* user = std::getenv("USER");
  return user != nullptr && *user != '\0' ? user : "$USER";
}

std::string port_and_device(unsigned port, const std::string& device) {
  return "Port szeregowy " + std::to_string(port) + " (" + device + ")";
}

}  // namespace

std::string lock_folder() {
  const char* folder = std::getenv("TARVEK_SERIAL_LOCK_DIR");
  return folder != nullptr && *folder != '\0' ? folder : "/run/lock";
}

std::string lock_file_for(const std::string& device) {
  std::error_code ec;
  fs::path path = fs::weakly_canonical(device, ec);
  if (ec) path = device;
  std::string name = path.lexically_relative("/dev").generic_string();
  if (name.empty() || name.rfind("..", 0) == 0) name = path.filename().string();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return (fs::path(lock_folder()) / ("LCK.." + name)).string();
}

std::optional<LockHolder> lock_holder(const std::string& lock_file) {
  std::ifstream in(lock_file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  long pid = 0;
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == ' ' || c == '\n' || c == '\r';
  });
  // A 4-byte file counts as binary only if it holds a byte other than digits, spaces, CR or LF, so
  // a text pid "1234" is still read as text.
  if (text.size() == 4 && !ascii) {
    // The old binary form: the pid as a native 4-byte integer.
    std::int32_t binary = 0;
    std::memcpy(&binary, text.data(), 4);
    pid = binary;
  } else {
    // Leading spaces, as in the ten-wide field acquire writes, are skipped. An empty or
    // non-numeric text leaves pid at 0, which the next line treats as no holder.
    std::istringstream(text) >> pid;
  }
  // Our own pid is no holder, so a lock this process wrote never blocks it.
  if (pid <= 0 || pid == ::getpid()) return std::nullopt;
  // EPERM: the process is there, it belongs to someone else.
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return std::nullopt;
  // The program name comes from the process's comm entry and is empty when that cannot be read.
  return LockHolder{pid, read_line("/proc/" + std::to_string(pid) + "/comm")};
}

// The lock is tested before the open, so a port held through a lock file is reported as Locked
// even if it could be opened.
PortCheck check_port(unsigned port, const std::string& device) {
  const std::string where = port_and_device(port, device);
  const std::string lock = lock_file_for(device);
  if (const auto holder = lock_holder(lock)) {
    const std::string who = holder->program.empty() ? "inny program" : "program " + holder->program;
    return {PortProblem::Locked, where + " jest zajęty: używa go " + who + " (PID " + std::to_string(holder->pid) +
                                     ", blokada " + lock + "). Zamknij ten program i spróbuj ponownie."};
  }
  // O_NONBLOCK keeps the open from waiting on modem lines, and O_NOCTTY keeps the port from
  // becoming the controlling terminal. The descriptor is closed at once because only the outcome
  // matters.
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return {};
  }
  // errno is saved because the calls that build the messages may change it.
  const int error = errno;
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
      return {PortProblem::Missing, where + " nie istnieje. Sprawdź, czy przewód lub przejściówka USB jest "
                                            "podłączona; porty tego komputera wypisuje tarvek-cli devices."};
    case EACCES:
    case EPERM:
      return {PortProblem::NoPermission,
              "Brak uprawnień do otwarcia: " + where + ". Dostęp do portów szeregowych mają członkowie grupy "
              "dialout: dodaj do niej swoje konto (sudo usermod -a -G dialout " + user_name() +
              "), a potem wyloguj się i zaloguj ponownie."};
    case EBUSY:
      // EBUSY comes from the open itself, not from a lock file, so no holder can be named.
      return {PortProblem::Busy, where + " jest zajęty przez inny program. Zamknij ten program i spróbuj ponownie."};
    default:
      return {PortProblem::Other, "Nie można otworzyć: " + where + ": " + std::strerror(error)};
  }
}

PortLock::~PortLock() { release(); }

// Any lock this object held is released first. A live holder refuses. Otherwise any old file is
// deleted and recreated with O_EXCL, so of two processes racing, only one creates it. The file
// holds the pid right-aligned in ten characters plus a newline, which lock_holder reads back.
bool PortLock::acquire(const std::string& device) {
  release();
  const std::string lock = lock_file_for(device);
  if (lock_holder(lock)) return false;
  std::error_code ec;
  fs::remove(lock, ec);  // stale, or ours from before
  const int fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    // Taken between the look and the open: someone else won.
    return errno != EEXIST;
  }
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%10ld\n", static_cast<long>(::getpid()));
  const bool written = ::write(fd, text, static_cast<std::size_t>(length)) == length;
  ::close(fd);
  if (!written) {
    fs::remove(lock, ec);
    return true;
  }
  // Only a fully written lock is remembered, so release never deletes a file this object did not
  // write.
  path_ = lock;
  return true;
}

void PortLock::release() {
  if (path_.empty()) return;
  std::error_code ec;
  fs::remove(path_, ec);
  path_.clear();
}

std::string usb_adapter_name(const std::string& tty_name, const std::string& sysfs) {
  std::error_code ec;
  // Resolving the device link gives its real sysfs folder, whose parents lead up to the USB
  // device.
  fs::path at = fs::canonical(fs::path(sysfs) / tty_name / "device", ec);
  if (ec) return {};
  // The tty's device is a USB interface (or a port below one); the USB
  // device with its names is a folder or two above it.
  for (int up = 0; up < 4 && !at.empty() && at != at.root_path(); ++up, at = at.parent_path()) {
    if (!fs::exists(at / "idVendor", ec)) continue;
    std::string name = read_line(at / "manufacturer");
    const std::string product = read_line(at / "product");
    if (!product.empty()) name += (name.empty() ? "" : " ") + product;
    const std::string ids = read_line(at / "idVendor") + ":" + read_line(at / "idProduct");
    // Manufacturer M and product P give "M P (vvvv:pppp)". One of them alone gives just that name
    // with the ids, and neither gives "vvvv:pppp".
    return name.empty() ? ids : name + " (" + ids + ")";
  }
  return {};
}

}  // namespace tarvek::serialports
