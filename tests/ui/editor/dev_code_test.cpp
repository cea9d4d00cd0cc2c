/*
 * Tests ReadAccessCode and its form by queueing a scripted action that the scripted dialogs run on
 * the open dialog in place of a user; the action's return value becomes the dialog's result. Each
 * action types keys into the form's code field and records what it sees, and the test then checks
 * the return value and the code ReadAccessCode filled in. Together the tests show a field that
 * starts as zeros of the requested length, is typed over one character at a time, upper-cases
 * letters, refuses characters outside the caller's set, and starts again at the first character
 * when entered by Tab.
 */
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "scripted_dialogs.h"
#include "ui/editor/dev_code_form.h"

namespace tarvek::testing {
namespace {

TEST(DevCodeFormTest, TypedKeyByKeyIntoZerosAndOkReturnsTheCode) {
  ScopedScriptedDialogs dialogs;
  QString seen;
  int caret = -1;
  // The lambda captures by reference so the test can check what it recorded after the dialog
  // closes.
  dialogs->dialogActions.push_back([&](QDialog& dialog) {
    auto* form = dynamic_cast<TDevCodeForm*>(&dialog);
    EXPECT_NE(form, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zmiana kodu dostępu"));
    QLineEdit* field = form->CodeField();
    seen = field->text();
    QTest::keyClick(field, 'a');
    QTest::keyClick(field, '1');
    // The caret is read after two keys, before Delete and Backspace, which must leave the text as
    // it is.
    caret = field->cursorPosition();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClick(field, Qt::Key_Backspace);
    return int(QDialog::Accepted);
  });
  QString code;
  EXPECT_TRUE(ReadAccessCode(QStringLiteral("Zmiana kodu dostępu"), code, 4, QString()));
  EXPECT_EQ(seen, QStringLiteral("0000"));
  EXPECT_EQ(caret, 2);
  // 'a' replaced the first zero as "A" and '1' the second; Delete and Backspace removed nothing,
  // giving "A100".
  EXPECT_EQ(code, QStringLiteral("A100"));
}

TEST(DevCodeFormTest, CancelGivesFalseAndTheAllowedSetIsTheCallers) {
  ScopedScriptedDialogs dialogs;
  dialogs->dialogActions.push_back([](QDialog& dialog) {
    QLineEdit* field = dynamic_cast<TDevCodeForm&>(dialog).CodeField();
    for (char c : {'x', '7', 'F'}) QTest::keyClick(field, c);
    return int(QDialog::Rejected);
  });
  QString code;
  // 'x' is outside the given set and is refused, so "7F" overtypes six zeros to make "7F0000". The
  // code is filled in even though Cancel makes the call return false.
  EXPECT_FALSE(ReadAccessCode(QStringLiteral("Kod"), code, 6, QStringLiteral("0123456789ABCDEF")));
  EXPECT_EQ(code, QStringLiteral("7F0000"));
}


TEST(DevCodeFormTest, EnteredByTabOrShiftTabTheFirstKeyReplacesTheFirstCharacter) {
  ScopedScriptedDialogs dialogs;
  QStringList seen;
  dialogs->dialogActions.push_back([&](QDialog& dialog) {
    QLineEdit* field = dynamic_cast<TDevCodeForm&>(dialog).CodeField();
    // The dialog is shown and made active so that the focus changes and key clicks below reach its
    // widgets.
    dialog.show();
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    auto* ok = dialog.findChild<QWidget*>(QStringLiteral("BitBtn2"));
    auto* cancel = dialog.findChild<QWidget*>(QStringLiteral("bbCancel"));
    EXPECT_NE(ok, nullptr);
    EXPECT_NE(cancel, nullptr);
    // Returning early avoids using a missing button.
    if (!ok || !cancel) return int(QDialog::Rejected);
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Backtab);
    EXPECT_TRUE(field->hasFocus());
    QTest::keyClick(field, '9');
    seen << field->text();
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Tab);  // round to the first field
    EXPECT_TRUE(field->hasFocus());
    QTest::keyClick(field, 'b');
    seen << field->text();
    return int(QDialog::Accepted);
  });
  QString code;
  EXPECT_TRUE(ReadAccessCode(QStringLiteral("Zmiana kodu dostępu"), code, 4, QString()));
  // After Tab brings the focus back, 'b' replaces the first character again, not the second, so
  // "9000" becomes "B000".
  EXPECT_EQ(seen, QStringList({QStringLiteral("9000"), QStringLiteral("B000")}));
  EXPECT_EQ(code, QStringLiteral("B000"));
}

}  // namespace
}  // namespace tarvek::testing
