/*
 * Drives the editor's inputs page through its widgets and checks how they depend on each other. A
 * line's reaction decides which of its fields, tick boxes, codes and phone buttons can be used.
 * The working mode decides which reactions exist. Spin boxes push lower bounds onto one another.
 * Loading a file ticks reports that carry numbers or codes. Every test starts on the inputs page
 * through SetUp, and Load replaces the configuration and returns to that page. The last test runs
 * the page check on single faults and expects one message with the focus on the faulty control.
 */
#include <QGroupBox>
#include <QLabel>

#include "config/value_list.h"
#include "editor_fixture.h"
#include "ui/editor/station_slots.h"

namespace tarvek::testing {
namespace {

// Fixture for the inputs page. It adds two helpers: one picks a line's reaction by its wording,
// and one loads a value list.
class InputsPageTest : public EditorTest {
 public:
  void SetUp() override {
    EditorTest::SetUp();
    // Each test begins on the inputs page (PageId::We), so the widgets it touches belong to the
    // page that is shown.
    Editor().SelectPage(PageId::We);
  }

  void React(int n, const char* reaction) {
    // The reaction is chosen by its visible wording rather than by index, because the list's
    // content depends on the mode. In CLIP/SMS mode it holds five entries.
    auto* rr = W<QComboBox>("cmWeRR", n);
    const int index = rr->findText(QString::fromUtf8(reaction));
    // A fatal assertion in this helper only returns from React. The test is marked failed but goes
    // on with the line's previous reaction, so the reaction text is streamed to show which wording
    // was missing.
    ASSERT_GE(index, 0) << reaction;
    rr->setCurrentIndex(index);
  }

  // Loads the list over the factory values, as opening a file does.
  void Load(std::initializer_list<std::pair<std::string, std::string>> lines) {
    ValueList list;
    // Every pair is stored as text, even numeric ones such as "9" for a reaction index, so the
    // load converts values exactly as it does for a file.
    for (const auto& [name, value] : lines) list.AddText(name, value);
    ASSERT_TRUE(Window().LoadConfiguration(&list));
    // Selects the inputs page again, whatever page the load leaves selected, so later lookups see
    // this page's state.
    Editor().SelectPage(PageId::We);
  }
};

TEST_F(InputsPageTest, EachReactionDecidesWhatTheLineOffers) {
  struct Case {
    const char* reaction;
    bool available;   // the tick boxes can be used
    bool code;        // ticked: the code field is enabled (and gets its default)
    bool phones;      // ticked: the phone button is enabled
  };
  // The cases run in order on the same line. Each one relies on the one before leaving both the
  // alarm and the return box unticked (see the clicks at the end of the loop).
  const Case cases[] = {
      {"Brak", false, false, false},         {"Tylko GPRS", true, true, false},
      {"Tylko CLIP", true, false, true},     {"Tylko SMS", true, true, true},
      {"GPRS/CLIP", true, true, true},       {"GPRS+CLIP+SMS", true, true, true},
      {"Tylko CLIP/SMS", true, true, true},  {"GPRS/SMS", true, true, true},
  };
  const int n = 4;
  auto* box = W<QCheckBox>("cbAlarm", n);
  auto* code = W<QLineEdit>("edSBLongWeA", n);
  auto* button = W<QToolButton>("bbAlarm", n);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reaction);
    React(n, c.reaction);
    EXPECT_EQ(box->isEnabled(), c.available);
    // The description, type, trigger time and trigger count fields follow the same availability as
    // the tick box.
    EXPECT_EQ(W("edWeOpis", n)->isEnabled(), c.available);
    EXPECT_EQ(W("cmWeTyp", n)->isEnabled(), c.available);
    EXPECT_EQ(W("edWePob", n)->isEnabled(), c.available);
    EXPECT_EQ(W("edWeWyz", n)->isEnabled(), c.available);
    // Off: nothing but the box.
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(code->isEnabled());
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_FALSE(button->isEnabled());
    // For "Brak" the tick box is disabled, so clicking it would test nothing more.
    if (!c.available) continue;
    box->click();  // on
    EXPECT_EQ(code->isEnabled(), c.code);
    // Ticking fills the code field with its default only when the reaction uses a code. "Tylko
    // CLIP" leaves the field empty.
    EXPECT_EQ(code->text(), c.code ? QStringLiteral("14") : QString());
    EXPECT_EQ(button->isEnabled(), c.phones);
    // The return works the same way with its own default.
    W<QCheckBox>("cbPowrot", n)->click();
    EXPECT_EQ(W<QLineEdit>("edSBLongWeP", n)->text(), c.code ? QStringLiteral("54") : QString());
    EXPECT_EQ(W("bbPowrot", n)->isEnabled(), c.phones);
    box->click();  // off again: the code is dropped
    W<QCheckBox>("cbPowrot", n)->click();
    // Both boxes are unticked again, which also returns the line to the "off" state that the next
    // case expects at its start.
    EXPECT_TRUE(code->text().isEmpty());
  }
}

