// The commands of the transmission window in tools mode: version, clock,
// event count and status, each a short sequence over the open connection.
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>

#include "comm/device_sequences.h"
#include "comm/device_time.h"
#include "ui/common/busy_cursor.h"
#include "ui/common/message_boxes.h"
#include "ui/transmit/commands_waiting.h"
#include "ui/transmit/mod_transmit_form.h"

namespace tarvek {

// Both clock buttons send the computer's current time. They differ only in the clearAbort flag
// passed on: true for Synchronize, false for Set.
void TModTransmitForm::ConnectCommands() {
  connect(bbGetVer_, &QPushButton::clicked, this, &TModTransmitForm::GetVersion);
  connect(bbGetTime_, &QPushButton::clicked, this, &TModTransmitForm::GetTime);
  connect(bbSynchronize_, &QPushButton::clicked, this, [this] { SynchronizeTime(true); });
  connect(bbSetTime_, &QPushButton::clicked, this, [this] { SynchronizeTime(false); });
  connect(bbGetEventCnt_, &QPushButton::clicked, this, &TModTransmitForm::GetEventCount);
  connect(button1_, &QPushButton::clicked, this, &TModTransmitForm::GetStatus);
  // Until SetEventReader has supplied a reader, this button does nothing.
  connect(bbGetEvents_, &QPushButton::clicked, this, [this] {
    if (eventReader_) eventReader_(*this);
  });
  // The log stays: how the last sequence ended is still there when the
  // window is opened again.
  connect(bbClose_, &QPushButton::clicked, this, &TModTransmitForm::accept);
}

// The waiting state and the hourglass last for the whole call. A pending abort request is cleared
// and the progress hidden before the check starts.
void TModTransmitForm::GetVersion() {
  CommandsWaiting waiting(*this);
  BusyCursor hourglass;
  session_->ClearAbortRequest();
  HideProgress();
  CheckDevice(*session_, false);
}

void TModTransmitForm::GetTime() {
  std::string timeText;
  bool ok = false;
  {
    CommandsWaiting waiting(*this);
    BusyCursor hourglass;
    ok = ReadClock(*session_, timeText);
  }
  if (ok) ShowDeviceTime(timeText);
}

void TModTransmitForm::SynchronizeTime(bool clearAbort) {
  std::string timeText;
  bool ok = false;
  {
    CommandsWaiting waiting(*this);
    BusyCursor hourglass;
    ok = SetClockFromComputer(*session_, LocalNow(), timeText, clearAbort);
  }
  if (ok) ShowDeviceTime(timeText);
}

// The count field changes only on a successful read. A failed read leaves the previous number
// shown.
void TModTransmitForm::GetEventCount() {
  CommandsWaiting waiting(*this);
  BusyCursor hourglass;
  int count = 0;
  if (ReadEventCount(*session_, count)) edEventCnt_->setText(QString::number(count));
}

void TModTransmitForm::GetStatus() {
  CommandsWaiting waiting(*this);
  BusyCursor hourglass;
  ReadStatus(*session_);
}

// A text that does not parse, or that names a date that does not exist (such as 30 February), is
// refused before any field changes. After that, each of hour, minute and second is checked against
// its spin box's range in turn. For example, an hour outside the range leaves the new date shown
// but hour, minute and second unchanged.
bool TModTransmitForm::ShowDeviceTime(const std::string& timeText) {
  const auto time = ParseTimeText(timeText);
  auto refuse = [] {
    ShowError(QStringLiteral("Niewłaściwe dane w polu daty i czasu!"));
    return false;
  };
  if (!time || !IsExistingDate(time->Year, time->Month, time->Day)) return refuse();
  edDate_->setDate(QDate(time->Year, time->Month, time->Day));
  // The fields filled before a bad value keep what they got.
  const std::pair<QSpinBox*, int> parts[] = {
      {edHour_, time->Hour}, {edMinute_, time->Minute}, {edSecond_, time->Second}};
  for (const auto& [field, value] : parts) {
    if (value < field->minimum() || value > field->maximum()) return refuse();
    field->setValue(value);
  }
  // The text field is filled only once every part has been accepted.
  edCzas_->setText(QString::fromStdString(TimeDisplayText(timeText)));
  return true;
}

}  // namespace tarvek
