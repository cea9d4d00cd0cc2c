// The communication trace: every session of a connection written to a text
// file as it happens (time, operation, request, response, result, duration),
// so that support can see what went over the line. Secrets never reach it.
#pragma once

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "comm/protocol_contract.h"

namespace tarvek {

class CommTrace {
 public:
  using Duration = std::chrono::steady_clock::duration;

  // Appends to `path` (created when missing). Nothing, with the system's
  // reason in `error`, when the file cannot be opened for writing.
  static std::unique_ptr<CommTrace> Open(const std::string& path, std::string& error);

  // Opening a connection through `libraryFile` with `record` as the library
  // got it; `result` says how it ended.
  void Connection(const std::string& libraryFile, const RConnectionParams& record,
                  const std::string& result, Duration took);
  // One PL_DoCommSession of table row `row`; `response` null when none was
  // asked for.
  void Session(int row, const std::string& accessCode, const std::string& requestData,
               const std::string* response, int result, const std::string& resultText, Duration took);
  // One PL_GetDeviceVersion.
  void VersionRead(std::uint32_t deviceId, const std::string& version, int result,
                   const std::string& resultText, Duration took);
  void Closed();
  // What the library said about a caller of a call-in wait ("address: what").
  void Caller(const std::string& note);
  // How a Send went (written chunks of all, nothing to write).
  void SendSummary(const std::string& text);

  const std::string& Path() const { return path_; }

 private:
  CommTrace(std::string path, std::ofstream file);
  void Write(const std::string& operation, const std::string& request, const std::string& response,
             const std::string& result, Duration took);

  std::string path_;
  std::ofstream file_;
};

// The column heading written at the top of a new trace file.
inline constexpr const char* kTraceHeading = "# czas\toperacja\tzapytanie\todpowiedź\twynik\tczas trwania";

// What the trace shows of a session's data: image bytes of the access code,
// the cipher key, the SIM PIN and the APN passwords become "**". `address`
// is the device address of the first byte of `hexBytes`.
std::string MaskImageBytes(std::uint16_t address, const std::string& hexBytes);
// The request and response data of table row `row` as the trace shows them.
std::string MaskedRequest(int row, const std::string& requestData);
std::string MaskedResponse(int row, const std::string& requestData, const std::string& response);
// The connection record as the trace shows it (key masked).
std::string RecordText(const RConnectionParams& record);

}  // namespace tarvek
