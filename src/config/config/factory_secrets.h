// The factory access code and cipher key. They are not compiled into the value
// lists: the settings file supplies them (section Factory), these are its defaults.
#pragma once

#include <string_view>

namespace tarvek {

inline constexpr std::string_view kFactorySettingsSection = "Factory";
inline constexpr std::string_view kFactoryAccessCodeKey = "CACode";
inline constexpr std::string_view kFactoryCipherKeyKey = "CipherKey";

inline constexpr std::string_view kDefaultFactoryAccessCode = "7C3A";
inline constexpr std::string_view kDefaultFactoryCipherKey = "5A3C9E17B2D4460F8A1C7E3B9D205F64";

}  // namespace tarvek
