/*
 * Runs the event-reading command of the transmission window. It takes the count from the window's
 * fields, or, when the first choice is selected, reads the device's own count first. It then reads
 * that many events through the window's session, waits a set pause and shows the rows in a modal
 * list. The pause is a replaceable function held in a function-local static; setting an empty one
 * restores the default, which runs a local event loop that keeps painting but takes no user input.
 */
#include "ui/transmit/event_reading_command.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <optional>

#include "comm/device_sequences.h"
#include "comm/event_reading.h"
#include "ui/editor/widgets/radio_group.h"
#include "ui/events/event_list_model.h"
#include "ui/events/t_fevents.h"
#include "ui/common/busy_cursor.h"
#include "ui/common/dialog_service.h"
#include "ui/common/message_boxes.h"
#include "ui/transmit/commands_waiting.h"
#include "ui/transmit/mod_transmit_form.h"

namespace tarvek {

namespace {

constexpr int kPauseBeforeListMs = 2000;
constexpr int kAllEvents = 0;  // item of rgEvCount

// Waits without blocking painting: the single-shot timer quits the nested loop, and
// ExcludeUserInputEvents keeps clicks and keys from being handled during the wait.
void RepaintingPause(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

EventListPause& Pause() {
  static EventListPause pause = RepaintingPause;
  return pause;
}

// "Wszystkie": the device's count, shown in edEventCnt; nothing when the
// count cannot be read.
std::optional<int> ReadAllCount(TModTransmitForm& form) {
  int count = 0;
  {
    // The busy cursor lasts only for the device read; when the read fails, nothing is shown and
    // the caller stops the command.
    BusyCursor hourglass;
    if (!ReadEventCount(form.Session(), count)) return std::nullopt;
  }
  if (auto* field = form.findChild<QLineEdit*>(QStringLiteral("edEventCnt"))) field->setText(QString::number(count));
  form.raise();
  form.activateWindow();
  form.repaint();
  QApplication::processEvents();
  return count;
}

}  // namespace

void SetEventListPause(EventListPause pause) { Pause() = pause ? std::move(pause) : RepaintingPause; }

void ReadEventsFromWindow(TModTransmitForm& form) {
  form.Session().ClearAbortRequest();
  const auto* choice = form.findChild<RadioGroup*>(QStringLiteral("rgEvCount"));
  const auto* countField = form.findChild<QSpinBox*>(QStringLiteral("edEvCount"));
  // If either control is not found by its object name, the command does nothing.
  if (choice == nullptr || countField == nullptr) return;
  int requested = countField->value();
  std::vector<EventRow> rows;
  EventReadResult result;
  {
    CommandsWaiting waiting(form);
    if (choice->ItemIndex() == kAllEvents) {
      const auto count = ReadAllCount(form);
      if (!count) return;
      requested = *count;
    }
    BusyCursor hourglass;
    result = ReadEvents(form.Session(), requested, rows);
  }
  if (result == EventReadResult::NoDescriber) {
    ShowError(QStringLiteral("Nie określono funkcji opisu zdarzeń."));
    return;
  }
  // Any result other than a successful read or a missing describer ends the command silently,
  // without the pause or the list.
  if (result != EventReadResult::Read) return;

  Pause()(kPauseBeforeListMs);
  EventListModel model(std::move(rows));
  {
    T_FEvents list(model, &form);
    Dialogs().Exec(list);
  }
  // The progress panel is hidden only after the user closes the list.
  form.HideProgress();
}

}  // namespace tarvek
