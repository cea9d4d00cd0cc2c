#include <QCheckBox>
#include <QImage>
#include <QClipboard>
#include <QGuiApplication>
#include <QTextDocument>

#include "config/value_list.h"
#include "editor_fixture.h"
#include "help_text_table.h"
#include "ui/editor/help_texts.h"
#include "ui/editor/overtype.h"

namespace tarvek::testing {
namespace {

using FieldRulesTest = EditorTest;

struct Step {
  int key;       // Qt key
  char text;     // the typed character, 0 for none
  const char* expectText;
  int expectCaret;
};

// Types the steps into the field one key at a time, checking text and caret.
void TypeSteps(QLineEdit* field, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << "key " << s.key << " '" << (s.text ? s.text : ' ') << "'");
    if (s.text) {
      QTest::keyClick(field, s.text);
    } else {
      QTest::keyClick(field, static_cast<Qt::Key>(s.key));
    }
    EXPECT_EQ(field->text(), QString::fromLatin1(s.expectText));
    EXPECT_EQ(field->cursorPosition(), s.expectCaret);
  }
}

TEST_F(FieldRulesTest, PinIsOvertypedDigitByDigit) {
  Editor().SelectPage(PageId::Params);
  auto* pin = W<QLineEdit>(QStringLiteral("edPIN"));
  // Entering a blank PIN puts the caret on the first position, highlighted.
  ASSERT_EQ(pin->text(), QStringLiteral("    "));
  pin->setCursorPosition(3);
  pin->setFocus();
  EXPECT_EQ(pin->cursorPosition(), 0);
  EXPECT_EQ(pin->selectionStart(), 0);
  EXPECT_EQ(pin->selectedText(), QStringLiteral(" "));
  QTest::keyClicks(pin, QStringLiteral("98"));
  EXPECT_EQ(pin->text(), QStringLiteral("98  "));
  EXPECT_EQ(pin->cursorPosition(), 2);
  pin->setText(QStringLiteral("12 4"));
  pin->setCursorPosition(2);
  TypeSteps(pin, {
               {0, '5', "1254", 3},                    // fills the blank, moves on
               {0, '6', "1256", 0},                    // the last position wraps to the first
               {0, 'a', "1256", 0},                    // letters change nothing
               {Qt::Key_Backspace, 0, "1256", 0},      // nothing left of the first position
               {Qt::Key_End, 0, "1256", 4},
               {Qt::Key_Left, 0, "1256", 3},
               {Qt::Key_Left, 0, "1256", 2},
               {Qt::Key_Backspace, 0, "1256", 1},      // moves, deletes nothing
               {Qt::Key_Delete, 0, "1256", 1},         // no delete
               {Qt::Key_Insert, 0, "1256", 1},
               {0, ' ', "1256", 1},                    // a blank is not a digit
           });
  // One character from the caret on is highlighted.
  QTest::keyClick(pin, '7');
  EXPECT_EQ(pin->text(), QStringLiteral("1756"));
  EXPECT_EQ(pin->selectedText(), QStringLiteral("5"));
  // No paste, no cut.
  QGuiApplication::clipboard()->setText(QStringLiteral("9999"));
  QTest::keyClick(pin, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(pin, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(pin->text(), QStringLiteral("1756"));
}

TEST_F(FieldRulesTest, AnyKeyInThePinOrTheCipherKeyIsAnEdit) {
  Editor().SelectPage(PageId::Params);
  struct Case {
    const char* field;
    int key;
  };
  // Keys that leave the text as it was: moving back, a refused character.
  const Case cases[] = {{"edPIN", Qt::Key_Backspace}, {"edPIN", Qt::Key_X},
                        {"edCipherKey", Qt::Key_Backspace}, {"edCipherKey", Qt::Key_G}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.field << " " << c.key);
    auto* field = W<QLineEdit>(QString::fromLatin1(c.field));
    field->setFocus();
    field->setCursorPosition(2);
    Window().SetFinished(true);
    Window().State().ClearModified();
    const QString before = field->text();
    QTest::keyClick(field, static_cast<Qt::Key>(c.key));
    EXPECT_EQ(field->text(), before);
    EXPECT_TRUE(Window().IsModified());
    EXPECT_FALSE(Window().IsFinished());
  }
}

TEST_F(FieldRulesTest, AccessCodeTakesAnyPrintableInUpperCaseAndMarksNothing) {
  Editor().SelectPage(PageId::Params);
  auto* code = W<QLineEdit>(QStringLiteral("edKodDostepu"));
  ASSERT_EQ(code->text(), QStringLiteral("7C3A"));
  code->setFocus();
  code->setCursorPosition(0);
  TypeSteps(code, {{0, 'a', "AC3A", 1}, {0, '#', "A#3A", 2}, {0, 'z', "A#ZA", 3}, {0, '1', "A#Z1", 0},
             {Qt::Key_Backspace, 0, "A#Z1", 0}});
  // Delete arrives with the DEL character as its text on some platforms;
  // it is a control key here, not a character to write.
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F)));
  QApplication::sendEvent(code, &del);
  EXPECT_EQ(code->text(), QStringLiteral("A#Z1"));
  EXPECT_FALSE(Window().IsModified());
}

