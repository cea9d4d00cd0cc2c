// The application password: the login window driven by keys and clicks, the
// start-up gate before the main window, and changing the password from the
// main window's menu.
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "config/password_signature.h"
#include "ui/shell/about_box.h"
#include "ui/shell/application_password.h"
#include "ui/shell/login_form.h"
#include "ui/shell/startup.h"
#include "window_fixture.h"

namespace tarvek::testing {
namespace {

// Reports a missing field by name with EXPECT rather than ASSERT, since gtest's ASSERT macros only
// work in functions returning void; the pointer is returned as found.
QLineEdit* Field(QWidget& form, const char* name) {
  auto* field = form.findChild<QLineEdit*>(QString::fromLatin1(name));
  EXPECT_NE(field, nullptr) << name;
  return field;
}

QWidget* Row(QWidget& form, const char* name) {
  auto* row = form.findChild<QWidget*>(QString::fromLatin1(name));
  EXPECT_NE(row, nullptr) << name;
  return row;
}

// Gives "(none)" when nothing has focus, so a failed focus check prints a readable name instead of
// an empty one.
QString FocusName() {
  QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName() : QStringLiteral("(none)");
}

// Keys go where the focus is, as when a person types.
// Letters beyond ASCII (Polish ones) arrive as key events carrying the letter.
void Type(const QString& text) {
  // Each character goes to whatever has focus at that moment. ASCII is sent as a key click; any
  // other letter is sent as a press and release with Qt::Key_unknown carrying the letter as text,
  // which is how a QLineEdit receives characters that have no key code.
  for (const QChar c : text) {
    QWidget* focus = QApplication::focusWidget();
    if (c.unicode() < 0x80) {
      QTest::keyClick(focus, c.toLatin1());
    } else {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(focus, &press);
      QApplication::sendEvent(focus, &release);
    }
  }
}
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}
// The ASSERT here ends only this helper when the button is missing; the calling test carries on.
void Click(QWidget& form, const char* button) {
  auto* b = form.findChild<QPushButton*>(QString::fromLatin1(button));
  ASSERT_NE(b, nullptr) << button;
  QTest::mouseClick(b, Qt::LeftButton);
}

// Processing events lets the show, the activation and the initial focus take effect before a test
// reads the focus or the visibility.
void ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  QApplication::processEvents();
}

// Used inside the login script to prove the login window comes before any main window exists.
bool MainWindowExists() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<TFDevice*>(w)) return true;
  return false;
}

// Only a visible about box counts; a hidden one left behind does not.
bool SplashShown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<TAboutBox*>(w) && w->isVisible()) return true;
  return false;
}

// A splash shown and kept above every other window hides what comes up.
bool SplashAboveAll() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<TAboutBox*>(w) && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
      return true;
  return false;
}

// Message texts are compared exactly, Polish letters included.
const QString kError = QStringLiteral("Nieprawidłowe hasło");
const QString kMismatch = QStringLiteral("Hasło błędnie potwierdzone");

class PasswordTest : public WindowTest {
 protected:
  void Store(const std::string& signature) {
    Settings().WriteString("Users", "Signature", signature);
  }
  // What the settings file on disk holds now.
  std::string StoredOnDisk() {
    // Reads through a fresh IniFile on the settings path so the check sees the file's contents;
    // "(missing)" tells an absent key apart from an empty one.
    return IniFile(Settings().path()).ReadString("Users", "Signature", "(missing)");
  }

  // The next login window: shown and active as the program shows it, then
  // the script, which ends by closing it; its result is the window's.
  void OnLoginWindow(std::function<void(TLoginForm&)> script) {
    // Queues an answer for the next modal dialog; the int it returns stands as that dialog's
    // result. Anything that is not a login form is answered as Rejected.
    dialogs_->dialogActions.push_back([script](QDialog& dialog) {
      auto* form = dynamic_cast<TLoginForm*>(&dialog);
      EXPECT_NE(form, nullptr);
      if (!form) return int(QDialog::Rejected);
      ShowActive(*form);
      script(*form);
      // Every script must end by closing the form with OK, cancel or the close box, or the result
      // read below would mean nothing.
      EXPECT_FALSE(form->isVisible()) << "the script left the window open";
      return form->result();
    });
  }

