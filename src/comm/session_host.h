// What the session code needs from whoever shows a connection (the
// transmission window, later the command line): the log and progress on
// screen, the abort question, the pending events, and the connection fields
// that the user can edit there.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace tarvek {

// Values of the window's connection fields.
struct WindowConnectionFields {
  int Port = 1;          // serial port number of a local link
  std::string RemoteIp;  // the transmitter's dotted address
  int Timeout = 10;      // seconds
  bool Tcp = false;      // TCP chosen rather than UDP
  bool Encrypt = false;  // encrypt the transmission
};

class SessionHost {
 public:
  virtual ~SessionHost() = default;

  // A row was appended (newRow) or the last row was replaced; the host
  // shows it at once.
  virtual void LogChanged(const std::string& row, bool newRow) = 0;
  virtual void ShowProgress(int counter, int total) = 0;
  virtual void HideProgress() = 0;
  // The estimated time left of the sequence under way ("pozostało ok.
  // 12 s"), given before each ShowProgress; empty while there is none yet.
  virtual void ShowTimeLeft(const std::string& text) { (void)text; }
  // The user asked to interrupt: true when the user confirms.
  virtual bool ConfirmAbort() = 0;
  // Lets repaints and key presses (Esc) through between library calls.
  virtual void ProcessEvents() = 0;
  // The instruction to send the transmitter the SMS that makes it call in.
  virtual void ShowCallInInstruction(bool visible) = 0;
  // The chosen library ("Lokalna (name)") and the device's name and version
  // (empty: none known).
  virtual void ShowProtocol(const std::string& caption) = 0;
  virtual void ShowDeviceVersion(const std::string& text) = 0;
  virtual WindowConnectionFields ConnectionFields() const = 0;
  // The hourglass around a library call; calls nest.
  virtual void BeginBusy() = 0;
  virtual void EndBusy() = 0;
  // How long to wait for the transmitter to call in; none: until the user
  // gives up.
  virtual std::optional<std::chrono::seconds> CallInWaitLimit() const { return std::nullopt; }
};

// BeginBusy/EndBusy as a scope.
class HostBusy {
 public:
  explicit HostBusy(SessionHost& host) : host_(host) { host_.BeginBusy(); }
  ~HostBusy() { host_.EndBusy(); }
  HostBusy(const HostBusy&) = delete;
  HostBusy& operator=(const HostBusy&) = delete;

 private:
  SessionHost& host_;
};

}  // namespace tarvek