TEST_F(InputsPageTest, ModeSwitchDropsReactionsTheModeLacksWithTheirNumbers) {
  Load({{"cmWeRR1", "9"}, {"cbAlarm1", "1"}, {"edSBLongWeA1", "11"},
        {"cmWeRR2", "4"}, {"cbAlarm2", "1"}, {"edSBLongWeA2", "12"},
        {"cmSBOpis1", "64"}, {"edStacja1", "+48111"}, {"edSBNazwa1", "Jan"},
        {"cmSBOpis2", "65"}, {"edStacja2", "+48222"}, {"edSBNazwa2", "Ewa"}});
  // Reaction index 9 shows as "GPRS+CLIP" and index 4 as "Tylko SMS" in the GPRS-mode list.
  EXPECT_EQ(W<QComboBox>("cmWeRR", 1)->currentText(), QStringLiteral("GPRS+CLIP"));
  EXPECT_EQ(W<QLineEdit>("edSBNumA", 1)->text(), QStringLiteral("+48111"));
  EXPECT_EQ(W<QComboBox>("cmWeRR", 2)->currentText(), QStringLiteral("Tylko SMS"));
  ChooseMode(false);
  // Index -1 means no reaction is selected at all. The line then offers no tick boxes.
  EXPECT_EQ(W<QComboBox>("cmWeRR", 1)->currentIndex(), -1);
  EXPECT_FALSE(W("cbAlarm", 1)->isEnabled());
  EXPECT_TRUE(W<QLineEdit>("edSBNumA", 1)->text().isEmpty());
  EXPECT_TRUE(W<QLineEdit>("edSBLongWeA", 1)->text().isEmpty());
  EXPECT_EQ(Editor().Stations().Slot(1).reportId, 0);
  // The surviving reaction is shown under its CLIP/SMS-mode wording "SMS". Its slot keeps 0x41,
  // the 65 loaded above.
  EXPECT_EQ(W<QComboBox>("cmWeRR", 2)->currentText(), QStringLiteral("SMS"));
  EXPECT_EQ(W<QLineEdit>("edSBNumA", 2)->text(), QStringLiteral("+48222"));
  EXPECT_EQ(Editor().Stations().Slot(2).reportId, 0x41);
  // The CLIP/SMS list offers its five reactions only.
  EXPECT_EQ(W<QComboBox>("cmWeRR", 3)->count(), 5);
  EXPECT_FALSE(W(QStringLiteral("cmRodzPowGPRS"))->isVisible());
  EXPECT_FALSE(W(QStringLiteral("gbTestGPRS"))->isVisible());
  // The hidden GPRS test list is reset to its first entry rather than left at its old choice.
  EXPECT_EQ(W<QComboBox>(QStringLiteral("cmRodzPowGPRS"))->currentIndex(), 0);
}

TEST_F(InputsPageTest, NoProtectionsSetsBoundsAndClearingBringsFactoryValuesBack) {
  React(1, "Tylko SMS");
  auto* box = W<QCheckBox>(QStringLiteral("cbBezZabezp"));
  box->click();
  EXPECT_EQ(W<QSpinBox>(QStringLiteral("edResetIlWyzw"))->value(), 1);
  EXPECT_EQ(W<QSpinBox>(QStringLiteral("edCzestSMS"))->value(), 0);
  EXPECT_EQ(W<QSpinBox>(QStringLiteral("edHBIlPow"))->value(), 10);
  EXPECT_EQ(W<QSpinBox>(QStringLiteral("edMaxSMS"))->value(), 255);
  for (const char* name : {"edResetIlWyzw", "edCzestSMS", "edHBIlPow", "edMaxSMS"}) {
    EXPECT_FALSE(W(QString::fromLatin1(name))->isEnabled()) << name;
  }
  // The zero count applies to every line, including lines without a reaction.
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(W<QSpinBox>("edWeWyz", n)->value(), 0) << n;
    EXPECT_FALSE(W("edWeWyz", n)->isEnabled()) << n;
  }
  box->click();
  EXPECT_EQ(W<QSpinBox>(QStringLiteral("edCzestSMS"))->value(), 1);
  EXPECT_EQ(W<QSpinBox>(QStringLiteral("edHBIlPow"))->value(), 3);
  EXPECT_EQ(W<QSpinBox>(QStringLiteral("edMaxSMS"))->value(), 20);
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(W<QSpinBox>("edWeWyz", n)->value(), 10) << n;
  EXPECT_TRUE(W("edWeWyz", 1)->isEnabled());
  EXPECT_FALSE(W("edWeWyz", 2)->isEnabled());  // no reaction on line 2
  EXPECT_TRUE(W("edMaxSMS")->isEnabled());
}

