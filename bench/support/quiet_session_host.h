// The session host of a timing without windows: nothing shown, no abort,
// the connection fields whatever the benchmark puts in `fields`.
#pragma once

#include <string>

#include "comm/session_host.h"

namespace tarvek::bench {

class QuietHost : public SessionHost {
 public:
  WindowConnectionFields fields;
  void LogChanged(const std::string&, bool) override {}
  void ShowProgress(int, int) override {}
  void HideProgress() override {}
  bool ConfirmAbort() override { return false; }
  void ProcessEvents() override {}
  void ShowCallInInstruction(bool) override {}
  void ShowProtocol(const std::string&) override {}
  void ShowDeviceVersion(const std::string&) override {}
  WindowConnectionFields ConnectionFields() const override { return fields; }
  void BeginBusy() override {}
  void EndBusy() override {}
};

}  // namespace tarvek::bench
