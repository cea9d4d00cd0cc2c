// The one transmission window of the program and the connection it holds:
// opening a connection (with its log), closing it, and whether one is open.
#pragma once

#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>

#include "comm/protocol_contract.h"
#include "ui/common/busy_cursor.h"

class QWidget;

namespace tarvek {

class TModTransmitForm;

// The window of the open connection, or null.
TModTransmitForm* TransmitWindow();

// Closes any connection, then opens one through the listed library with
// this Protocol; the log shows every step. `opener` (the main window) is
// disabled meanwhile. On failure the window is gone again when this
// returns; the user has seen the log or an error box. `finish`: the window
// goes away at the end unless something failed.
bool OpenDeviceConnection(std::uint16_t protocol, const RConnectionParams& params,
                          std::function<std::string()> accessCode, bool finish,
                          QWidget* opener = nullptr);
void CloseDeviceConnection();
bool IsConnected();

// The main window during a sequence: disabled, with the hourglass, both
// restored when the scope ends on any path.
class SequenceGuard {
 public:
  explicit SequenceGuard(QWidget* mainWindow);
  ~SequenceGuard();
  SequenceGuard(const SequenceGuard&) = delete;
  SequenceGuard& operator=(const SequenceGuard&) = delete;

 private:
  QPointer<QWidget> mainWindow_;
  bool wasEnabled_ = false;
  BusyCursor hourglass_;
};

}  // namespace tarvek
