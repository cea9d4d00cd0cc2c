/*
 * Backs up the transmitter's configuration before a Send and checks what it holds after, on a
 * session that is already connected. BackupDeviceConfiguration reads the whole configuration area,
 * saves it as an owner-only configuration file and can hand back the image it read. ChunksToSend
 * compares that image with the one to send to pick only the chunks that differ. After the write,
 * VerifyAfterSend reads the whole area back and VerifyWrittenChunks reads only the written chunks.
 * Both end in CompareReadBack, which logs each difference and raises the session's error flag on a
 * mismatch, as ReadFailed does when the read fails.
 */
#include "comm/send_safeguards.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "comm/comm_trace.h"
#include "comm/config_transfer.h"
#include "comm/device_sequences.h"
#include "comm/operation_table.h"
#include "comm/transmission_session.h"
#include "config/config_file.h"
#include "config/device_backup.h"
#include "config/image_codec.h"

namespace tarvek {

namespace {

// The log names every differing place; a caller's question names fewer.
constexpr std::size_t kOffsetsInLog = 10;

// Image text becomes bytes through the fixed-size ImageBuffer, and the count is capped at the
// buffer's size, so text longer than the buffer is cut. The assign replaces the vector's initial
// size with exactly those n bytes.
std::vector<std::uint8_t> Bytes(std::string_view imageText) {
  std::vector<std::uint8_t> bytes(imageText.size() / 2);
  ImageBuffer buffer{};
  const std::size_t n = std::min(ImageTextToBytes(imageText, buffer), buffer.size());
  bytes.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
  return bytes;
}

}  // namespace

// Each offset is printed as at least four upper-case hex digits. For offsets {0x1A, 0x161C} and a
// limit of 10 the text is "001A, 161C". An empty list or a limit of 0 gives an empty text.
std::string MismatchOffsetsText(const std::vector<std::size_t>& offsets, std::size_t limit) {
  std::string text;
  for (std::size_t i = 0; i < offsets.size() && i < limit; ++i) {
    char hex[24];
    std::snprintf(hex, sizeof hex, "%04zX", offsets[i]);
    text += (i ? ", " : "") + std::string(hex);
  }
  return text;
}

bool BackupDeviceConfiguration(TransmissionSession& session, const std::string& folder, std::string* savedFile,
                               std::string* readImage) {
  namespace fs = std::filesystem;
  const TTransmissionProfile& profile = TransmissionProfile();
  session.AddLogLine("Odczyt konfiguracji do kopii zapasowej...", true);
  std::string image;
  if (!ReadImageText(session, profile.ConfigFirst, profile.ConfigLast, image)) {
    session.AddLogLine("Nie udało się odczytać konfiguracji do kopii zapasowej.", true);
    return false;
  }
  if (readImage) *readImage = image;
  // The backup is built from the image read and the session's current access code. The file name
  // comes from the local time and the backup's edKonto value.
  const ValueList backup = BackupConfiguration(image, profile.AccessCodeAddress, session.AccessCode());
  const std::string name = BackupFileName(LocalNow(), backup.ReadText("edKonto"));
  const fs::path base(folder);
  fs::path path = base / name;
  // Two backups within one second keep both.
  std::error_code ec;
  // If name.TVK exists, name_2.TVK is tried, then name_3.TVK, and so on. Each time, the last
  // ".TVK" of the original name is replaced by the numbered suffix. An error from exists ends the
  // loop as if the name were free.
  for (int n = 2; fs::exists(path, ec); ++n) {
    std::string numbered = name;
    // Appended piecewise: GCC 12 warns falsely (-Wrestrict) on "_" + string.
    std::string suffix = "_";
    suffix.append(std::to_string(n)).append(".TVK");
    numbered.replace(numbered.rfind(".TVK"), 4, suffix);
    path = base / numbered;
  }
  // This starts as a failure that names the folder, so a folder that cannot be created is reported
  // with that reason. It is replaced only once the folder is there.
  FileResult written{FileStatus::Failed, "nie można utworzyć folderu " + folder};
  fs::create_directories(base, ec);
  if (fs::is_directory(base, ec)) {
    // It holds the transmitter's access code, PIN, passwords and key.
    written = WriteConfigurationFile(path, backup, [](const std::string&) { return false; }, FileAccess::OwnerOnly);
  }
  if (!written.ok()) {
    session.AddLogLine("Nie udało się zapisać kopii zapasowej: " + written.message, true);
    return false;
  }
  session.AddLogLine("Kopia zapasowa konfiguracji zapisana w pliku:", true);
  // make_preferred changes path itself, so the name handed back through savedFile has the same
  // native separators as the log line.
  session.AddLogLine(path.make_preferred().string(), true);
  if (savedFile) *savedFile = path.string();
  return true;
}

namespace {

// Compares what was read with what was sent and logs the outcome.
VerifyResult CompareReadBack(TransmissionSession& session, const ValueList& sent, const std::string& image) {
  VerifyResult result;
  DecodeImage(image, result.readBack);
  // Only what the Send wrote is compared: the access code behind it is the device's own.
  const auto sentBytes = Bytes(EncodeImage(sent));
  auto readBytes = Bytes(image);
  // A longer read-back is cut to the sent length. A shorter one is left as it is, so
  // CompareImageBytes sees the difference in length.
  if (readBytes.size() > sentBytes.size()) readBytes.resize(sentBytes.size());
  result.mismatch = CompareImageBytes(sentBytes, readBytes);
  if (result.mismatch.empty()) {
    result.outcome = VerifyOutcome::Verified;
    session.AddLogLine("Dane w nadajniku zweryfikowane - zgodne z wysłanymi.", true);
    return result;
  }
  result.outcome = VerifyOutcome::Differs;
  // The read worked, yet the session is marked failed, because the transmitter does not hold what
  // was sent.
  session.SetErrorFlag();
  for (const std::string& parameter : result.mismatch.parameters) {
    session.AddLogLine("Różni się: " + parameter, true);
  }
  if (!result.mismatch.otherOffsets.empty()) {
    session.AddLogLine("Różnią się bajty pod adresami: " + MismatchOffsetsText(result.mismatch.otherOffsets, kOffsetsInLog),
                       true);
  }
  session.AddLogLine("Weryfikacja nie powiodła się: dane w nadajniku różnią się od wysłanych.", true);
  return result;
}

// The default VerifyResult has outcome ReadFailed, an empty mismatch and an empty readBack.
VerifyResult ReadFailed(TransmissionSession& session) {
  session.SetErrorFlag();
  session.AddLogLine("Weryfikacja nie powiodła się: nie udało się odczytać danych z centralki.", true);
  return {};
}

}  // namespace

VerifyResult VerifyAfterSend(TransmissionSession& session, const ValueList& sent) {
  const TTransmissionProfile& profile = TransmissionProfile();
  session.AddLogLine("Weryfikacja danych...", true);
  std::string image;
  if (!ReadImageText(session, profile.ConfigFirst, profile.ConfigLast, image)) return ReadFailed(session);
  return CompareReadBack(session, sent, image);
}

VerifyResult VerifyWrittenChunks(TransmissionSession& session, const ValueList& sent, const std::vector<int>& chunks) {
  const TTransmissionProfile& profile = TransmissionProfile();
  session.AddLogLine("Weryfikacja zapisanych pakietów (" + std::to_string(chunks.size()) + ")...", true);
  // The chunks not read stand as sent, so that only the written ones can differ.
  std::string image = EncodeImage(sent);
  // ReadChunksText gets the image that already holds the sent bytes, and the chunks it reads land
  // in it. ConfigLast bounds the last chunk.
  if (!ReadChunksText(session, chunks, profile.ConfigLast, image)) return ReadFailed(session);
  return CompareReadBack(session, sent, image);
}

std::vector<int> ChunksToSend(const ValueList& list, const std::string& deviceImage, bool changedOnly) {
  const TTransmissionProfile& profile = TransmissionProfile();
  // Without changedOnly, or with no device image to compare with, every chunk start from
  // ConfigFirst to ConfigLast in ChunkSize steps is returned (44-byte steps with this profile).
  if (!changedOnly || deviceImage.empty()) return ChunkStarts(profile.ConfigFirst, profile.ConfigLast, profile.ChunkSize);
  return ChangedChunks(deviceImage, EncodeImage(list), profile.ConfigFirst, profile.ConfigLast, profile.ChunkSize);
}

std::string WrittenChunksText(std::size_t written, std::size_t all) {
  return "Zapisano " + std::to_string(written) + " z " + std::to_string(all) + " pakietów.";
}

void LogWrittenChunks(TransmissionSession& session, std::size_t written, std::size_t all) {
  // When nothing was written, the log and the trace say kNothingToSend instead of "Zapisano 0 z N
  // pakietów.". Both get the same text.
  const std::string text = written == 0 ? std::string(kNothingToSend) : WrittenChunksText(written, all);
  session.AddLogLine(text, true);
  if (session.Trace() != nullptr) session.Trace()->SendSummary(text);
}

}  // namespace tarvek
