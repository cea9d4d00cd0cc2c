// The main window's editing state: modified and finished flags, the busy
// flag and the loading counter that keeps the program's own field changes
// from marking anything.
#pragma once

#include <functional>

namespace tarvek {

class EditingState {
 public:
  bool IsModified() const { return modified_; }
  bool IsFinished() const { return finished_; }
  bool IsBusy() const { return busy_; }
  bool IsUpdating() const { return loading_ > 0; }

  void BeginUpdate() { ++loading_; }
  void EndUpdate() {
    if (loading_ > 0) --loading_;
  }
  // Sets the modified flag unless the program is filling the fields.
  void MarkModified(bool modified) {
    if (!IsUpdating()) modified_ = modified;
  }
  // Clears the flag regardless of the loading counter (after a load/save).
  void ClearModified() { modified_ = false; }
  // True when the value changed.
  bool SetFinished(bool finished) {
    const bool changed = finished_ != finished;
    finished_ = finished;
    return changed;
  }
  void SetBusy(bool busy) { busy_ = busy; }

 private:
  bool modified_ = false;
  bool finished_ = false;
  bool busy_ = false;
  int loading_ = 0;
};

// BeginUpdate/EndUpdate as a scope: closed on every path.
class UpdateGuard {
 public:
  explicit UpdateGuard(EditingState& state) : state_(state) { state_.BeginUpdate(); }
  ~UpdateGuard() { state_.EndUpdate(); }
  UpdateGuard(const UpdateGuard&) = delete;
  UpdateGuard& operator=(const UpdateGuard&) = delete;

 private:
  EditingState& state_;
};

// Runs a closing step when the scope ends, whatever the path.
class ScopeExit {
 public:
  explicit ScopeExit(std::function<void()> step) : step_(std::move(step)) {}
  ~ScopeExit() {
    if (step_) step_();
  }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  std::function<void()> step_;
};

}  // namespace tarvek
