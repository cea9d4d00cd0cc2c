/*
 * Turns the configuration image into chunked Set sessions, and Get answers back into image text.
 * Each sequence starts with PrepareSequence, which checks the device. Image text is two hex
 * characters per byte, indexed by device address, so byte a sits at characters 2a and 2a+1. A
 * write sends Hex4(address) followed by the chunk's bytes. A read sends Hex4(address) and
 * Hex2(count), and accepts only an answer that echoes that address. The access code write and the
 * connection record turn text into fixed byte fields.
 */
#include "comm/config_transfer.h"

#include <algorithm>
#include <cstdio>

#include "comm/device_sequences.h"
#include "comm/device_time.h"
#include "comm/operation_table.h"
#include "config/image_codec.h"
#include "config/value_list.h"
#include "text/cp1250.h"
#include "text/hex.h"

namespace tarvek {

namespace {

// Only the low 16 bits are printed, as four upper-case digits: 300 gives "012C".
std::string Hex4(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(value) & 0xFFFFu);
  return text;
}

std::string Hex2(int value) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(value) & 0xFFu);
  return text;
}

// Hex digits compare by value: "0a2c" is "0A2C".
bool SameHexText(std::string_view a, std::string_view b) {
  // Texts match only when they have equal length and equal digit values at each place. A non-hex
  // character makes the texts differ, even when it is compared with itself.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const int x = HexDigitValue(a[i]);
    if (x < 0 || x != HexDigitValue(b[i])) return false;
  }
  return true;
}

// The start of every longer sequence: a fresh abort request, no progress
// shown, the operation present and the device checked.
std::optional<int> PrepareSequence(TransmissionSession& session, int slot) {
  // The abort request is cleared first, so an earlier abort does not stop this sequence. A missing
  // operation or a failed device check then ends the sequence before any data session.
  session.ClearAbortRequest();
  session.Host().HideProgress();
  const auto row = MapOperation(slot);
  if (!row) return std::nullopt;
  if (!CheckDevice(session, false)) return std::nullopt;
  return row;
}

}  // namespace

// The range is inclusive. First 0, last 99 and chunk 32 give 99/32 + 1 = 4 sessions of 32, 32, 32
// and 4 bytes. Called from `current`, it counts only the chunks that remain.
int ChunkCount(int first, int last, int chunkSize) { return (last - first) / chunkSize + 1; }

bool SendImage(TransmissionSession& session, const ValueList& list, bool firstAttempt, int last,
               int& current, const std::tm& now) {
  const auto row = PrepareSequence(session, kSlotWriteMemory);
  if (!row) return false;
  const int chunkSize = TransmissionProfile().ChunkSize;
  int progress = 0;
  session.AddLogLine("Przygotowanie danych...", true);
  // The whole image is encoded on every attempt, including one that resumes partway through.
  const std::string image = EncodeImage(list);
  session.AddLogLine("Zestaw danych gotowy do transmisji.", false);
  const int total = ChunkCount(current, last, chunkSize);
  if (firstAttempt && (kDevice.Features & kFeatureClock)) {
    if (!SetClock(session, FormatTimeText(now))) return false;
  }
  for (int i = 0; i < total; ++i) {
    // The last chunk is cut to what remains up to `last`: current 96 and last 99 give 4 bytes.
    const int n = std::min(chunkSize, last + 1 - current);
    const std::size_t start = 2 * static_cast<std::size_t>(current);
    // A chunk beyond the end of the encoded image sends nothing, but it still advances the
    // progress and `current`.
    const std::string data =
        start < image.size() ? image.substr(start, 2 * static_cast<std::size_t>(n)) : std::string();
    if (!data.empty() &&
        !session.RunOperation(*row, session.AccessCode(), Hex4(current) + data, -1, nullptr)) {
      return false;
    }
    session.AdvanceProgress(progress, 1, total);
    current += n;
  }
  return true;
}

