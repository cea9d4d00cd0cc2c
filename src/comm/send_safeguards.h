// What makes a Send safe to trust, on the open connection and below the
// widgets (the window and the command line share it): a backup of the
// transmitter's configuration before it is overwritten, and a byte-for-byte
// check of what it holds after.
#pragma once

#include <string>
#include <vector>

#include "config/configuration_compare.h"
#include "config/value_list.h"

namespace tarvek {

class TransmissionSession;

// Reads the configuration the transmitter holds (the read-back's sessions)
// and saves it as a configuration file in `folder` (created when missing).
// The log says where, or why not; false when there is no backup.
// `image`, when given, receives what was read (image text from address 0),
// also when the file could not be written.
bool BackupDeviceConfiguration(TransmissionSession& session, const std::string& folder,
                               std::string* savedFile = nullptr, std::string* image = nullptr);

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

// The same for the chunks a Send wrote (start addresses): only they are read
// back and compared.
VerifyResult VerifyWrittenChunks(TransmissionSession& session, const ValueList& sent, const std::vector<int>& chunks);

// Which chunks a Send writes, given what the transmitter holds (`deviceImage`,
// read by the backup in the same connection; empty when none was read):
// with `changedOnly` and a device image, the chunks that differ; else all.
std::vector<int> ChunksToSend(const ValueList& list, const std::string& deviceImage, bool changedOnly);

// The log's line when the transmitter already holds the configuration.
inline constexpr const char* kNothingToSend = "Konfiguracja w nadajniku jest już taka sama – nic nie wysłano.";

// "Zapisano 3 z 129 pakietów." for the log and the trace.
std::string WrittenChunksText(std::size_t written, std::size_t all);

// After the chunks went out: the log and the trace say how many of all were
// written, or that there was nothing to write.
void LogWrittenChunks(TransmissionSession& session, std::size_t written, std::size_t all);

// Up to `limit` offsets as four hex digits, ", " between them.
std::string MismatchOffsetsText(const std::vector<std::size_t>& offsets, std::size_t limit);

}  // namespace tarvek
