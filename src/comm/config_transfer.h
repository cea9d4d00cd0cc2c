// Programming the configuration into the transmitter and reading it back,
// chunk by chunk over an open connection, and changing its access code.
// Below the widgets, so that the window and the command line share them.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "comm/protocol_contract.h"
#include "comm/transmission_session.h"

namespace tarvek {

class ValueList;

// One attempt at writing the image of `list` from `current` to `last`.
// `current` is kept by the caller across attempts: a failed chunk leaves it
// at that chunk, so a repeat goes on from there. The clock is set (to
// `now`) on the first attempt only. Throws the codec's ConversionError for
// a value the image cannot hold.
bool SendImage(TransmissionSession& session, const ValueList& list, bool firstAttempt, int last,
               int& current, const std::tm& now);

// Reads the device memory `first`..`last` as image text counted from address
// 0 (bytes below `first` read as "00"); `text` is left alone when a chunk fails.
bool ReadImageText(TransmissionSession& session, int first, int last, std::string& text);

// Reads the device memory `first`..`last` and appends the decoded values to
// `list`. Nothing is appended when a chunk fails.
bool ReadImage(TransmissionSession& session, ValueList& list, int first, int last);

// Writes the new four-character code to the device's access code bytes,
// using the current code for the session, after the version check. A code
// (UTF-8) that Windows-1250 cannot spell is refused before anything is sent.
bool WriteAccessCode(TransmissionSession& session, const std::string& newCode);

// The request data of the access code write: address and four bytes as hex.
std::string AccessCodeRequest(std::uint16_t address, const std::string& newCode);

// The record the editor hands to a connection: transmitter and computer
// ports, the editor flag and the cipher key (hex text, padded on the left
// with '0' to 32 characters; a pair that is no hex number gives 0).
RConnectionParams BuildConnectionRecord(std::uint32_t transmitterPort, std::uint32_t computerPort,
                                        const std::string& cipherKey);

// Characters 3 to 6 of the firmware version compare lower than "020B": the
// firmware lacks remote access through a public APN.
bool FirmwareLacksPublicApnAccess(const std::string& version);

// The number of Set or Get sessions a transfer of `first`..`last` takes.
int ChunkCount(int first, int last, int chunkSize);

}  // namespace tarvek