  // An empty action queue afterwards proves the queued login script was used; a null window means
  // start-up ended without a main window.
  bool Start() {
    window_ = StartEditing({});
    DropNoLibraryWarning();
    EXPECT_TRUE(dialogs_->dialogActions.empty()) << "the login window was not shown";
    return window_ != nullptr;
  }

  // The same emptiness check proves the change window was actually shown from the menu action.
  void ChangeFromMenu() {
    if (!window_) OpenWindow();
    window_->Action(QStringLiteral("acChangePass"))->trigger();
    EXPECT_TRUE(dialogs_->dialogActions.empty()) << "the change window was not shown";
  }
};

// ---- the window itself --------------------------------------------------

TEST(LoginFormTest, ModeBitsChooseRowsCaptionAndEditableUser) {
  ScopedScriptedDialogs dialogs;
  TLoginForm form;
  EXPECT_EQ(form.Mode(), 7);
  ShowActive(form);
  // The cases imply the mode bits: 1 shows the user row, 2 makes the user editable, 4 shows the
  // current password row, 8 shows the new password rows and switches the caption. For example 5 =
  // 4 + 1 gives a read-only user with a password, and 12 = 8 + 4 gives the change window.
  struct Case {
    int mode;
    bool user, userEditable, pass, newPass;
    const char* caption;
  };
  const Case cases[] = {
      {7, true, true, true, false, "Logowanie do aplikacji Tarvek KT-512VM"},
      {4, false, false, true, false, "Logowanie do aplikacji Tarvek KT-512VM"},
      {5, true, false, true, false, "Logowanie do aplikacji Tarvek KT-512VM"},
      {12, false, false, true, true, "Zmiana hasła"},
      {8, false, false, false, true, "Zmiana hasła"},
  };
  for (const Case& c : cases) {
    form.SetMode(c.mode);
    EXPECT_EQ(Row(form, "paUser")->isVisible(), c.user) << c.mode;
    EXPECT_EQ(!Field(form, "edUser")->isReadOnly(), c.userEditable) << c.mode;
    EXPECT_EQ(Row(form, "paPass")->isVisible(), c.pass) << c.mode;
    EXPECT_EQ(Row(form, "paNewPass")->isVisible(), c.newPass) << c.mode;
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.caption)) << c.mode;
  }
  // All three password fields echo a mask, one asterisk per character.
  for (const char* name : {"edPassword", "edNewPass", "edCheckPass"}) {
    Field(form, name)->setText(QStringLiteral("abc"));
    EXPECT_EQ(Field(form, name)->displayText(), QStringLiteral("***")) << name;
  }
  const auto label = [&form](const char* name) {
    return form.findChild<QLabel*>(QString::fromLatin1(name))->text();
  };
  EXPECT_EQ(label("laPassword"), QStringLiteral("Hasło:"));
  EXPECT_EQ(label("laNewPass"), QStringLiteral("Nowe hasło:"));
  EXPECT_EQ(label("laConfirmPass"), QStringLiteral("Potwierdź hasło:"));
  EXPECT_EQ(label("laUser"), QStringLiteral("Użytkownik:"));
  EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("bbCancel"))->text(), QStringLiteral("Anuluj"));
  // OK is the default button, so Return accepts the form from any field.
  EXPECT_TRUE(form.findChild<QPushButton*>(QStringLiteral("bbOk"))->isDefault());
}

