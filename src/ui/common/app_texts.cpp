/*
 * Returns the fixed title and device name texts as QStringLiteral constants.
 */
#include "ui/common/app_texts.h"

namespace tarvek {

QString ApplicationTitle() { return QStringLiteral("Tarvek KT-512VM"); }
QString DeviceName() { return QStringLiteral("KT-512VM"); }

}  // namespace tarvek
