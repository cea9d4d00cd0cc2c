// While one command of the transmission window's tools mode talks to the
// device, its other commands and its close button (and title bar) wait.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace tarvek {

// The sessions let clicks through between requests: without this a second
// command could start, or the window close, in the middle of one.
class CommandsWaiting {
 public:
  explicit CommandsWaiting(QWidget& form) {
    for (const char* name : {"gbVersion", "gbGetStatus", "gbTime", "gbEvents", "bbClose"}) {
      auto* widget = form.findChild<QWidget*>(QString::fromLatin1(name));
      if (widget != nullptr && widget->isEnabled()) {
        widget->setEnabled(false);
        disabled_.append(widget);
      }
    }
  }
  ~CommandsWaiting() {
    for (const QPointer<QWidget>& widget : disabled_) {
      if (widget) widget->setEnabled(true);
    }
  }
  CommandsWaiting(const CommandsWaiting&) = delete;
  CommandsWaiting& operator=(const CommandsWaiting&) = delete;

 private:
  QList<QPointer<QWidget>> disabled_;
};

}  // namespace tarvek
