// The device code window "Zmiana kodu": a new access code typed in a fixed
// length overtype field.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

namespace tarvek {

class TDevCodeForm : public QDialog {
 public:
  explicit TDevCodeForm(QWidget* parent = nullptr);
  // The code field is `length` characters, starting as "0" characters; keys
  // outside `allowed` are refused (empty: any printable character).
  void Prepare(int length, const QString& allowed);
  QLineEdit* CodeField() const { return edKod_; }

 private:
  QLineEdit* edKod_;
  QString allowed_;
};

// Runs the window; `code` receives the typed code whatever closed the window,
// the result is true exactly when OK was pressed.
bool ReadAccessCode(const QString& caption, QString& code, int length, const QString& allowed,
                    QWidget* parent = nullptr);

}  // namespace tarvek
