/*
 * Routes every modal interaction through a replaceable DialogService. Dialogs() returns one
 * forwarding wrapper that pauses the application's override cursors and calls whichever service
 * Current() holds. By default that is SystemDialogs, which shows Qt message boxes and file dialogs
 * parented to the active window. SetDialogs swaps the held service at any time, and callers reach
 * the new one on their next call through the same wrapper.
 */
#include "ui/common/dialog_service.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <vector>

namespace tarvek {

namespace {

// Created on first use with the system dialogs; SetDialogs moves it out and replaces it.
std::unique_ptr<DialogService>& Current() {
  static std::unique_ptr<DialogService> service = std::make_unique<SystemDialogs>();
  return service;
}

QWidget* ActiveWindow() { return QApplication::activeWindow(); }

QFileDialog* MakeFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
  // The active window, possibly null, becomes the parent, so the dialog belongs to the window the
  // user is working in.
  auto* dialog = new QFileDialog(ActiveWindow(), request.title, request.folder, request.filter);
  dialog->setAcceptMode(mode);
  dialog->setDefaultSuffix(request.defaultSuffix);
  dialog->setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // Qt confirms overwriting by default, so the option is set only when the request does not ask
  // for confirmation.
  dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
  dialog->setOption(QFileDialog::ReadOnly, false);
  dialog->setSizeGripEnabled(true);
  return dialog;
}

QString RunFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
  std::unique_ptr<QFileDialog> dialog(MakeFileDialog(request, mode));
  // A cancelled dialog, or one accepted with no file, gives an empty path; the unique_ptr deletes
  // the dialog on every return.
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
  return dialog->selectedFiles().constFirst();
}

// The hourglass says the program is busy; while a box or a window of ours
// waits for the user it is not. The cursors in force are taken down for
// the wait and put back, in the same order, when it ends.
class HourglassPause {
 public:
  // Pops every override cursor, saving them top first, so the normal cursor shows during the wait.
  HourglassPause() {
    while (const QCursor* cursor = QApplication::overrideCursor()) {
      paused_.push_back(*cursor);
      QApplication::restoreOverrideCursor();
    }
  }
  ~HourglassPause() {
    // Pushed back in reverse: with Wait above Arrow, paused_ is {Wait, Arrow}, so Arrow goes back
    // first and Wait ends on top again.
    for (auto cursor = paused_.rbegin(); cursor != paused_.rend(); ++cursor) {
      QApplication::setOverrideCursor(*cursor);
    }
  }
  HourglassPause(const HourglassPause&) = delete;
  HourglassPause& operator=(const HourglassPause&) = delete;

 private:
  std::vector<QCursor> paused_;
};

// What callers get: the service in force, with the hourglass paused around
// every wait for the user.
class WaitingWithoutHourglass : public DialogService {
 public:
  void Message(MessageKind kind, const QString& caption, const QString& text) override {
    HourglassPause pause;
    Current()->Message(kind, caption, text);
  }
  Answer Question(const QString& caption, const QString& text) override {
    HourglassPause pause;
    return Current()->Question(caption, text);
  }
  bool WarnOkCancel(const QString& caption, const QString& text) override {
    HourglassPause pause;
    return Current()->WarnOkCancel(caption, text);
  }
  QString OpenFileName(const FileDialogRequest& request) override {
    HourglassPause pause;
    return Current()->OpenFileName(request);
  }
  QString SaveFileName(const FileDialogRequest& request) override {
    HourglassPause pause;
    return Current()->SaveFileName(request);
  }
  int Exec(QDialog& dialog) override {
    HourglassPause pause;
    return Current()->Exec(dialog);
  }
};

}  // namespace

// One wrapper for the whole run; it holds no service itself, so a service installed later by
// SetDialogs is used at once.
DialogService& Dialogs() {
  static WaitingWithoutHourglass service;
  return service;
}

std::unique_ptr<DialogService> SetDialogs(std::unique_ptr<DialogService> service) {
  std::unique_ptr<DialogService> previous = std::move(Current());
  // A null service installs the system dialogs, so Current() is never left empty.
  Current() = service ? std::move(service) : std::make_unique<SystemDialogs>();
  return previous;
}

void SystemDialogs::Message(MessageKind kind, const QString& caption, const QString& text) {
  const QMessageBox::Icon icon = kind == MessageKind::Error     ? QMessageBox::Critical
                                 : kind == MessageKind::Warning ? QMessageBox::Warning
                                                                : QMessageBox::Information;
  QMessageBox box(icon, caption, text, QMessageBox::Ok, ActiveWindow());
  // Application modal, so no other window of the program takes input while the box is up.
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

Answer SystemDialogs::Question(const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Question, caption, text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, ActiveWindow());
  box.setWindowModality(Qt::ApplicationModal);
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Any result other than Yes or No, such as closing the box, counts as Cancel.
    default: return Answer::Cancel;
  }
}

bool SystemDialogs::WarnOkCancel(const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                  ActiveWindow());
  box.setWindowModality(Qt::ApplicationModal);
  return box.exec() == QMessageBox::Ok;
}

QString SystemDialogs::OpenFileName(const FileDialogRequest& request) {
  return RunFileDialog(request, QFileDialog::AcceptOpen);
}

QString SystemDialogs::SaveFileName(const FileDialogRequest& request) {
  return RunFileDialog(request, QFileDialog::AcceptSave);
}

int SystemDialogs::Exec(QDialog& dialog) { return dialog.exec(); }

}  // namespace tarvek
