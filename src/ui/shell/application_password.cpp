#include "ui/shell/application_password.h"

#include <exception>
#include <string>

#include "config/password_signature.h"
#include "text/cp1250.h"
#include "ui/common/app_context.h"
#include "ui/common/dialog_service.h"
#include "ui/shell/login_form.h"
#include "ui/common/message_boxes.h"

namespace tarvek {

namespace {

constexpr std::string_view kUsersSection = "Users";
constexpr std::string_view kSignatureKey = "Signature";

// Read at every check, so that a change applies at once.
std::string StoredSignature() {
  return Settings().ReadVerbatim(kUsersSection, kSignatureKey, EmptyPasswordSignature());
}

bool AcceptPassword(TLoginForm& form) {
  if (MatchesStoredPassword(form.Password())) return true;
  ShowError(QStringLiteral("Nieprawidłowe hasło"));
  return false;
}

void PrepareLoginForm(TLoginForm& form, int mode) {
  form.SetMode(mode);
  form.SetAcceptanceCheck(AcceptPassword);
  form.SetPasswordMaxLength(kPasswordMaxLength);
}

}  // namespace

const std::string& EmptyPasswordSignature() {
  static const std::string empty = PasswordSignatureText({});
  return empty;
}

bool MatchesStoredPassword(const QString& password) {
  // A stored text that is not exactly a signature's decimal form (leading
  // zeros, blanks) matches nothing: a damaged setting never opens the lock.
  return PasswordSignatureText(ToCp1250(password)) == StoredSignature();
}

bool IsApplicationPasswordSet() { return StoredSignature() != EmptyPasswordSignature(); }

bool CheckApplicationPassword(QWidget* parent) {
  if (!IsApplicationPasswordSet()) return true;
  TLoginForm form(parent);
  PrepareLoginForm(form, TLoginForm::ShowPassword);
  return Dialogs().Exec(form) == QDialog::Accepted;
}

bool ChangeApplicationPassword(QWidget* parent) {
  TLoginForm form(parent);
  PrepareLoginForm(form, TLoginForm::ShowPassword | TLoginForm::ChangePassword);
  if (Dialogs().Exec(form) != QDialog::Accepted) return false;
  try {
    Settings().WriteInteger(kUsersSection, kSignatureKey,
                            PasswordSignature(ToCp1250(form.NewPassword())));
  } catch (const std::exception& error) {
    // The settings file is unchanged, and so is the password.
    ShowUnhandledError(QString::fromUtf8(error.what()));
    return false;
  }
  return true;
}

}  // namespace tarvek
