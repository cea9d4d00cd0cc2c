/*
 * Every event passes through notify inside a try block; an escaping exception is shown in an error
 * box, the event counts as unhandled, and the program keeps running.
 */
#include "ui/shell/tarvek_application.h"

#include "ui/common/error_text.h"
#include "ui/common/message_boxes.h"

namespace tarvek {

TarvekApplication::TarvekApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TarvekApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowUnhandledError(ErrorText(error));
  } catch (...) {
    ShowUnhandledError(QStringLiteral("Nieznany błąd"));
  }
  return false;
}

}  // namespace tarvek
