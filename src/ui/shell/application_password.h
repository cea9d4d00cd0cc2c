// The application password: the start-up gate and the change dialog. Only
// the password's signature is kept, in the settings file (Users/Signature).
#pragma once

#include <QString>
#include <string>

class QWidget;

namespace tarvek {

inline constexpr int kPasswordMaxLength = 16;

// The stored text that stands for no password: the empty text's signature.
const std::string& EmptyPasswordSignature();

// True when the password's signature equals the stored text exactly.
bool MatchesStoredPassword(const QString& password);

// Whether start-up will ask for a password.
bool IsApplicationPasswordSet();
// True at once when no password is set; otherwise asks for it and is true
// exactly when the user got it right and pressed OK.
bool CheckApplicationPassword(QWidget* parent = nullptr);

// Asks for the current password and the new one twice; on OK stores the new
// signature (an empty password removes the lock). True when stored.
bool ChangeApplicationPassword(QWidget* parent = nullptr);

}  // namespace tarvek
