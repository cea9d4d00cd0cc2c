// The device's single readings and settings over an open connection: the
// identity and version check, the clock, the event count and the status.
// Each logs through the session and fails quietly apart from its log rows.
#pragma once

#include <ctime>
#include <string>

#include "comm/transmission_session.h"

namespace tarvek {

// Reads the version and checks that the device is this model; with status
// (always with a network library) the status is read too.
bool CheckDevice(TransmissionSession& session, bool withStatus);
// The device's time text (yymmddhhnnss) after a version check.
bool ReadClock(TransmissionSession& session, std::string& timeText);
// Sets the device clock to `now` after a version check; `timeText` gets the
// text that was sent. `clearAbort`: a fresh user command.
bool SetClockFromComputer(TransmissionSession& session, const std::tm& now, std::string& timeText,
                          bool clearAbort = true);
// The setting step alone, for sequences that checked the device already.
bool SetClock(TransmissionSession& session, const std::string& timeText);
bool ReadEventCount(TransmissionSession& session, int& count);
// This model has no status operation: no session, success.
bool ReadStatus(TransmissionSession& session);

// The computer's local time now.
std::tm LocalNow();

}  // namespace tarvek
