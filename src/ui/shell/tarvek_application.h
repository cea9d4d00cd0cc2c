// The application object: errors that no window handles itself end in the
// default error box, and the program goes on.
#pragma once

#include <QApplication>

namespace tarvek {

class TarvekApplication : public QApplication {
  Q_OBJECT
 public:
  TarvekApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace tarvek
