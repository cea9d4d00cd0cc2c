/*
 * Implements the command-line session host. A process-wide flag is set from a signal handler, and
 * ProcessEvents turns it into an abort request on the attached session. Log rows are held back
 * until a new row starts, so only each row's final form is printed, and only with -v. A progress
 * line is redrawn in place on a terminal and erased before any row is printed and at FinishOutput.
 * The row of the last failed session is kept so FailureText can add it to a later, less telling
 * row.
 */
#include "device/cli_session_host.h"

#include <csignal>
#include <ostream>

#include "comm/transmission_session.h"

namespace tarvek::cli {

namespace {

// Declared volatile sig_atomic_t because the handler writes it asynchronously; the handler does
// nothing else.
volatile std::sig_atomic_t gInterrupted = 0;

extern "C" void OnInterrupt(int) { gInterrupted = 1; }

}  // namespace

// Reads and clears the flag, so each interrupt is acted on once.
bool TakeInterrupt() {
  if (gInterrupted == 0) return false;
  gInterrupted = 0;
  return true;
}

#if defined(_WIN32)
InterruptGuard::InterruptGuard() { std::signal(SIGINT, OnInterrupt); }
// On Windows only SIGINT is handled, and this destructor leaves the flag as it is.
InterruptGuard::~InterruptGuard() { std::signal(SIGINT, SIG_DFL); }
#else
InterruptGuard::InterruptGuard() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  // The second Ctrl+C is not caught: a library call that hangs can still be
  // left.
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}
InterruptGuard::~InterruptGuard() {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  // Clearing the flag stops an interrupt that was never taken from aborting a later guarded
  // command.
  gInterrupted = 0;
}
#endif

CliSessionHost::CliSessionHost(std::ostream& err, bool verbose, bool terminal, WindowConnectionFields fields)
    : err_(err), verbose_(verbose), terminal_(terminal), fields_(std::move(fields)) {}

CliSessionHost::~CliSessionHost() { FinishOutput(); }

void CliSessionHost::FinishOutput() {
  FlushPendingRow();
  ClearProgressLine();
}

void CliSessionHost::ClearProgressLine() {
  if (!progressShown_) return;
  // A carriage return plus erase-to-end-of-line wipes the progress text in place.
  err_ << "\r\033[K" << std::flush;
  progressShown_ = false;
}

void CliSessionHost::FlushPendingRow() {
  if (!hasPendingRow_) return;
  hasPendingRow_ = false;
  // A pending row is always consumed, but it is printed only with -v.
  if (!verbose_) return;
  ClearProgressLine();
  err_ << pendingRow_ << '\n' << std::flush;
}

void CliSessionHost::LogChanged(const std::string& row, bool newRow) {
  // A row is replaced while its session runs ("...", then " - OK."): only
  // its last form is printed.
  if (newRow) FlushPendingRow();
  pendingRow_ = row;
  hasPendingRow_ = true;
  lastRow_ = row;
  // A row with the error marker records the failing session. A row ending in " - OK." forgets it,
  // so only failures after the last success are kept.
  if (row.find(" - Błąd: ") != std::string::npos) {
    failedSessionRow_ = row;
  } else if (row.size() >= 6 && row.compare(row.size() - 6, 6, " - OK.") == 0) {
    failedSessionRow_.clear();
  }
}

std::string CliSessionHost::FailureText() const {
  // Example: the last row reports a failed backup and an earlier row held the session error. The
  // result is "last row (failed row)".
  if (failedSessionRow_.empty() || failedSessionRow_ == lastRow_) return lastRow_;
  return lastRow_ + " (" + failedSessionRow_ + ")";
}

void CliSessionHost::ShowProgress(int counter, int total) {
  if (!terminal_) return;
  err_ << "\rPakiet: " << counter << '/' << total << (timeLeft_.empty() ? "" : ", " + timeLeft_) << "\033[K"
       << std::flush;
  progressShown_ = true;
}

void CliSessionHost::HideProgress() { ClearProgressLine(); }

void CliSessionHost::ProcessEvents() {
  if (TakeInterrupt() && session_ != nullptr) session_->RequestAbort();
}

void CliSessionHost::ShowCallInInstruction(bool visible) {
  // Shown once, also when the wait goes on after a caller was hung up on.
  if (!visible || instructionShown_) return;
  instructionShown_ = true;
  err_ << "Oczekiwanie na połączenie od nadajnika: wyślij do niego SMS z kodem dostępu i DWL1 lub DWL2 "
          "(numer adresu IP tego komputera zapisanego w nadajniku). Ctrl+C przerywa.\n"
       << std::flush;
}

}  // namespace tarvek::cli