TEST_F(FieldRulesTest, CipherKeyTakesHexDigitsAndIsPaddedOnLeavingAndLoading) {
  Editor().SelectPage(PageId::Params);
  auto* key = W<QLineEdit>(QStringLiteral("edCipherKey"));
  key->setFocus();
  key->setCursorPosition(0);
  const QString before = key->text();
  QTest::keyClick(key, 'g');
  EXPECT_EQ(key->text(), before);
  QTest::keyClick(key, 'b');
  EXPECT_EQ(key->text(), QStringLiteral("B") + before.mid(1));
  EXPECT_EQ(key->cursorPosition(), 1);
  EXPECT_TRUE(Window().IsModified());
  key->setCursorPosition(31);
  QTest::keyClick(key, 'e');
  EXPECT_TRUE(key->text().endsWith(u'E'));
  EXPECT_EQ(key->cursorPosition(), 0);
  QTest::keyClick(key, Qt::Key_Backspace);
  EXPECT_EQ(key->text().size(), 32);

  // Shorter values: filled with leading zeros when left and when loaded.
  key->setText(QStringLiteral("ABC"));
  W(QStringLiteral("edKonto"))->setFocus();
  EXPECT_EQ(key->text(), QString(29, u'0') + QStringLiteral("ABC"));
  ValueList list;
  list.AddText("edCipherKey", "1F");
  ASSERT_TRUE(Window().LoadConfiguration(&list));
  EXPECT_EQ(key->text(), QString(30, u'0') + QStringLiteral("1F"));
  const QString full = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
  ValueList fullList;
  fullList.AddText("edCipherKey", full.toStdString());
  ASSERT_TRUE(Window().LoadConfiguration(&fullList));
  EXPECT_EQ(key->text(), full);
}

TEST_F(FieldRulesTest, PhoneNumberTakesPlusOnlyAtTheFirstPosition) {
  Editor().SelectPage(PageId::Params);
  auto* centre = W<QLineEdit>(QStringLiteral("edSMSCenter"));
  centre->clear();
  Type(centre, QStringLiteral("4+8a"));
  EXPECT_EQ(centre->text(), QStringLiteral("48"));
  centre->setCursorPosition(0);
  QTest::keyClick(centre, '+');
  EXPECT_EQ(centre->text(), QStringLiteral("+48"));
  QTest::keyClick(centre, '+');
  EXPECT_EQ(centre->text(), QStringLiteral("+48"));
  W<QPushButton>(QStringLiteral("Button3"))->click();
  EXPECT_EQ(centre->text(), QStringLiteral("+48602951111"));
}

TEST_F(FieldRulesTest, ReportCodeFieldsTakeReportTextAndShowTheirBeginningWhenLeft) {
  Editor().SelectPage(PageId::We);
  W<QCheckBox>(QStringLiteral("cbAlarmV"))->click();
  auto* code = W<QLineEdit>(QStringLiteral("edSBKodLong4"));
  ASSERT_TRUE(code->isEnabled());
  EXPECT_EQ(code->text(), QStringLiteral("E3"));  // the default report code
  code->clear();
  Type(code, QStringLiteral("aZ_9 [\\^`{|}~"));
  // A Polish letter, as a keyboard layout delivers it.
  QKeyEvent polish(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(QChar(0x105)));
  QApplication::sendEvent(code, &polish);
  QTest::keyClick(code, 'x');
  EXPECT_EQ(code->text(), QStringLiteral("aZ_9 x"));
  EXPECT_EQ(code->cursorPosition(), 6);
  W(QStringLiteral("cbPowrotV"))->setFocus();
  EXPECT_EQ(code->cursorPosition(), 0);
}

