// What makes a Send safe to trust: a backup of the transmitter's configuration
// before it is overwritten, and a byte-for-byte check of what it holds after.
#pragma once

#include <QString>

#include "config/configuration_compare.h"
#include "config/value_list.h"

namespace tarvek {

class TransmissionSession;

// Both on unless the settings file says 0 ([Application] BackupBeforeSend,
// VerifyAfterSend).
struct SendSafeguards {
  bool backup = true;
  bool verify = true;
};
SendSafeguards ReadSendSafeguards();

// The question when the backup could not be made.
extern const char* const kNoBackupQuestion;

// Reads the configuration the transmitter holds (the read-back's sessions)
// and saves it as a configuration file in the backup folder beside the data
// folder. The log says where, or why not; false when there is no backup.
bool BackupBeforeSend(TransmissionSession& session, QString* savedFile = nullptr);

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

// The question after a failed verification: what differs, and whether to
// send again.
QString VerifyFailureQuestion(const VerifyResult& result);

}  // namespace tarvek