TEST(LoginFormTest, FocusStartsOnThePasswordWhenTheUserIsNamed) {
  ScopedScriptedDialogs dialogs;
  struct Case {
    int mode;
    const char* user;
    const char* focus;
  };
  // Focus goes to the user field only when that row shows and the name is empty; otherwise it goes
  // to the first visible password field. Mode 9 (8 + 1) with "jan" lands on edNewPass.
  const Case cases[] = {
      {7, "", "edUser"},      {7, "jan", "edPassword"}, {9, "jan", "edNewPass"},
      {9, "", "edUser"},      {4, "", "edPassword"},    {12, "", "edPassword"},
      {8, "", "edNewPass"},
  };
  for (const Case& c : cases) {
    TLoginForm form;
    form.SetMode(c.mode);
    form.SetUserName(QString::fromLatin1(c.user));
    ShowActive(form);
    EXPECT_EQ(FocusName(), QString::fromLatin1(c.focus)) << c.mode << " '" << c.user << "'";
  }
}

TEST(LoginFormTest, TabWalksTheFieldsWhichRefuseA17thCharacterAndAreTrimmedOnLeave) {
  ScopedScriptedDialogs dialogs;
  TLoginForm form;
  form.SetMode(12);
  form.SetPasswordMaxLength(16);
  ShowActive(form);
  ASSERT_EQ(FocusName(), QStringLiteral("edPassword"));
  // The 17th character, X, is refused by the length limit of 16.
  Type(QStringLiteral("0123456789abcdefX"));
  EXPECT_EQ(form.Password(), QStringLiteral("0123456789abcdef"));
  Press(Qt::Key_Tab);
  ASSERT_EQ(FocusName(), QStringLiteral("edNewPass"));
  // Leading and trailing blanks are trimmed when the field is left by Tab, not while typing.
  Type(QStringLiteral("  nowe hasło "));
  Press(Qt::Key_Tab);
  EXPECT_EQ(FocusName(), QStringLiteral("edCheckPass"));
  EXPECT_EQ(form.NewPassword(), QStringLiteral("nowe hasło"));
  Press(Qt::Key_Tab);
  EXPECT_EQ(FocusName(), QStringLiteral("bbOk"));
  // From bbOk, two Shift+Tabs step back through edCheckPass to edNewPass.
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(FocusName(), QStringLiteral("edNewPass"));
  // A user name of any length unless limited.
  form.SetMode(7);
  // A limit of 0 means no limit on the user name.
  form.SetUserMaxLength(0);
  Field(form, "edUser")->setFocus();
  Type(QString(40, u'u'));
  EXPECT_EQ(form.UserName().size(), 40);
  // Lowering the limit below the current length cuts the existing text down to the first three
  // characters.
  form.SetUserMaxLength(3);
  EXPECT_EQ(form.UserName(), QStringLiteral("uuu"));
}

TEST(LoginFormTest, TrimmingRemovesBlanksAndControlCharactersAtBothEnds) {
  // A non-breaking space and U+0085 count as blanks or controls, inner runs of spaces are kept,
  // and text that is only blanks trims to an empty string.
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral(" \t abc \r\n"), QStringLiteral("abc")},
      {QString::fromUtf8("\x01\x7f" "a b\x1f"), QStringLiteral("a b")},
      {QString::fromUtf8("\u00a0zażółć\u0085"), QStringLiteral("zażółć")},
      {QStringLiteral("   "), QString()},
      {QStringLiteral("a  b"), QStringLiteral("a  b")},
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(TrimBlanksAndControls(text), trimmed) << text.toStdString();
}

// Return fires the default OK button while focus is still in the last field; the acceptance check
// must still see " stare" and "nowe " trimmed.
TEST(LoginFormTest, OkPressedWithEnterTrimsAsIfTheFieldWasLeft) {
  ScopedScriptedDialogs dialogs;
  TLoginForm form;
  form.SetMode(12);
  QString checked;
  form.SetAcceptanceCheck([&checked](TLoginForm& f) {
    checked = f.Password() + u'|' + f.NewPassword();
    return true;
  });
  ShowActive(form);
  Type(QStringLiteral(" stare"));
  Press(Qt::Key_Tab);
  Type(QStringLiteral("nowe"));
  Press(Qt::Key_Tab);
  Type(QStringLiteral("nowe "));
  Press(Qt::Key_Return);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(checked, QStringLiteral("stare|nowe"));
  EXPECT_TRUE(dialogs->messages.empty());
}