TEST_F(InputsPageTest, LowerBoundsMoveWithTheFieldsTheyDependOn) {
  auto* maxSms = W<QSpinBox>(QStringLiteral("edMaxSMS"));
  W<QSpinBox>("edWeWyz", 3)->setValue(40);
  EXPECT_EQ(maxSms->minimum(), 40);
  EXPECT_EQ(maxSms->value(), 40);
  W<QSpinBox>("edWeWyz", 3)->setValue(0);
  EXPECT_EQ(maxSms->minimum(), 10);

  struct Pair {
    const char* hours;
    const char* minutes;
  };
  // Both test intervals, CLIP/SMS and GPRS, follow the same rule. With 2 hours, 0 minutes is
  // allowed. With 0 hours the minutes minimum becomes 1 and the value moves to 1, so the interval
  // never reaches zero.
  for (const Pair& p : {Pair{"edHBGodz", "edHBMin"}, Pair{"edHBGodzGPRS", "edHBMinGPRS"}}) {
    SCOPED_TRACE(p.hours);
    auto* hours = W<QSpinBox>(QString::fromLatin1(p.hours));
    auto* minutes = W<QSpinBox>(QString::fromLatin1(p.minutes));
    hours->setValue(2);
    minutes->setValue(0);
    EXPECT_EQ(minutes->value(), 0);
    hours->setValue(0);
    EXPECT_EQ(minutes->minimum(), 1);
    EXPECT_EQ(minutes->value(), 1);
  }
}

// Raises the bounds first: a trigger count of 200 lifts edMaxSMS's minimum to 200, and 0 hours
// lifts the minutes minimum to 1. Loading must not clamp stored values against those old bounds.
TEST_F(InputsPageTest, StoredValuesLoadWithoutTheBoundsOfThePreviousConfiguration) {
  W<QSpinBox>("edWeWyz", 1)->setValue(200);
  W<QSpinBox>(QStringLiteral("edHBGodz"))->setValue(0);
  Load({{"edMaxSMS", "5"}, {"edWeWyz1", "3"}, {"edWeWyz2", "3"}, {"edWeWyz3", "3"}, {"edWeWyz4", "3"},
        {"edWeWyz5", "3"}, {"edWeWyz6", "3"}, {"edWeWyz7", "3"}, {"edWeWyz8", "3"}});
  // The stored 5 is kept although the previous minimum was 200. The minimum is recomputed from the
  // loaded counts, all 3.
  EXPECT_EQ(W<QSpinBox>(QStringLiteral("edMaxSMS"))->value(), 5);
  EXPECT_EQ(W<QSpinBox>(QStringLiteral("edMaxSMS"))->minimum(), 3);
  Load({{"edHBGodz", "4"}, {"edHBMin", "0"}});
  // With 4 hours loaded, 0 minutes is a valid interval, so the minutes minimum drops back to 0.
  EXPECT_EQ(W<QSpinBox>(QStringLiteral("edHBMin"))->value(), 0);
  EXPECT_EQ(W<QSpinBox>(QStringLiteral("edHBMin"))->minimum(), 0);
}

TEST_F(InputsPageTest, AfterLoadingAReportWithNumbersOrACodeIsTicked) {
  Load({{"cmWeRR1", "4"}, {"cbAlarm1", "0"}, {"edSBLongWeA1", ""}, {"cbPowrot1", "0"},
        {"edSBLongWeP1", "51"}, {"cbAlarmV", "0"}, {"edSBKodLong4", "E3"},
        {"cmSBOpis1", "64"}, {"edStacja1", "+48111"}, {"edSBNazwa1", ""}});
  EXPECT_TRUE(W<QCheckBox>("cbAlarm", 1)->isChecked());
  EXPECT_EQ(W<QLineEdit>("edSBLongWeA", 1)->text(), QStringLiteral("11"));  // the default fills in
  EXPECT_TRUE(W<QCheckBox>("cbPowrot", 1)->isChecked());
  EXPECT_TRUE(W("bbPowrot", 1)->isEnabled());
  EXPECT_TRUE(W<QCheckBox>(QStringLiteral("cbAlarmV"))->isChecked());
  EXPECT_TRUE(W(QStringLiteral("bbAlarmV"))->isEnabled());
  // Ticking during the load does not count as a user change.
  EXPECT_FALSE(Window().IsModified());
}