TEST_F(FieldRulesTest, LengthsLimitTypingButLoadedValuesStayWhole) {
  struct Case {
    const char* name;
    int length;
    char key;
  };
  const Case cases[] = {{"edWeOpis3", 19, 'x'},      {"edSBLongWeA3", 160, 'x'}, {"edNazwaAPN1", 100, 'x'},
                        {"edUzytkownikAPN2", 50, 'x'}, {"edHasloAPN1", 50, 'x'},  {"edSMSCenter", 19, '1'},
                        {"edNrTech", 19, '1'}};
  ValueList list;
  list.AddText("cmWeRR3", "4");
  list.AddText("cbAlarm3", "1");
  for (const Case& c : cases) list.AddText(c.name, std::string(c.length + 5, c.key));
  ASSERT_TRUE(Window().LoadConfiguration(&list));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* edit = W<QLineEdit>(QString::fromLatin1(c.name));
    EXPECT_EQ(edit->text().size(), c.length + 5);
    edit->clear();
    edit->setText(QString(c.length - 1, QChar::fromLatin1(c.key)));
    edit->end(false);
    QTest::keyClick(edit, c.key);
    QTest::keyClick(edit, c.key);
    EXPECT_EQ(edit->text().size(), c.length);
    // In the full field a selected character is typed over.
    const char other = c.key == 'x' ? 'y' : '2';
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(edit, other);
    EXPECT_EQ(edit->text().size(), c.length);
    EXPECT_EQ(edit->text().at(0), QChar::fromLatin1(other));
  }
}

TEST_F(FieldRulesTest, InputDescriptionMarksChangedOnLeavingNotWhileTyping) {
  Editor().SelectPage(PageId::We);
  auto* rr = W<QComboBox>("cmWeRR", 2);
  rr->setCurrentIndex(rr->findText(QStringLiteral("Tylko SMS")));
  Window().State().ClearModified();
  auto* opis = W<QLineEdit>("edWeOpis", 2);
  Type(opis, QStringLiteral("Drzwi"));
  EXPECT_FALSE(Window().IsModified());
  W("cmWeTyp", 2)->setFocus();
  EXPECT_TRUE(Window().IsModified());
}

TEST_F(FieldRulesTest, NumbersOutsideTheirRangeAreBroughtToTheNearestBoundOnLeaving) {
  ValueList calls({"cmWeRR1=1", "cbAlarm1=1"});  // line 1 in use, so its fields are open
  ASSERT_TRUE(Window().LoadConfiguration(&calls));
  struct Case {
    const char* field;
    PageId page;
    const char* typed;
    const char* shownWhileTyping;
    int left;  // the value once the field is left with Tab
  };
  const Case cases[] = {
      {"edIntGPRS", PageId::Params, "300", "300", 255},
      {"edIntGPRS", PageId::Params, "5", "5", 30},
      {"edIntGPRS", PageId::Params, "999x", "999", 255},  // letters are refused
      {"edIntGPRS", PageId::Params, "120", "120", 120},
      {"edUser1Port", PageId::Params, "70000", "70000", 65535},
      {"edUser1Port", PageId::Params, "80", "80", 1024},
      {"edWePob1", PageId::We, "150", "150", 100},
      {"edWePob1", PageId::We, "0", "0", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.field << " " << c.typed);
    Editor().SelectPage(c.page);
    auto* spin = W<QSpinBox>(QString::fromLatin1(c.field));
    ASSERT_TRUE(spin->isEnabled());
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QString::fromLatin1(c.typed));
    EXPECT_EQ(spin->text(), QString::fromLatin1(c.shownWhileTyping));  // typing is not judged
    QTest::keyClick(spin, Qt::Key_Tab);
    EXPECT_FALSE(spin->hasFocus());
    EXPECT_EQ(spin->value(), c.left);
    EXPECT_EQ(spin->text(), QString::number(c.left));
  }
}

