// The backup of a transmitter's configuration taken before it is overwritten:
// its file name and its content, made from the image read from the device.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "config/value_list.h"

namespace tarvek {

// The folder beside the data folder that receives the backups.
inline constexpr std::string_view kBackupFolderName = "Kopie";

// "KT-512VM_2026-12-13_03-31-05_1234.TVK": the date and time of the backup
// and the device's account. Characters other than letters, digits, "-" and
// "_" become "_" (the account comes from the device and may hold anything);
// an empty account is "bez-konta".
std::string BackupFileName(const std::tm& when, std::string_view account);

// A complete configuration file list from a device image text read from
// address 0: the decoded values, the editor's check boxes derived from them
// as the editor derives them, the access code stored in the image (four
// bytes at `accessCodeAddress`; `sessionCode` when the image does not reach
// them or holds none), the format lines and the file header. Not finished:
// the editor has not checked it.
ValueList BackupConfiguration(std::string_view imageText, std::size_t accessCodeAddress,
                              std::string_view sessionCode);

}  // namespace tarvek
