// Whether this user can open a serial device, and why not: a device that is
// not there, one the user may not open (dialout), one another program holds
// (a lock file in /run/lock, as serial tools write them, or an exclusive open).
#pragma once

#include <optional>
#include <string>

namespace tarvek::serialports {

enum class PortProblem { None, Missing, NoPermission, Locked, Busy, Other };

struct PortCheck {
  PortProblem problem = PortProblem::None;
  std::string text;  // what to tell the user, in Polish (UTF-8); empty when None
};

// The lock folder: TARVEK_SERIAL_LOCK_DIR when set, else /run/lock.
std::string lock_folder();
// LCK..<name> in the lock folder: the device's name below /dev ("ttyUSB0";
// deeper names with "_" for "/"), after following symbolic links.
std::string lock_file_for(const std::string& device);

struct LockHolder {
  long pid = 0;
  std::string program;  // from /proc, empty when unknown
};
// Who holds the lock file, when it names a process that is alive and is not
// this one; a stale or unreadable lock is nobody's.
std::optional<LockHolder> lock_holder(const std::string& lock_file);

// Checks `device` (port number `port`, for the texts) as opening it would.
PortCheck check_port(unsigned port, const std::string& device);

// A lock file held while the port is open, so that other serial programs
// (and another copy of ours) see the port is taken. A stale lock is removed;
// a lock folder we may not write to means no lock, not a refusal.
class PortLock {
 public:
  PortLock() = default;
  ~PortLock();
  PortLock(const PortLock&) = delete;
  PortLock& operator=(const PortLock&) = delete;
  // False when a live process holds the device's lock.
  bool acquire(const std::string& device);
  void release();

 private:
  std::string path_;
};

// "manufacturer product (vendor:product)" of the USB adapter behind a tty
// ("ttyUSB0") from sysfs; empty for a port that is not on USB.
std::string usb_adapter_name(const std::string& tty_name, const std::string& sysfs = "/sys/class/tty");

}  // namespace tarvek::serialports
