#include "ui/common/busy_cursor.h"

#include <QApplication>
#include <QCursor>

namespace tarvek {

Qt::CursorShape SetBusyCursor(Qt::CursorShape shape) {
  const QCursor* current = QApplication::overrideCursor();
  const Qt::CursorShape previous = current ? current->shape() : Qt::ArrowCursor;
  if (current) {
    QApplication::changeOverrideCursor(QCursor(shape));
  } else {
    QApplication::setOverrideCursor(QCursor(shape));
  }
  return previous;
}

// Override cursors stack in Qt, so nesting restores each level in turn.
BusyCursor::BusyCursor(Qt::CursorShape shape) : pushed_(true) {
  QApplication::setOverrideCursor(QCursor(shape));
}

BusyCursor::~BusyCursor() {
  if (pushed_) QApplication::restoreOverrideCursor();
}

}  // namespace tarvek