TEST_F(InputsPageTest, BistableOutputsHideTheirTime) {
  // Each of the four outputs hides its time field for kind index 1 and shows it again for index 0.
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    auto* kind = W<QComboBox>("cmWyMonoBi", n);
    kind->setCurrentIndex(1);
    EXPECT_FALSE(W("edWyCzas", n)->isVisible());
    kind->setCurrentIndex(0);
    EXPECT_TRUE(W("edWyCzas", n)->isVisible());
  }
}

// Sets the test reaction lists and the ring answer to each combination and checks which test
// controls become usable. For example, a ring answer alone (kind 0, GPRS kind 0) enables the
// phones and CLIP length but no interval or code.
TEST_F(InputsPageTest, TestGroupFollowsItsListsAndTheRingAnswer) {
  struct Case {
    int kind;       // cmRodzPow index: brak, CLIP, CLIP+SMS, CLIP/SMS, SMS
    int gprsKind;   // cmRodzPowGPRS index
    bool ring;
    bool phones;    // bbTest and gbTest
    bool interval;  // edHBGodz and edHBMin
    bool code;      // edSBKod8
    bool clipLength;
    bool gprsInterval;
  };
  // The cases run in sequence on one editor, so each starts from the previous case's lists and
  // ring state.
  const Case cases[] = {
      {0, 0, false, false, false, false, false, false},
      {0, 0, true, true, false, false, true, false},
      {0, 1, true, true, false, false, false, true},
      {1, 0, false, true, true, false, true, false},
      {2, 0, false, true, true, true, true, false},
      {3, 2, false, true, true, true, true, true},
      {4, 0, false, true, true, true, false, false},
      {0, -1, false, false, false, false, false, true},  // no choice is not "NIE"
  };
  auto* ring = W<QCheckBox>(QStringLiteral("cbTestOnRing"));
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << "/" << c.gprsKind << "/" << c.ring);
    W<QComboBox>(QStringLiteral("cmRodzPow"))->setCurrentIndex(c.kind);
    W<QComboBox>(QStringLiteral("cmRodzPowGPRS"))->setCurrentIndex(c.gprsKind);
    // click() toggles, so it is only called when the box differs from the wanted state.
    if (ring->isChecked() != c.ring) ring->click();
    EXPECT_EQ(W(QStringLiteral("bbTest"))->isEnabled(), c.phones);
    EXPECT_EQ(W(QStringLiteral("gbTest"))->isEnabled(), c.phones);
    EXPECT_EQ(W(QStringLiteral("edHBGodz"))->isEnabled(), c.interval);
    EXPECT_EQ(W(QStringLiteral("edHBMin"))->isEnabled(), c.interval);
    EXPECT_EQ(W(QStringLiteral("edSBKod8"))->isEnabled(), c.code);
    // An enabled test code takes the default "FF". A disabled one is emptied.
    EXPECT_EQ(W<QLineEdit>(QStringLiteral("edSBKod8"))->text(), c.code ? QStringLiteral("FF") : QString());
    EXPECT_EQ(W(QStringLiteral("cmDlugoscCLIP"))->isEnabled(), c.clipLength);
    EXPECT_EQ(W(QStringLiteral("edHBGodzGPRS"))->isEnabled(), c.gprsInterval);
  }
  // A line whose reaction calls offers the CLIP length even without a test.
  W<QComboBox>(QStringLiteral("cmRodzPow"))->setCurrentIndex(0);
  // The last case left the ring answer off, so only the line reaction can enable the CLIP length
  // here.
  ASSERT_FALSE(ring->isChecked());
  EXPECT_FALSE(W(QStringLiteral("cmDlugoscCLIP"))->isEnabled());
  React(6, "GPRS/CLIP");
  EXPECT_TRUE(W(QStringLiteral("cmDlugoscCLIP"))->isEnabled());
}