// Each key goes to whatever has the focus then, as the keyboard does.
void TypeAtFocus(const QString& text) {
  for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// Clicks into the middle of an octet, as a user picks the field.
void ClickInto(QLineEdit* octet) {
  QTest::mouseClick(octet, Qt::LeftButton, {}, octet->rect().center());
  QApplication::processEvents();
}

TEST_F(FieldRulesTest, AddressesAreTypedAsInEveryAddressField) {
  Editor().SelectPage(PageId::Params);
  auto* remote = W<IpAddressEdit>(QStringLiteral("edRemoteIP1"));
  ASSERT_EQ(remote->Text(), QStringLiteral("0.0.0.0"));
  // "0" is replaced by the first digit; "." and a full octet move on, and a
  // "." right after a full octet is not taken twice.
  ClickInto(remote->Octet(0));
  TypeAtFocus(QStringLiteral("192.168.1.10"));
  EXPECT_EQ(remote->Text(), QStringLiteral("192.168.1.10"));
  ValueList saved;
  ASSERT_TRUE(Window().StoreConfiguration(saved));
  EXPECT_EQ(saved.ReadText("edRemoteIP1"), "3232235786");

  // The allowed address of remote access ("Adres 1").
  W<RadioGroup>(QStringLiteral("rbAccessSrv"))->Button(2)->click();
  auto* user = W<IpAddressEdit>(QStringLiteral("edUser1IP"));
  ASSERT_TRUE(user->isEnabled());
  ClickInto(user->Octet(0));
  TypeAtFocus(QStringLiteral("10.1.1.1"));
  EXPECT_EQ(user->Text(), QStringLiteral("10.1.1.1"));

  // Above 255 is refused; leading zeros go when the octet is left.
  QLineEdit* second = user->Octet(1);
  second->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(second, QStringLiteral("999"));
  EXPECT_EQ(second->text(), QStringLiteral("99"));
  second->selectAll();
  QTest::keyClicks(second, QStringLiteral("007"));
  QTest::keyClick(second, Qt::Key_Tab);
  EXPECT_EQ(second->text(), QStringLiteral("7"));
  EXPECT_EQ(user->Text(), QStringLiteral("10.7.1.1"));

  // Backspace at the start of an octet goes back to the one before.
  QLineEdit* third = user->Octet(2);
  third->setFocus(Qt::OtherFocusReason);
  third->setCursorPosition(0);
  QTest::keyClick(third, Qt::Key_Backspace);
  EXPECT_TRUE(second->hasFocus());

  // A whole dotted address pasted fills all four octets.
  QGuiApplication::clipboard()->setText(QStringLiteral("172.16.0.5"));
  QTest::keyClick(second, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(user->Text(), QStringLiteral("172.16.0.5"));
  ASSERT_TRUE(Window().StoreConfiguration(saved));
  EXPECT_EQ(saved.ReadText("edUser1IP"), std::to_string((172u << 24) | (16u << 16) | 5u));
}

TEST_F(FieldRulesTest, AClickIntoAFilledOctetReplacesItAndASecondClickPlacesTheCaret) {
  Editor().SelectPage(PageId::Params);
  auto* remote = W<IpAddressEdit>(QStringLiteral("edRemoteIP1"));
  remote->SetText(QStringLiteral("192.168.1.10"));
  // In from another field with the mouse, then the new address typed.
  W<QLineEdit>(QStringLiteral("edKonto"))->setFocus(Qt::TabFocusReason);
  ClickInto(remote->Octet(0));
  ASSERT_TRUE(remote->Octet(0)->hasFocus());
  TypeAtFocus(QStringLiteral("10.20.30.40"));
  EXPECT_EQ(remote->Text(), QStringLiteral("10.20.30.40"));

  // A click into the octet that has the focus puts the caret there, so a
  // single digit can be changed; so do the arrow keys.
  QLineEdit* third = remote->Octet(2);
  ClickInto(third);
  ASSERT_TRUE(third->hasFocus());
  EXPECT_TRUE(third->hasSelectedText());
  QTest::mouseClick(third, Qt::LeftButton, {}, third->rect().center());
  EXPECT_FALSE(third->hasSelectedText());
  third->setCursorPosition(2);
  QTest::keyClick(third, Qt::Key_Backspace);
  TypeAtFocus(QStringLiteral("5"));
  EXPECT_EQ(remote->Text(), QStringLiteral("10.20.35.40"));
  QTest::keyClick(third, Qt::Key_Home);
  TypeAtFocus(QStringLiteral("1"));
  EXPECT_EQ(remote->Text(), QStringLiteral("10.20.135.40"));
}

TEST_F(FieldRulesTest, TheFirstKeyInAnOvertypeFieldReplacesItsFirstCharacterWhateverTheEntry) {
  Editor().SelectPage(PageId::Params);
  auto* code = W<QLineEdit>(QStringLiteral("edKodDostepu"));
  auto* key = W<QLineEdit>(QStringLiteral("edCipherKey"));
  const QString factoryKey = key->text();
  ASSERT_EQ(code->text(), QStringLiteral("7C3A"));
  // In by Tab from the field before it.
  code->setFocus();
  QTest::keyClick(code, Qt::Key_Backtab);
  ASSERT_FALSE(code->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(code->hasFocus());
  QTest::keyClick(code, Qt::Key_B);
  EXPECT_EQ(code->text(), QStringLiteral("BC3A"));
  EXPECT_EQ(code->cursorPosition(), 1);
  // In by Shift+Tab from the field after it.
  QTest::keyClick(code, Qt::Key_Tab);
  ASSERT_FALSE(code->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  ASSERT_TRUE(code->hasFocus());
  QTest::keyClicks(code, QStringLiteral("12"));
  EXPECT_EQ(code->text(), QStringLiteral("123A"));
  // A click after the last character: the key lands on the first one.
  W(QStringLiteral("edKonto"))->setFocus();
  QTest::mouseClick(code, Qt::LeftButton, {}, QPoint(code->width() - 3, code->height() / 2));
  ASSERT_TRUE(code->hasFocus());
  QTest::keyClick(code, Qt::Key_9);
  EXPECT_EQ(code->text(), QStringLiteral("923A"));

  // The cipher key, reached by Tab.
  key->setFocus();
  QTest::keyClick(key, Qt::Key_Backtab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(key->hasFocus());
  QTest::keyClick(key, Qt::Key_F);
  EXPECT_EQ(key->text(), QStringLiteral("F") + factoryKey.mid(1));
}

// The share of a widget's pixels, as drawn, that are plainly green.
double GreenShare(QWidget* widget) {
  const QImage image = widget->grab().toImage();
  int green = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.green() > 200 && c.red() < 90 && c.blue() < 90) ++green;
    }
  }
  return image.isNull() ? 0.0 : double(green) / (image.width() * image.height());
}

TEST_F(FieldRulesTest, FocusedCheckBoxIsGreen) {
  Editor().SelectPage(PageId::We);
  auto* box = W<QCheckBox>(QStringLiteral("cbBrak230"));
  box->setFocus();
  EXPECT_EQ(box->palette().color(QPalette::Window), QColor(Qt::green));
  W(QStringLiteral("cbPowrot230"))->setFocus();
  EXPECT_NE(box->palette().color(QPalette::Window), QColor(Qt::green));
}

TEST_F(FieldRulesTest, EveryListedCheckBoxIsPaintedGreenWhileItHasTheFocus) {
  QStringList names = {QStringLiteral("cbUseCipher1"), QStringLiteral("cbUseCipher2"), QStringLiteral("cbAlarmV"),
                       QStringLiteral("cbPowrotV"),    QStringLiteral("cbBrak230"),    QStringLiteral("cbPowrot230")};
  for (int n = 1; n <= 8; ++n) names << QStringLiteral("cbAlarm%1").arg(n) << QStringLiteral("cbPowrot%1").arg(n);
  W<QCheckBox>(QStringLiteral("cbUzyjAPN2"))->setChecked(true);  // the second APN's row shows
  // Every input line reacts, so that its report boxes take input.
  for (int n = 1; n <= 8; ++n) {
    auto* reaction = W<QComboBox>(QStringLiteral("cmWeRR%1").arg(n));
    reaction->setCurrentIndex(reaction->count() - 1);
  }
  int painted = 0;
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    auto* box = W<QCheckBox>(name);
    Editor().SelectPage(name.startsWith(QStringLiteral("cbUseCipher")) ? PageId::Params : PageId::We);
    QApplication::processEvents();
    if (!box->isVisible() || !box->isEnabled()) continue;  // not offered in this mode
    // Reached from the keyboard: Tab from the field before it.
    box->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(box->hasFocus());
    EXPECT_GT(GreenShare(box), 0.2);
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_FALSE(box->hasFocus());
    EXPECT_LT(GreenShare(box), 0.01);
    ++painted;
  }
  EXPECT_EQ(painted, names.size());
}

QString Plain(const QString& toolTip) {
  QTextDocument doc;
  doc.setHtml(toolTip);
  return doc.toPlainText();
}

TEST_F(FieldRulesTest, EveryControlShowsItsHelpTextWordForWord) {
  int controls = 0;
  for (const HelpRow& row : kHelpRows) {
    for (const char* name : row.controls) {
      SCOPED_TRACE(name);
      QWidget* w = W(QString::fromLatin1(name));
      ASSERT_NE(w, nullptr);
      if (row.text == nullptr) {
        EXPECT_GT(Plain(w->toolTip()).size(), 40);
        continue;
      }
      const QString text = QString::fromUtf8(row.text);
      EXPECT_EQ(HelpText(QString::fromLatin1(name)), text);
      EXPECT_EQ(w->toolTip(), ToolTipOf(text));
      ++controls;
    }
  }
  EXPECT_GT(controls, 0);
  // Line breaks are line breaks in the tooltip.
  EXPECT_EQ(Plain(W(QStringLiteral("rgTrybKom"))->toolTip()).count(u'\n'), 2);
}

TEST_F(FieldRulesTest, TheModeHelpTextsFollowTheMode) {
  for (bool gprs : {true, false}) {
    ChooseMode(gprs);
    for (const ModeHelpRow& row : kModeHelpRows) {
      for (const char* name : row.controls) {
        SCOPED_TRACE(::testing::Message() << name << (gprs ? " GPRS" : " CLIP/SMS"));
        const QString text = QString::fromUtf8(gprs ? row.gprs : row.clipSms);
        EXPECT_EQ(ModeHelpText(QString::fromLatin1(name), gprs), text);
        EXPECT_EQ(W(QString::fromLatin1(name))->toolTip(), ToolTipOf(text));
      }
    }
  }
}


TEST_F(FieldRulesTest, DisabledControlsLookDisabledAndButtonTextsHaveRoom) {
  Editor().SelectPage(PageId::Params);
  // The allowed addresses are off while remote access checks the code only.
  auto* address = W<IpAddressEdit>(QStringLiteral("edUser1IP"));
  ASSERT_FALSE(address->isEnabled());
  const QPalette& pal = address->Octet(0)->palette();
  EXPECT_NE(pal.color(QPalette::Disabled, QPalette::Base), pal.color(QPalette::Active, QPalette::Base));
  EXPECT_NE(pal.color(QPalette::Disabled, QPalette::Base), pal.color(QPalette::Active, QPalette::Window));
  EXPECT_NE(pal.color(QPalette::Disabled, QPalette::Text), pal.color(QPalette::Active, QPalette::Text));
  // A phone button that cannot be used shows a faded picture.
  Editor().SelectPage(PageId::We);
  auto* phone = W<QToolButton>("bbAlarm", 1);
  ASSERT_FALSE(phone->isEnabled());
  const QIcon icon = phone->icon();
  EXPECT_NE(icon.pixmap(21, QIcon::Disabled).toImage(), icon.pixmap(21, QIcon::Normal).toImage());
  EXPECT_LT(qAlpha(icon.pixmap(21, QIcon::Disabled).toImage().pixel(10, 10)),
            qAlpha(icon.pixmap(21, QIcon::Normal).toImage().pixel(10, 10)));
  // The SMS centre presets keep a margin around their texts.
  for (const char* name : {"Button2", "Button3", "Button5"}) {
    auto* button = W<QPushButton>(QString::fromLatin1(name));
    EXPECT_GE(button->width() - button->fontMetrics().horizontalAdvance(button->text()), 16) << name;
  }
}

}  // namespace
}  // namespace tarvek::testing
