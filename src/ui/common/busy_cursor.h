// The hourglass for long work: set for the whole application and restored
// on every path, failures included.
#pragma once

#include <Qt>

namespace tarvek {

// Sets the application's cursor to `shape` and returns the one in force.
Qt::CursorShape SetBusyCursor(Qt::CursorShape shape);

class BusyCursor {
 public:
  explicit BusyCursor(Qt::CursorShape shape = Qt::WaitCursor);
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  bool pushed_;
};

}  // namespace tarvek