bool ReadImageText(TransmissionSession& session, int first, int last, std::string& text) {
  const auto row = PrepareSequence(session, kSlotReadMemory);
  if (!row) return false;
  const int chunkSize = TransmissionProfile().ChunkSize;
  int progress = 0;
  std::string read;
  // Bytes below `first` are padded with "00", so the text stays indexed from address 0 for
  // DecodeImage.
  for (int i = 0; i < first; ++i) read += "00";
  const int total = ChunkCount(first, last, chunkSize);
  for (int i = 0; i < total; ++i) {
    const int address = first + i * chunkSize;
    const int n = std::min(chunkSize, last + 1 - address);
    std::string answer;
    const std::string echoed = Hex4(address);
    // The answer echoes the address asked for and carries exactly the bytes asked for.
    const auto whole = [&](const std::string& text) {
      return text.size() == static_cast<std::size_t>(4 + 2 * n) && SameHexText(text.substr(0, 4), echoed);
    };
    // The count is sent through Hex2, which keeps only its low byte. The answer length and the
    // `whole` check are passed to RunOperation.
    if (!session.RunOperation(*row, session.AccessCode(), echoed + Hex2(n), 2 * n + 4, &answer, whole)) {
      return false;
    }
    session.AdvanceProgress(progress, 1, total);
    // Only the data after the four echoed address characters are appended.
    read += answer.substr(4);
  }
  text = std::move(read);
  return true;
}

bool ReadImage(TransmissionSession& session, ValueList& list, int first, int last) {
  std::string text;
  if (!ReadImageText(session, first, last, text)) return false;
  session.AddLogLine("Przetwarzanie danych...", true);
  DecodeImage(text, list);
  return true;
}

std::string AccessCodeRequest(std::uint16_t address, const std::string& newCode) {
  // A code that cannot be converted becomes empty here and so gives four zero bytes. Address
  // 0x0100 with code "AB" gives "010041420000".
  const std::string bytes = Utf8ToCp1250(newCode).value_or(std::string());
  std::string request = Hex4(address);
  // The result always has four bytes: a longer code is cut to four, and a shorter one is padded
  // with zero bytes.
  for (std::size_t i = 0; i < 4; ++i) {
    request += Hex2(i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0);
  }
  return request;
}

bool WriteAccessCode(TransmissionSession& session, const std::string& newCode) {
  // The sessions after this one send the code in Windows-1250: a code that
  // has no such spelling would lock the installer out.
  if (!Utf8ToCp1250(newCode)) {
    session.AddLogLine("Zmiana kodu dostępu - Błąd: kod zawiera znak, którego nadajnik nie przechowa", true);
    session.SetErrorFlag();
    return false;
  }
  if (!CheckDevice(session, false)) return false;
  const auto row = MapOperation(kSlotWriteMemory);
  if (!row) return false;
  return session.RunOperation(*row, session.AccessCode(),
                              AccessCodeRequest(TransmissionProfile().AccessCodeAddress, newCode),
                              -1, nullptr);
}

RConnectionParams BuildConnectionRecord(std::uint32_t transmitterPort, std::uint32_t computerPort,
                                        const std::string& cipherKey) {
  RConnectionParams record{};
  record.RemotePort = transmitterPort;
  record.LocalPort = computerPort;
  record.Flags = TARVEK_CONNFLAG_EDITOR;
  // A key text longer than the digit count uses only its first digits. A short one such as "1F"
  // becomes 30 zeros followed by "1F", so only the last byte is 0x1F.
  constexpr std::size_t kKeyDigits = 2 * sizeof record.Key;
  std::string key = cipherKey;
  if (key.size() < kKeyDigits) key.insert(0, kKeyDigits - key.size(), '0');
  for (std::size_t i = 0; i < sizeof record.Key; ++i) {
    const int high = HexDigitValue(key[2 * i]);
    const int low = HexDigitValue(key[2 * i + 1]);
    record.Key[i] = high < 0 || low < 0 ? 0 : static_cast<std::uint8_t>(high * 16 + low);
  }
  return record;
}

bool FirmwareLacksPublicApnAccess(const std::string& version) {
  // Characters 3 to 6; a shorter text compares by what it has.
  const std::string part = version.size() > 2 ? version.substr(2, 4) : std::string();
  // The comparison is on plain characters. "V1020A" gives the part "020A", which is below "020B",
  // so the result is true. A version of two characters or fewer gives an empty part, which also
  // compares lower.
  return part < std::string("020B");
}

}  // namespace tarvek
