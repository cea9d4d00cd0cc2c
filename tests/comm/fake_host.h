// Test helper: a SessionHost without widgets that records what the session
// showed and answers the abort question from a script.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "comm/session_host.h"

namespace tarvek::test {

class FakeHost : public SessionHost {
 public:
  std::vector<std::pair<std::string, bool>> shown;  // every row change, in order
  std::deque<bool> abortAnswers;
  int abortQuestions = 0;
  int busyDepth = 0;
  int maxBusyDepth = 0;
  bool callInShown = false;
  std::string protocol;
  std::string version;
  WindowConnectionFields fields;

  void LogChanged(const std::string& row, bool newRow) override { shown.emplace_back(row, newRow); }
  void ShowProgress(int, int) override {}
  void HideProgress() override {}
  bool ConfirmAbort() override {
    ++abortQuestions;
    if (abortAnswers.empty()) return false;
    const bool answer = abortAnswers.front();
    abortAnswers.pop_front();
    return answer;
  }
  void ProcessEvents() override {}
  void ShowCallInInstruction(bool visible) override { callInShown = callInShown || visible; }
  void ShowProtocol(const std::string& caption) override { protocol = caption; }
  void ShowDeviceVersion(const std::string& text) override { version = text; }
  WindowConnectionFields ConnectionFields() const override { return fields; }
  void BeginBusy() override { maxBusyDepth = std::max(maxBusyDepth, ++busyDepth); }
  void EndBusy() override { --busyDepth; }
};

}  // namespace tarvek::test
