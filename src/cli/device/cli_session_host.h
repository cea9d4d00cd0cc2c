// The command line as the face of a connection: log rows on stderr with -v,
// a progress line on a terminal, Ctrl+C as the interruption the window gets
// from Esc, and the connection fields the options chose.
#pragma once

#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>

#include "comm/session_host.h"

namespace tarvek {
class TransmissionSession;
}

namespace tarvek::cli {

class CliSessionHost : public SessionHost {
 public:
  CliSessionHost(std::ostream& err, bool verbose, bool terminal, WindowConnectionFields fields);
  ~CliSessionHost() override;

  // The session whose abort request Ctrl+C sets.
  void Attach(TransmissionSession* session) { session_ = session; }
  // Waiting for a transmitter to call in ends after this.
  void SetWaitLimit(std::optional<std::chrono::seconds> limit) { waitLimit_ = limit; }
  std::optional<std::chrono::seconds> CallInWaitLimit() const override { return waitLimit_; }
  // The row a failure left last in the log: what the user is told.
  // With the failed session's row when a later row says less (a backup or
  // a check that could not read).
  std::string FailureText() const;
  const std::string& LastRow() const { return lastRow_; }
  const std::string& DeviceVersion() const { return deviceVersion_; }
  const std::string& Protocol() const { return protocol_; }
  // Ends a progress line still on the terminal.
  void FinishOutput();

  void LogChanged(const std::string& row, bool newRow) override;
  void ShowProgress(int counter, int total) override;
  void ShowTimeLeft(const std::string& text) override { timeLeft_ = text; }
  void HideProgress() override;
  bool ConfirmAbort() override { return true; }  // Ctrl+C is the confirmation
  void ProcessEvents() override;
  void ShowCallInInstruction(bool visible) override;
  void ShowProtocol(const std::string& caption) override { protocol_ = caption; }
  void ShowDeviceVersion(const std::string& text) override { deviceVersion_ = text; }
  WindowConnectionFields ConnectionFields() const override { return fields_; }
  void BeginBusy() override {}
  void EndBusy() override {}

 private:
  void FlushPendingRow();
  void ClearProgressLine();

  std::ostream& err_;
  bool verbose_;
  bool terminal_;
  WindowConnectionFields fields_;
  TransmissionSession* session_ = nullptr;
  std::string pendingRow_;
  bool hasPendingRow_ = false;
  std::string lastRow_;
  std::string failedSessionRow_;  // since the last session that succeeded
  std::string protocol_;
  std::string deviceVersion_;
  bool progressShown_ = false;
  std::string timeLeft_;  // beside the packet count while a sequence runs
  std::optional<std::chrono::seconds> waitLimit_;
  bool instructionShown_ = false;
};

// Ctrl+C sets a flag that the host turns into an abort request between
// library calls; a second Ctrl+C ends the program at once. RAII.
class InterruptGuard {
 public:
  InterruptGuard();
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;
};

bool TakeInterrupt();

}  // namespace tarvek::cli
