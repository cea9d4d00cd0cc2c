/*
 * Turns an exception into text for a message box; a conversion error's quoted value is converted
 * from Windows-1250 first.
 */
#include "ui/common/error_text.h"

#include "config/conversion_error.h"
#include "text/cp1250.h"

namespace tarvek {

QString ErrorText(const std::exception& error) {
  if (const auto* conversion = dynamic_cast<const ConversionError*>(&error)) {
    return QString::fromUtf8(conversion->MessageWith(Cp1250ToUtf8(conversion->value())));
  }
  return QString::fromUtf8(error.what());
}

}  // namespace tarvek
