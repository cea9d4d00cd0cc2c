// What makes a Send safe to trust, on the open connection and below the
// widgets (the window and the command line share it): a backup of the
// transmitter's configuration before it is overwritten, and a byte-for-byte
// check of what it holds after.
#pragma once

#include <string>

#include "config/configuration_compare.h"
#include "config/value_list.h"

namespace tarvek {

class TransmissionSession;

// Reads the configuration the transmitter holds (the read-back's sessions)
// and saves it as a configuration file in `folder` (created when missing).
// The log says where, or why not; false when there is no backup.
bool BackupDeviceConfiguration(TransmissionSession& session, const std::string& folder,
                               std::string* savedFile = nullptr);

enum class VerifyOutcome { Verified, Differs, ReadFailed };
struct VerifyResult {
  VerifyOutcome outcome = VerifyOutcome::ReadFailed;
  ImageMismatch mismatch;
  ValueList readBack;  // the decoded configuration read after the write
};

// Reads the configuration area back and compares it byte for byte with the
// image of `sent`. The log's last line says the outcome; the parameters that
// differ are logged one a line.
VerifyResult VerifyAfterSend(TransmissionSession& session, const ValueList& sent);

// Up to `limit` offsets as four hex digits, ", " between them.
std::string MismatchOffsetsText(const std::vector<std::size_t>& offsets, std::size_t limit);

}  // namespace tarvek
