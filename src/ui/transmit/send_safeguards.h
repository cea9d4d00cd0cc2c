// What makes a Send safe to trust: a backup of the transmitter's configuration
// before it is overwritten, and a byte-for-byte check of what it holds after.
#pragma once

#include <QString>

#include "comm/send_safeguards.h"
#include "config/configuration_compare.h"
#include "config/value_list.h"

namespace tarvek {

class TransmissionSession;

// Both on unless the settings file says 0 ([Application] BackupBeforeSend,
// VerifyAfterSend).
// SendChangedOnly (on: only the chunks that differ from the backup) and
// VerifyAll (off: the verify reads only what was written; on: "Sprawdź całą
// pamięć") in the same section.
struct SendSafeguards {
  bool backup = true;
  bool verify = true;
  bool changedOnly = true;
  bool verifyAll = false;
};
SendSafeguards ReadSendSafeguards();

// The question when the backup could not be made.
extern const char* const kNoBackupQuestion;

// The backup of comm/send_safeguards.h, into the backup folder beside the
// data folder. The log says where, or why not; false when there is no backup.
// `deviceImage`, when given, receives what was read.
bool BackupBeforeSend(TransmissionSession& session, QString* savedFile = nullptr,
                      std::string* deviceImage = nullptr);

// The question after a failed verification: what differs, and whether to
// send again.
QString VerifyFailureQuestion(const VerifyResult& result);

}  // namespace tarvek
