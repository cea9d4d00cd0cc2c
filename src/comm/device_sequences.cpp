/*
 * Every reading or setting except SetClock starts from CheckDevice. CheckDevice needs a connected
 * session, reads the identity and version, and refuses any device whose id differs from kDevice's.
 * On success it stores the firmware version and shows it. The single commands clear the abort
 * request and hide progress first. Each then runs one operation from the table and leaves its
 * result in the caller's arguments or in the session.
 */
#include "comm/device_sequences.h"

#include <cstdlib>

#include "comm/device_time.h"
#include "comm/operation_table.h"
#include "text/cp1250.h"
#include "text/format_at.h"

namespace tarvek {

bool CheckDevice(TransmissionSession& session, bool withStatus) {
  if (!session.IsConnected()) {
    session.AddLogLine("Brak połączenia", true);
    return false;
  }
  session.AddLogLine("Odczyt wersji...", true);
  std::uint32_t id = 0;
  std::string versionText;
  const int code = session.ReadDeviceVersion(id, versionText);
  session.AddLogLine("Odczyt wersji - " + session.ResultText(code), false);
  // A failed read sets the session's error flag. Its result text has already been logged.
  if (code != TARVEK_RESULT_OK) {
    session.SetErrorFlag();
    return false;
  }
  if (id != kDevice.Id) {
    session.AddLogLine(FormatAt("<-- Niewłaściwe urządzenie (ID:@)-->", {std::to_string(id)}), true);
    // An empty text clears the version shown, so a wrong device leaves nothing displayed.
    session.Host().ShowDeviceVersion({});
    session.SetErrorFlag();
    return false;
  }
  session.SetFirmwareVersion(versionText);
  session.Host().ShowDeviceVersion(std::string(kDevice.Name) + " " + versionText);
  session.AddLogLine(FormatAt("<@ @>", {kDevice.Name, versionText}), true);
  // With a network library the status is read on every check, not only when asked. A pending abort
  // stops the check before that read, and the check then fails.
  if (withStatus || session.Library().Info().Kind == TARVEK_KIND_NETWORK) {
    if (session.CheckAbort()) return false;
    return ReadStatus(session);
  }
  return true;
}

bool ReadClock(TransmissionSession& session, std::string& timeText) {
  session.ClearAbortRequest();
  const auto row = MapOperation(kSlotReadClock);
  if (!row) return false;
  session.Host().HideProgress();
  if (!CheckDevice(session, false)) return false;
  return session.RunOperation(*row, session.AccessCode(), {}, -1, &timeText);
}

bool SetClock(TransmissionSession& session, const std::string& timeText) {
  const auto row = MapOperation(kSlotSetClock);
  if (!row) return false;
  return session.RunOperation(*row, session.AccessCode(), timeText, -1, nullptr);
}

bool SetClockFromComputer(TransmissionSession& session, const std::tm& now, std::string& timeText,
                          bool clearAbort) {
  if (clearAbort) session.ClearAbortRequest();
  session.Host().HideProgress();
  if (!CheckDevice(session, false)) return false;
  // The set operation is looked up before the time is formatted, so a missing operation fails
  // without any session.
  if (!MapOperation(kSlotSetClock)) return false;
  const std::string text = FormatTimeText(now);
  if (!SetClock(session, text)) return false;
  // `timeText` changes only after the device has accepted the time.
  timeText = text;
  return true;
}

bool ReadEventCount(TransmissionSession& session, int& count) {
  session.ClearAbortRequest();
  session.Host().HideProgress();
  const auto row = MapOperation(kSlotEventCount);
  if (!row) return false;
  if (!CheckDevice(session, false)) return false;
  std::string answer;
  if (!session.RunOperation(*row, session.AccessCode(), {}, -1, &answer)) return false;
  count = ParseEventCount(answer);
  return true;
}

bool ReadStatus(TransmissionSession& session) {
  session.ClearAbortRequest();
  session.Host().HideProgress();
  const auto row = MapOperation(kSlotStatus);
  if (!row) return true;
  std::string status;
  if (!session.RunOperation(*row, session.AccessCode(), {}, -1, &status)) return false;
  // The status text goes to the session unchanged; the parsing into values is left to
  // SetStatusValues.
  session.SetStatusValues(status);
  return true;
}

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return local;
}

}  // namespace tarvek
