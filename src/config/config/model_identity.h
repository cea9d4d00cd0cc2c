// What identifies a configuration file of this program and the model it
// configures: the texts and numbers written in every file header.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarvek {

inline constexpr std::string_view kApplicationId = "Tarvek2009";
inline constexpr std::int64_t kConfigFormatVersion = 1;
// Device type number of the KT-512VM.
inline constexpr std::int64_t kDeviceTypeNumber = 45;

}  // namespace tarvek