// ---- start-up ------------------------------------------------------------

TEST_F(PasswordTest, NoPasswordSetStartsWithoutAsking) {
  // A missing key (nullptr here) and a stored "0" both mean no password, so no login window is
  // shown.
  for (const char* stored : {static_cast<const char*>(nullptr), "0"}) {
    if (stored) Store(stored);
    EXPECT_TRUE(Start()) << (stored ? stored : "absent");
    EXPECT_TRUE(window_->isVisible());
    EXPECT_FALSE(SplashShown());
    window_.reset();
  }
  EXPECT_TRUE(dialogs_->messages.empty());
}

TEST_F(PasswordTest, StartUpAsksBeforeTheMainWindowAndLetsTheUserRetry) {
  Store("415806301");  // abc
  bool mainWindowBefore = true;
  bool splashBefore = true;
  bool splashOverError = false;
  // Every box of the start-up (the wrong password, no protocol libraries)
  // is seen, not covered by the splash.
  dialogs_->onMessage = [&](const ShownMessage&) { splashOverError |= SplashAboveAll(); };
  OnLoginWindow([&](TLoginForm& form) {
    mainWindowBefore = MainWindowExists();
    // The splash stays above everything: it must be gone, or it covers the
    // window and its error box.
    splashBefore = SplashShown();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Logowanie do aplikacji Tarvek KT-512VM"));
    // The whole caption fits the title bar: bold, a little larger than the
    // window's text, beside the icon and the close box.
    QFont captionFont = form.font();
    // The title is assumed to be drawn bold at 13 px; 80 extra pixels leave room for the icon and
    // the close box.
    captionFont.setPixelSize(13);
    captionFont.setBold(true);
    EXPECT_GE(form.width(), QFontMetrics(captionFont).horizontalAdvance(form.windowTitle()) + 80);
    EXPECT_FALSE(Row(form, "paUser")->isVisible());
    EXPECT_FALSE(Row(form, "paNewPass")->isVisible());
    EXPECT_EQ(FocusName(), QStringLiteral("edPassword"));
    // An empty password is refused too: only "0" stands for none.
    Click(form, "bbOk");
    EXPECT_EQ(dialogs_->MessageTexts(), QStringList{kError});
    EXPECT_EQ(FocusName(), QStringLiteral("edPassword"));
    Type(QStringLiteral("abd"));
    Click(form, "bbOk");
    EXPECT_EQ(dialogs_->MessageTexts(), QStringList({kError, kError}));
    EXPECT_EQ(dialogs_->messages.back().caption, QStringLiteral("Błąd"));
    // A wrong password keeps the window open with the typed text intact and focus back on the
    // password field.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Password(), QStringLiteral("abd"));
    EXPECT_EQ(FocusName(), QStringLiteral("edPassword"));
    // "abd" becomes "abc" after Backspace and "c", the stored password, so start-up continues with
    // two errors counted.
    Press(Qt::Key_Backspace);
    Type(QStringLiteral("c"));
    Press(Qt::Key_Return);
  });
  ASSERT_TRUE(Start());
  EXPECT_FALSE(mainWindowBefore);
  EXPECT_FALSE(splashBefore);
  EXPECT_FALSE(splashOverError);
  EXPECT_TRUE(window_->isVisible());
  EXPECT_FALSE(SplashShown());
  EXPECT_EQ(dialogs_->messages.size(), 2u);
}

