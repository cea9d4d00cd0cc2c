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

}  // namespace

std::string BackupFileName(const std::tm& when, std::string_view account) {
  char stamp[32];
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
  AddMissingFactoryValues(list);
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
  CompleteStoredConfiguration(list, {}, code);
  AddFileHeader(list, false);
  return list;
}

}  // namespace tarvek
