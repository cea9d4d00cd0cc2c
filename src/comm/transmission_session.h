// One connection to the transmitter through a loaded communication library:
// opening it with its log, single logged sessions (request and response),
// the abort request, the error flag and the log itself. The transmission
// window and the command line show it through a SessionHost.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comm/library_list.h"
#include "comm/loaded_library.h"
#include "comm/protocol_contract.h"
#include "comm/session_host.h"

namespace tarvek {

class CommTrace;

class TransmissionSession {
 public:
  using AccessCodeProvider = std::function<std::string()>;
  using Sleeper = std::function<void(int milliseconds)>;

  enum class OpenResult {
    Connected,
    NoLibraries,  // the library list is empty
    NoProtocol,   // no listed library has the asked Protocol
    Failed,       // see the log
  };

  // `protocolsFolder` is where the listed libraries' files are.
  TransmissionSession(SessionHost& host, std::string protocolsFolder);
  ~TransmissionSession();
  TransmissionSession(const TransmissionSession&) = delete;
  TransmissionSession& operator=(const TransmissionSession&) = delete;

  // Logs the connection parameters, loads the library, opens the
  // connection (waiting for it in 100 ms steps, Esc included) and checks
  // the device. On failure the library is unloaded again.
  OpenResult Open(std::uint16_t protocol, const RConnectionParams& params,
                  AccessCodeProvider accessCode, const LibraryList& libraries);
  // Unloads the library (closing its connections) and forgets the version.
  void Close();
  bool IsConnected() const { return library_.IsLoaded(); }

  // One logged session with the operation of table row `row`. An expected
  // length of -1 stands for the row's; `response` null asks for none.
  bool RunOperation(int row, const std::string& accessCode, const std::string& requestData,
                    int expectedLength, std::string* response);

  // The same, with the answer checked before it counts: an answer the check
  // refuses fails the session as a damaged structure (result 13), logged and
  // traced as such, and `response` is left alone.
  using AnswerCheck = std::function<bool(const std::string& answer)>;
  bool RunOperation(int row, const std::string& accessCode, const std::string& requestData,
                    int expectedLength, std::string* response, const AnswerCheck& check);

  // PL_GetDeviceVersion with the hourglass, traced; the result code.
  int ReadDeviceVersion(std::uint32_t& deviceId, std::string& version);

  // Every session from now on is also written to this trace (none: null).
  void SetTrace(std::shared_ptr<CommTrace> trace) { trace_ = std::move(trace); }
  CommTrace* Trace() const { return trace_.get(); }

  // The access code as the opener's provider gives it now (empty: none).
  std::string AccessCode() const;

  // Esc: the request is kept until CheckAbort answers it.
  void RequestAbort() { abortRequested_ = true; }
  void ClearAbortRequest() { abortRequested_ = false; }
  bool AbortRequested() const { return abortRequested_; }
  // Asks the user about a pending request; true (and the interruption
  // logged) when the user confirms. The request is cleared in every case.
  bool CheckAbort();

  // Appends a row, or replaces the last one; rows are cut to 100 characters.
  void AddLogLine(const std::string& text, bool newRow);
  void AdvanceProgress(int& counter, int step, int total);
  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }

  // The library's text for a result code (the program's own table when no
  // library is loaded).
  std::string ResultText(int code) const;

  bool ErrorFlag() const { return error_; }
  void SetErrorFlag() { error_ = true; }
  void ClearErrorFlag() { error_ = false; }

  const std::string& FirmwareVersion() const { return firmwareVersion_; }
  // Why the last connection could not be opened, when the program could
  // tell (a serial port that is missing, forbidden or taken); else empty.
  const std::string& OpenFailureReason() const { return openFailureReason_; }
  void SetFirmwareVersion(std::string version) { firmwareVersion_ = std::move(version); }
  const std::string& StatusValues() const { return status_; }
  void SetStatusValues(std::string status) { status_ = std::move(status); }

  const RConnectionParams& Params() const { return params_; }
  // The record handed to PL_OpenConnection: a local library gets only its
  // port; the others get the opener's record, changed by what the window
  // decides for this model.
  RConnectionParams LibraryRecord(const RProtLibraryInfo& library) const;

  TLoadedLibrary& Library() { return library_; }
  const TLoadedLibrary& Library() const { return library_; }
  SessionHost& Host() { return host_; }

  // The 100 ms wait for the connection sleeps through this.
  void SetSleeper(Sleeper sleeper);

 private:
  enum class WaitOutcome { Connected, Failed, Expired };
  void LogParameters(const RProtLibraryInfo& library);
  // Opens the connection and waits for it (see AwaitConnection).
  WaitOutcome Connect();
  // PL_Connected every 100 ms until it is true, the user gives up or the
  // wait ends: the record's time-out for a connection the program makes,
  // the host's limit for a transmitter that is to call in.
  WaitOutcome AwaitConnection();
  // A transmitter that called in answers one session with the access code
  // before the connection counts as open.
  bool ProveCaller();
  std::string WaitEndedText() const;
  // The library's notes about callers, into the log and the trace.
  void LogCallerNotes();
  // After a local library failed to open its port: why, in the log and in
  // OpenFailureReason().
  void ExplainLocalFailure();

  SessionHost& host_;
  std::string protocolsFolder_;
  std::string openFailureReason_;
  TLoadedLibrary library_;
  RConnectionParams params_{};
  AccessCodeProvider accessCode_;
  bool abortRequested_ = false;
  bool error_ = false;
  std::string firmwareVersion_;
  std::string status_;
  std::vector<std::string> log_;
  std::chrono::steady_clock::time_point progressStarted_{};
  Sleeper sleep_;
  std::shared_ptr<CommTrace> trace_;
  bool callIn_ = false;
  bool userAborted_ = false;  // since Open began
  std::optional<std::chrono::steady_clock::time_point> waitEnds_;
  std::chrono::seconds waitLength_{0};
};

// The program's table of result-code texts, for when no library is there to
// ask.
std::string ProgramResultText(int code);

// The record's Address as text, and the text put into a record.
std::string RecordAddress(const RConnectionParams& params);
void SetRecordAddress(RConnectionParams& params, const std::string& address);

}  // namespace tarvek
