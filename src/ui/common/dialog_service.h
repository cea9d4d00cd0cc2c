// Every modal interaction of the program (message boxes, file dialogs,
// modal windows) goes through one replaceable service, so that tests can
// script the answers and read what the program showed.
#pragma once

#include <QString>
#include <memory>

class QDialog;
class QWidget;

namespace tarvek {

enum class MessageKind { Error, Information, Warning };
enum class Answer { Yes, No, Cancel };

struct FileDialogRequest {
  QString title;
  QString folder;          // starting folder
  QString filter;          // Qt filter text: "Name (*.TVK);;Other (*.*)"
  QString defaultSuffix;   // without the dot
  bool mustExist = false;  // open dialogs
  bool confirmOverwrite = false;
};

class DialogService {
 public:
  virtual ~DialogService() = default;
  virtual void Message(MessageKind kind, const QString& caption, const QString& text) = 0;
  virtual Answer Question(const QString& caption, const QString& text) = 0;
  // A warning with OK and Cancel; true on OK. Scripts answer it as a
  // question (Yes stands for OK).
  virtual bool WarnOkCancel(const QString& caption, const QString& text) {
    return Question(caption, text) == Answer::Yes;
  }
  // Empty when the user cancelled.
  virtual QString OpenFileName(const FileDialogRequest& request) = 0;
  virtual QString SaveFileName(const FileDialogRequest& request) = 0;
  // Runs a window of ours modally and gives its result (QDialog::Accepted...).
  virtual int Exec(QDialog& dialog) = 0;
};

// The service in force; the system one unless a test replaced it.
DialogService& Dialogs();
// Installs a service for the rest of the run (or until replaced again) and
// gives back the previous one.
std::unique_ptr<DialogService> SetDialogs(std::unique_ptr<DialogService> service);

// The real dialogs of the platform.
class SystemDialogs : public DialogService {
 public:
  void Message(MessageKind kind, const QString& caption, const QString& text) override;
  Answer Question(const QString& caption, const QString& text) override;
  bool WarnOkCancel(const QString& caption, const QString& text) override;
  QString OpenFileName(const FileDialogRequest& request) override;
  QString SaveFileName(const FileDialogRequest& request) override;
  int Exec(QDialog& dialog) override;
};

}  // namespace tarvek
