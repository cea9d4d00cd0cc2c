/*
 * Turns a serial port number into a line naming its system device, with a not-found note when the
 * system's port list lacks that number.
 */
#include "ui/transmit/serial_port_text.h"

#include "serial/serial_ports.h"

namespace tarvek {

QString SerialPortText(int port) {
  const unsigned number = static_cast<unsigned>(port);
  const QString device = QString::fromStdString(serialports::serial_port_device(number));
  if (!serialports::serial_port_listed(number)) {
    return QStringLiteral("Urządzenie: %1 (nie znaleziono w systemie)").arg(device);
  }
  return QStringLiteral("Urządzenie: %1").arg(device);
}

}  // namespace tarvek
