// The text of an error for the user: messages are UTF-8, but a value quoted
// in a conversion error is a Windows-1250 data text and is converted first.
#pragma once

#include <QString>
#include <exception>

namespace tarvek {

QString ErrorText(const std::exception& error);

}  // namespace tarvek
