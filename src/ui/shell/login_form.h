// The login window: asks for the application password at start-up and for
// the current, new and confirmed password when it is changed.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvek {

class TLoginForm : public QDialog {
  Q_OBJECT
 public:
  // Mode bits: which rows the window shows and what OK demands.
  enum ModeBit {
    ShowUser = 1,        // the user name row
    EditUser = 2,        // the user name can be typed
    ShowPassword = 4,    // the password row
    ChangePassword = 8,  // the new password rows; OK wants both entries equal
  };
  static constexpr int kInitialMode = ShowUser | EditUser | ShowPassword;

  // Receives the window when OK is pressed; false keeps the window open
  // (the check tells the user why).
  using AcceptanceCheck = std::function<bool(TLoginForm&)>;

  explicit TLoginForm(QWidget* parent = nullptr);

  void SetMode(int mode);
  int Mode() const { return mode_; }
  void SetUserName(const QString& name);
  void SetPassword(const QString& password);
  void SetAcceptanceCheck(AcceptanceCheck check) { check_ = std::move(check); }
  // The password, new password and confirmation fields.
  void SetPasswordMaxLength(int length);
  // 0: no limit.
  void SetUserMaxLength(int length);

  QString UserName() const;
  QString Password() const;
  QString NewPassword() const;

  // OK: the confirmation and the acceptance check must agree first.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* AddEdit(const QString& name, bool masked);
  void TrimField(QLineEdit* field);
  void FocusFirstField();

  int mode_ = kInitialMode;
  AcceptanceCheck check_;
  QWidget* blankStrip_;
  QWidget* paUser_;
  QWidget* paPass_;
  QWidget* paNewPass_;
  QLineEdit* edUser_;
  QLineEdit* edPassword_;
  QLineEdit* edNewPass_;
  QLineEdit* edCheckPass_;
  QPushButton* bbOk_;
  QPushButton* bbCancel_;
};

// Leading and trailing blanks and control characters removed.
QString TrimBlanksAndControls(const QString& text);

}  // namespace tarvek