// A test with kind 1 shows station slot 5's number (report id 128). Choosing kind 0 (no test)
// empties the number field and frees the slot by setting its report id to 0.
TEST_F(InputsPageTest, TheTestLosesItsNumbersWhenNothingSendsIt) {
  Load({{"cmRodzPow", "1"}, {"cmSBOpis5", "128"}, {"edStacja5", "+48555"}, {"edSBNazwa5", "T"}});
  EXPECT_EQ(W<QLineEdit>(QStringLiteral("edSBNumTest"))->text(), QStringLiteral("+48555"));
  W<QComboBox>(QStringLiteral("cmRodzPow"))->setCurrentIndex(0);
  EXPECT_TRUE(W<QLineEdit>(QStringLiteral("edSBNumTest"))->text().isEmpty());
  EXPECT_EQ(Editor().Stations().Slot(5).reportId, 0);
}

// Each case spoils one thing on a fresh inputs page and runs the page check. A fault yields false,
// exactly one message, and the focus on the faulty control. A passing case yields true and no
// message.
TEST_F(InputsPageTest, PageCheckReportsTheFirstFaultWithTheFocusOnItsControl) {
  const QString code = QStringLiteral("Puste pole kodu!");
  const QString phones = QStringLiteral("Brak przypisanych numerów telefonów!");
  const QString lineSetup =
      QStringLiteral("Brak określenia konfiguracji wyzwolenia i/lub powrotu dla aktywnego wejścia.");
  struct Case {
    const char* what;
    std::function<void(InputsPageTest&)> setup;
    const char* focus;
    QString message;
  };
  // The returned setter captures name and index by value, so it stays usable after combo returns.
  auto combo = [](const char* name, int index) {
    return [=](InputsPageTest& t) { t.W<QComboBox>(QString::fromLatin1(name))->setCurrentIndex(index); };
  };
  const Case cases[] = {
      {"test code empty",
       [&](InputsPageTest& t) {
         combo("cmRodzPow", 4)(t);
         t.W<QLineEdit>(QStringLiteral("edSBKod8"))->clear();
       },
       "edSBKod8", code},
      {"test without numbers", combo("cmRodzPow", 1), "bbTest", phones},
      {"power report code empty",
       [](InputsPageTest& t) {
         t.W<QCheckBox>(QStringLiteral("cbPowrot230"))->click();
         // A code of only a blank counts as empty.
         t.W<QLineEdit>(QStringLiteral("edSBPowrot230"))->setText(QStringLiteral(" "));
       },
       "edSBPowrot230", code},
      {"power report without numbers in CLIP/SMS mode",
       [](InputsPageTest& t) {
         // Without station numbers a power report is refused in CLIP/SMS mode. The next case shows
         // the same report passing in GPRS mode.
         t.ChooseMode(false);
         t.W<QCheckBox>(QStringLiteral("cbBrak230"))->click();
       },
       "bbBrak230", phones},
      {"power report without numbers in GPRS mode passes",
       [](InputsPageTest& t) { t.W<QCheckBox>(QStringLiteral("cbBrak230"))->click(); }, nullptr, {}},
      {"reaction without alarm or return", [](InputsPageTest& t) { t.React(7, "GPRS/SMS"); }, "cmWeRR7",
       lineSetup},
      {"alarm code empty",
       [](InputsPageTest& t) {
         t.React(2, "Tylko GPRS");
         t.W<QCheckBox>("cbAlarm", 2)->click();
         t.W<QLineEdit>("edSBLongWeA", 2)->clear();
       },
       "edSBLongWeA2", code},
      {"alarm without numbers",
       [](InputsPageTest& t) {
         t.React(3, "Tylko CLIP");
         t.W<QCheckBox>("cbAlarm", 3)->click();
       },
       "bbAlarm3", phones},
      {"return without numbers",
       [](InputsPageTest& t) {
         t.React(8, "Tylko SMS");
         t.W<QCheckBox>("cbPowrot", 8)->click();
       },
       "bbPowrot8", phones},
      {"two faults: the earlier step wins",
       [&](InputsPageTest& t) {
         t.React(1, "Tylko SMS");
         combo("cmRodzPow", 1)(t);
       },
       "bbTest", phones},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs_->messages.clear();
    // Resets the editor between cases so no fault or mode change from an earlier case remains.
    Window().ResetEditor(PageId::We);
    // Puts the focus on a control that no case blames, so a focus move to the faulty control can
    // be observed.
    W(QStringLiteral("edWeOpis1"))->setFocus();
    c.setup(*this);
    const bool passes = c.focus == nullptr;
    EXPECT_EQ(Editor().CheckInputsPage(), passes);
    EXPECT_EQ(Messages(), passes ? QStringList() : QStringList{c.message});
    if (!passes) {
      EXPECT_EQ(QApplication::focusWidget(), W(QString::fromLatin1(c.focus)));
    }
  }
}

}  // namespace
}  // namespace tarvek::testing
