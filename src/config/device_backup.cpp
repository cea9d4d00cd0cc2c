// Backup file names and contents for the configuration read before a Send.
#include "config/device_backup.h"

#include <cstdio>

#include "config/configuration_header.h"
#include "config/image_codec.h"

namespace tarvek {

namespace {

constexpr std::size_t kAccessCodeLength = 4;
constexpr std::string_view kModelName = "KT-512VM";

bool SafeInFileName(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
         c == '_';
}

// The editor's own lines that the image does not carry, derived as the editor
// derives them after a read-back, so that the file opens as a complete one:
// a report is on when it has a code or a phone number; "Bez zabezpieczeń" is
// on when every protection stands where that box puts it.
void AddEditorLines(ValueList& list) {
  auto hasPhone = [&](int reportId) {
    for (int n = 1; n <= 36; ++n) {
      std::int64_t id = 0;
      if (ParseDecimal(list.ReadText("cmSBOpis" + std::to_string(n)), id) && id == reportId) return true;
    }
    return false;
  };
  auto report = [&](const std::string& box, const std::string& code, int reportId) {
    list.AddFlag(box, !list.ReadText(code).empty() || hasPhone(reportId));
  };
  for (int n = 1; n <= 8; ++n) {
    const std::string i = std::to_string(n);
    report("cbAlarm" + i, "edSBLongWeA" + i, 0x40 + n - 1);
    report("cbPowrot" + i, "edSBLongWeP" + i, 0x60 + n - 1);
  }
  report("cbAlarmV", "edSBKodLong4", 0x5F);
  report("cbPowrotV", "edSBKodLong5", 0x7F);
  report("cbBrak230", "edSBBrak230", 0x5E);
  report("cbPowrot230", "edSBPowrot230", 0x7E);
  auto is = [&](const std::string& name, std::int64_t value) {
    std::int64_t n = 0;
    return ParseDecimal(list.ReadText(name), n) && n == value;
  };
  bool noProtections = is("edResetIlWyzw", 1) && is("edCzestSMS", 0) && is("edHBIlPow", 10) &&
                       is("edMaxSMS", 255);
  for (int n = 1; n <= 8; ++n) noProtections = noProtections && is("edWeWyz" + std::to_string(n), 0);
  list.AddFlag("cbBezZabezp", noProtections);
}

}  // namespace

std::string BackupFileName(const std::tm& when, std::string_view account) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", when.tm_year + 1900,
                when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
  std::string safeAccount;
  for (char c : account) safeAccount += SafeInFileName(c) ? c : '_';
  if (safeAccount.empty()) safeAccount = "bez-konta";
  return std::string(kModelName) + "_" + stamp + "_" + safeAccount + ".TVK";
}

ValueList BackupConfiguration(std::string_view imageText, std::size_t accessCodeAddress,
                              std::string_view sessionCode) {
  ValueList list;
  DecodeImage(imageText, list);
  std::string code;
  if (imageText.size() >= 2 * (accessCodeAddress + kAccessCodeLength)) {
    ImageBuffer buffer{};
    ImageTextToBytes(imageText, buffer);
    for (std::size_t i = 0; i < kAccessCodeLength && accessCodeAddress + i < buffer.size(); ++i) {
      const char c = static_cast<char>(buffer[accessCodeAddress + i]);
      if (c == '\0') break;
      code += c;
    }
  }
  if (code.empty()) code = sessionCode;
  AddEditorLines(list);
  CompleteStoredConfiguration(list, {}, code);
  AddFileHeader(list, false);
  return list;
}

}  // namespace tarvek