TEST_F(PasswordTest, CancelAtStartUpEndsWithoutAMainWindow) {
  Store("415806301");
  const std::function<void(TLoginForm&)> cancels[] = {
      [](TLoginForm& form) { Click(form, "bbCancel"); },
      [](TLoginForm&) { Press(Qt::Key_Escape); },
      [](TLoginForm& form) { form.close(); },  // the window's close box
  };
  // Each Start consumes one queued script, so every way of cancelling gets a fresh one.
  for (const auto& cancel : cancels) {
    OnLoginWindow([&cancel](TLoginForm& form) {
      // The right password is typed but never confirmed, so cancelling must still end start-up.
      Type(QStringLiteral("abc"));  // right, but not confirmed
      cancel(form);
    });
    EXPECT_FALSE(Start());
    EXPECT_FALSE(MainWindowExists());
    EXPECT_FALSE(SplashShown());
  }
  EXPECT_TRUE(dialogs_->messages.empty());
}

TEST_F(PasswordTest, DamagedStoredTextRefusesEveryPassword) {
  // Only the exact decimal text is taken as a signature: a leading zero, spaces around it, "00" or
  // a non-number make every password wrong.
  for (const char* stored : {"0415806301", " 415806301", "415806301 ", "00", "abc"}) {
    Store(stored);
    OnLoginWindow([](TLoginForm& form) {
      // The empty password and "0" are refused as well, giving three errors for each stored text.
      for (const char* password : {"abc", "", "0"}) {
        form.SetPassword(QString::fromLatin1(password));
        Click(form, "bbOk");
        EXPECT_TRUE(form.isVisible()) << password;
      }
      Click(form, "bbCancel");
    });
    EXPECT_FALSE(Start()) << stored;
    EXPECT_EQ(dialogs_->messages.size(), 3u) << stored;
    dialogs_->messages.clear();
  }
}

TEST_F(PasswordTest, ATextWithTheSameSignatureIsAccepted) {
  // Two different texts that happen to share a signature: only signatures
  // are compared.
  ASSERT_EQ(PasswordSignature("a49"), PasswordSignature("aa49"));
  Store(PasswordSignatureText("aa49"));
  OnLoginWindow([](TLoginForm&) {
    Type(QStringLiteral("a49"));
    // Enter on the keypad accepts the form just as Return does.
    Press(Qt::Key_Enter);
  });
  EXPECT_TRUE(Start());
}

// ---- changing the password -----------------------------------------------

TEST_F(PasswordTest, ChangingWithAWrongCurrentPasswordKeepsTheOldOne) {
  Store("415806301");
  OnLoginWindow([this](TLoginForm& form) {
    // The menu opens the form in the change mode, with its own caption and focus on the current
    // password.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Zmiana hasła"));
    EXPECT_EQ(FocusName(), QStringLiteral("edPassword"));
    Type(QStringLiteral("abd"));
    Press(Qt::Key_Tab);
    Type(QStringLiteral("nowe"));
    Press(Qt::Key_Tab);
    Type(QStringLiteral("nowe"));
    Click(form, "bbOk");
    EXPECT_EQ(dialogs_->MessageTexts(), QStringList{kError});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(FocusName(), QStringLiteral("edPassword"));
    EXPECT_EQ(form.Password(), QStringLiteral("abd"));
    EXPECT_EQ(form.NewPassword(), QStringLiteral("nowe"));
    Click(form, "bbCancel");
  });
  ChangeFromMenu();
  // A refused change leaves the old signature in the file.
  EXPECT_EQ(StoredOnDisk(), "415806301");
}

