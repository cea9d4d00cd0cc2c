// The about window: program name, version, copyright and comments. It also
// serves as the start-up splash, without its OK button.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QStatusBar;

namespace tarvek {

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* parent = nullptr, bool asSplash = false);

  // Shows the status bar with the text (blue) and repaints at once.
  void SetStatusText(const QString& text);
  QPushButton* OkButton() const { return okButton_; }

 private:
  QPushButton* okButton_;
  QStatusBar* statusBar_;
};

// The program's version text: the file version, or its four numbers.
QString ProgramVersionText();

}  // namespace tarvek
