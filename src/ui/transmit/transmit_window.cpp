/*
 * One window, held in a function-local static, owns the connection's session. OpenDeviceConnection
 * replaces any earlier window and opens the session while the opener is disabled. It keeps the
 * window only when the result is Connected; every other result ends with the window destroyed.
 * CloseDeviceConnection closes the session before destroying the window. SequenceGuard disables a
 * widget for one scope and then restores its earlier enabled state.
 */
#include "ui/transmit/transmit_window.h"

#include <QWidget>
#include <memory>

#include "comm/event_reading.h"
#include "comm/library_list.h"
#include "ui/transmit/event_reading_command.h"
#include "ui/common/message_boxes.h"
#include "ui/transmit/mod_transmit_form.h"

namespace tarvek {

namespace {
// Created empty on first use and destroyed when the program exits.
std::unique_ptr<TModTransmitForm>& Window() {
  static std::unique_ptr<TModTransmitForm> window;
  return window;
}
}  // namespace

TModTransmitForm* TransmitWindow() { return Window().get(); }

bool IsConnected() { return Window() && Window()->Session().IsConnected(); }

void CloseDeviceConnection() {
  if (!Window()) return;
  BusyCursor hourglass;
  // The session is closed while its window still exists, and only then is the window destroyed.
  Window()->Session().Close();
  Window().reset();
}

bool OpenDeviceConnection(std::uint16_t protocol, const RConnectionParams& params,
                          std::function<std::string()> accessCode, bool finish, QWidget* opener) {
  CloseDeviceConnection();
  // A fresh window for each connection, so nothing shown for the previous one carries over.
  Window() = std::make_unique<TModTransmitForm>();
  TModTransmitForm& window = *Window();
  window.SetToolsMode(false);
  window.ClearVersion();
  window.ShowLogPage();
  window.SetEventReader(ReadEventsFromWindow);

  TransmissionSession::OpenResult result;
  try {
    // The guard's scope ends with the try block, so the opener is enabled again before any error
    // box below.
    SequenceGuard busy(opener);
    result = window.Session().Open(protocol, params, std::move(accessCode), ProtocolLibraries());
  } catch (...) {
    // No half-open connection survives a failure nobody expected.
    Window().reset();
    throw;
  }
  switch (result) {
    case TransmissionSession::OpenResult::Connected:
      InstallModelEventDescriber();
      if (finish) {
        window.Finish();
      } else {
        // Without `finish`, the window is hidden but kept, because it holds the open connection.
        window.hide();
      }
      return true;
    case TransmissionSession::OpenResult::NoLibraries:
      ShowError(QStringLiteral("Brak bibliotek obsługi transmisji!"));
      break;
    case TransmissionSession::OpenResult::NoProtocol:
      ShowError(QStringLiteral("Brak odpowiedniego protokołu transmisji!"));
      break;
    case TransmissionSession::OpenResult::Failed:
      // A serial port the user cannot have is said in full, with its
      // remedy; the log keeps it too.
      if (!window.Session().OpenFailureReason().empty()) {
        ShowError(QString::fromStdString(window.Session().OpenFailureReason()));
      }
      // The user reads the log, then closes the window.
      window.Session().SetErrorFlag();
      window.Finish();
      break;
  }
  Window().reset();
  return false;
}

// QPointer makes the destructor skip the restore if the widget has been destroyed meanwhile. A
// widget that was already disabled stays disabled afterwards.
SequenceGuard::SequenceGuard(QWidget* mainWindow) : mainWindow_(mainWindow) {
  if (mainWindow_) {
    wasEnabled_ = mainWindow_->isEnabled();
    mainWindow_->setEnabled(false);
  }
}

SequenceGuard::~SequenceGuard() {
  if (mainWindow_) mainWindow_->setEnabled(wasEnabled_);
}

}  // namespace tarvek