TEST_F(PasswordTest, MismatchedConfirmationEmptiesBothNewFields) {
  Store("415806301");
  OnLoginWindow([this](TLoginForm& form) {
    Type(QStringLiteral("abc"));
    Press(Qt::Key_Tab);
    Type(QStringLiteral("nowe"));
    Press(Qt::Key_Tab);
    Type(QStringLiteral("nowa"));
    Click(form, "bbOk");
    EXPECT_EQ(dialogs_->MessageTexts(), QStringList{kMismatch});
    EXPECT_EQ(dialogs_->messages.back().caption, QStringLiteral("Błąd"));
    EXPECT_TRUE(form.isVisible());
    // A mismatched confirmation empties both new fields and moves focus to the first of them, but
    // keeps the current password.
    EXPECT_EQ(Field(form, "edNewPass")->text(), QString());
    EXPECT_EQ(Field(form, "edCheckPass")->text(), QString());
    EXPECT_EQ(form.Password(), QStringLiteral("abc"));
    EXPECT_EQ(FocusName(), QStringLiteral("edNewPass"));
    Type(QStringLiteral("zażółć"));
    Press(Qt::Key_Tab);
    Type(QStringLiteral("zażółć"));
    Press(Qt::Key_Return);
  });
  ChangeFromMenu();
  // The signature stored for "zażółć", which the next start must then accept.
  EXPECT_EQ(StoredOnDisk(), "-1492910878");
  // The next start asks for the new password.
  OnLoginWindow([](TLoginForm&) {
    Type(QStringLiteral("zażółć"));
    Press(Qt::Key_Return);
  });
  // CheckApplicationPassword uses the queued login script; the empty queue proves it asked for the
  // new password.
  EXPECT_TRUE(CheckApplicationPassword());
  EXPECT_TRUE(dialogs_->dialogActions.empty());
}

TEST_F(PasswordTest, ChangingToEmptyWritesZeroAndTheNextStartDoesNotAsk) {
  Store("415806301");
  OnLoginWindow([](TLoginForm& form) {
    Type(QStringLiteral("abc"));
    Click(form, "bbOk");
  });
  ChangeFromMenu();
  // An empty new password is stored as "0", so the next check passes without showing a dialog.
  EXPECT_EQ(StoredOnDisk(), "0");
  EXPECT_TRUE(CheckApplicationPassword());
  EXPECT_TRUE(dialogs_->messages.empty());
}

TEST_F(PasswordTest, AFirstPasswordIsSetWithTheCurrentFieldLeftEmpty) {
  // With no password set, the current field must be left empty; "abc" is refused.
  OnLoginWindow([this](TLoginForm& form) {
    // With no password set, a typed current password is wrong.
    Type(QStringLiteral("abc"));
    Press(Qt::Key_Tab);
    Type(QStringLiteral("Hasło"));
    Press(Qt::Key_Tab);
    Type(QStringLiteral("Hasło"));
    Click(form, "bbOk");
    EXPECT_EQ(dialogs_->MessageTexts(), QStringList{kError});
    // After the error focus is back on the current field, so Ctrl+A and Delete empty it before OK
    // is pressed again.
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_Delete);
    Click(form, "bbOk");
  });
  ChangeFromMenu();
  EXPECT_EQ(StoredOnDisk(), "-151519979");
}

TEST_F(PasswordTest, ASettingsFileThatCannotBeWrittenKeepsThePasswordAndSaysWhy) {
  Store("415806301");
  // The window is opened while the settings file still exists, before it is replaced by a folder.
  OpenWindow();
  // A folder where the file should be: the replacement cannot be renamed in.
  QFile::remove(QString::fromStdString(Settings().path()));
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Settings().path())));
  OnLoginWindow([](TLoginForm& form) {
    Type(QStringLiteral("abc"));
    Click(form, "bbOk");
  });
  ChangeFromMenu();
  ASSERT_EQ(dialogs_->messages.size(), 1u);
  EXPECT_TRUE(dialogs_->messages[0].text.startsWith(QStringLiteral("Nie można zapisać pliku")))
      << dialogs_->messages[0].text.toStdString();
  // The failed write leaves the previous signature in the settings, and the message box explains
  // the failure.
  EXPECT_EQ(Settings().ReadString("Users", "Signature", ""), "415806301");
}

}  // namespace
}  // namespace tarvek::testing
