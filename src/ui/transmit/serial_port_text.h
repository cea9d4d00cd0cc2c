// The line under the serial port number of the connection wizard: which
// device of this computer the number reaches.
#pragma once

#include <QString>

namespace tarvek {

QString SerialPortText(int port);

}  // namespace tarvek
