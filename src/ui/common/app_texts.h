// The model's names as the program shows them: the application title and
// the device name.
#pragma once

#include <QString>

namespace tarvek {

QString ApplicationTitle();  // "Tarvek KT-512VM"
QString DeviceName();        // "KT-512VM"
inline constexpr int kDeviceIdentifier = 45;

}  // namespace tarvek
