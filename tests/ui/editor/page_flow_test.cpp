/*
 * Walks the editor's pages (mode, parameters, inputs, finish) with the forward and back buttons
 * and checks what stops each step. The parameters page refuses missing mandatory fields, with
 * rules that depend on the mode. The inputs page is checked in both directions. Reaching the
 * finish page marks the configuration finished, and a later change clears that mark. Other tests
 * check the markers beside mandatory fields, the reserve APN, the remote access choices and an
 * account number longer than typing allows. Each refusal is read from the recorded messages and
 * from the page that stays shown.
 */
#include <QGroupBox>
#include <QLabel>

#include "config/value_list.h"
#include "editor_fixture.h"
#include "ui/editor/marker_frame.h"

namespace tarvek::testing {
namespace {

using PageFlowTest = EditorTest;

// The single message shown whatever mandatory field on the parameters page is missing.
const QString kMandatory = QStringLiteral("Wypełnij wszystkie pola obowiązkowe!");

TEST_F(PageFlowTest, WalkToFinishSetsFinishedAndALaterChangeClearsIt) {
  // The summary shows four blanks for a missing account.
  Editor().SelectPage(PageId::We);
  // Before the parameters are filled, the summary shows four blanks for the account and the public
  // protocol.
  EXPECT_EQ(W<QLabel>(QStringLiteral("txKonto"))->text(), QStringLiteral("    "));
  EXPECT_EQ(W<QLabel>(QStringLiteral("txProto"))->text(), QStringLiteral("Publiczny"));
  Editor().SelectPage(PageId::Mode);
  ASSERT_EQ(Page(), PageId::Mode);
  EXPECT_EQ(W<QLabel>(QStringLiteral("txPanel"))->text(), QStringLiteral("Wybierz tryb pracy nadajnika KT-512VM"));
  EXPECT_FALSE(W<QPushButton>(QStringLiteral("bbBack"))->isEnabled());
  ClickForward();
  ASSERT_EQ(Page(), PageId::Params);
  FillMandatory();
  ClickForward();
  // The recorded messages are joined so a refused step shows its reason in the failure output.
  ASSERT_EQ(Page(), PageId::We) << Messages().join(u'|').toStdString();
  // The summary now shows the account and station address that FillMandatory entered.
  EXPECT_EQ(W<QLabel>(QStringLiteral("txKonto"))->text(), QStringLiteral("1234"));
  EXPECT_EQ(W<QLabel>(QStringLiteral("txIP"))->text(), QStringLiteral("10.1.2.3"));
  EXPECT_FALSE(Window().IsFinished());
  ClickForward();
  ASSERT_EQ(Page(), PageId::Finish);
  EXPECT_TRUE(Window().IsFinished());
  EXPECT_EQ(W<QLabel>(QStringLiteral("txPanel"))->text(), QStringLiteral("Gotowe"));
  EXPECT_TRUE(W<QLabel>(QStringLiteral("laFinish"))->text().startsWith(
      QStringLiteral("Edycja konfiguracji została sfinalizowana.\n\n")));
  EXPECT_FALSE(W<QPushButton>(QStringLiteral("bbForward"))->isEnabled());
  EXPECT_TRUE(Window().Action(QStringLiteral("acSaveAs"))->isEnabled());
  // The three commands of the finish page follow their actions.
  QPushButton* save = nullptr;
  // The save command is found by its caption, since the finish page's buttons are searched without
  // an object name.
  for (auto* b : Editor().Page(PageId::Finish)->findChildren<QPushButton*>()) {
    if (b->text() == QStringLiteral("Zapisz...")) save = b;
  }
  ASSERT_NE(save, nullptr);
  EXPECT_TRUE(save->isEnabled());
  save->click();
  ASSERT_EQ(dialogs_->fileRequests.size(), 1u);  // acSaveCurrent ran acSaveAs
  // Saving does not clear the finished state; only an edit does.
  EXPECT_TRUE(Window().IsFinished());

  // Any change afterwards asks for the walk again.
  ClickBack();
  ASSERT_EQ(Page(), PageId::We);
  W<QCheckBox>(QStringLiteral("cbTestOnRing"))->click();
  EXPECT_FALSE(Window().IsFinished());
  EXPECT_TRUE(Window().IsModified());
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
}

// Starting from a filled parameters page, each case spoils one mandatory field. The test then
// expects the page check and the forward button to refuse with the mandatory message. The first
// case, with nothing spoilt, must pass and reach the inputs page.
TEST_F(PageFlowTest, ParametersPageRefusesEachMissingMandatoryFieldInGprsMode) {
  struct Case {
    const char* what;
    std::function<void(EditorTest&)> spoil;
  };
  const Case cases[] = {
      {"nothing missing", [](EditorTest&) {}},
      {"PIN with a blank", [](EditorTest& t) { t.W<QLineEdit>(QStringLiteral("edPIN"))->setText(QStringLiteral("12 4")); }},
      {"station address 0.0.0.0", [](EditorTest& t) { t.W<IpAddressEdit>(QStringLiteral("edRemoteIP1"))->SetAddress(0); }},
      {"station address blank", [](EditorTest& t) { t.W<IpAddressEdit>(QStringLiteral("edRemoteIP1"))->Clear(); }},
      {"APN name of blanks", [](EditorTest& t) { t.W<QLineEdit>(QStringLiteral("edNazwaAPN1"))->setText(QStringLiteral("   ")); }},
      {"local port 0", [](EditorTest& t) { t.W<QSpinBox>(QStringLiteral("edLocalPort"))->setValue(0); }},
      {"account empty", [](EditorTest& t) { t.W<QLineEdit>(QStringLiteral("edKonto"))->clear(); }},
  };
  // The first forward step leaves the mode page. Each case then returns to the parameters page
  // directly.
  ClickForward();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs_->messages.clear();
    Editor().SelectPage(PageId::Params);
    FillMandatory();
    c.spoil(*this);
    // Only the unspoilt case is expected to pass. This relies on its description matching exactly.
    const bool complete = std::string(c.what) == "nothing missing";
    EXPECT_EQ(Editor().CheckParamsPage(), complete);
    ClickForward();
    EXPECT_EQ(Page(), complete ? PageId::We : PageId::Params);
    EXPECT_EQ(Messages(), complete ? QStringList() : QStringList{kMandatory});
  }
}

// In CLIP/SMS mode the parameters page hides the GPRS parts and asks only for a complete PIN. The
// factory PIN of four blanks and "43 1" are both refused. Emptied connection fields are ignored.
TEST_F(PageFlowTest, ClipSmsModeNeedsOnlyThePin) {
  ChooseMode(false);
  ClickForward();
  ASSERT_EQ(Page(), PageId::Params);
  EXPECT_FALSE(W(QStringLiteral("paParams3"))->isVisible());
  EXPECT_FALSE(W(QStringLiteral("gbDownloading"))->isVisible());
  EXPECT_EQ(W<QLabel>(QStringLiteral("laTrybKomdesc"))->text(), QStringLiteral("CLIP/SMS"));
  ClickForward();
  EXPECT_EQ(Page(), PageId::Params);  // the PIN is still four blanks
  EXPECT_EQ(Messages(), QStringList{kMandatory});
  W<QLineEdit>(QStringLiteral("edPIN"))->setText(QStringLiteral("43 1"));
  ClickForward();
  EXPECT_EQ(Page(), PageId::Params);  // a blank among the digits
  // The connection fields do not count in this mode, empty as they are.
  W<IpAddressEdit>(QStringLiteral("edRemoteIP1"))->Clear();
  W<QLineEdit>(QStringLiteral("edNazwaAPN1"))->clear();
  W<QSpinBox>(QStringLiteral("edLocalPort"))->setValue(0);
  W<QLineEdit>(QStringLiteral("edKonto"))->clear();
  // Typing starts at the first position, after which the PIN is accepted.
  W<QLineEdit>(QStringLiteral("edPIN"))->setCursorPosition(0);
  Type(W(QStringLiteral("edPIN")), QStringLiteral("4321"));
  ClickForward();
  EXPECT_EQ(Page(), PageId::We);
  EXPECT_FALSE(W(QStringLiteral("grGPRSHints"))->isVisible());
  // In this mode the inputs page reports through SMS and hides the GPRS hints.
  EXPECT_EQ(W<QLabel>(QStringLiteral("laSBNumV"))->text(), QStringLiteral("SMS"));
}

// On factory settings in GPRS mode the eight listed markers are set. The marker for the remote
// access address is not. A marker follows its field's enabled state once UpdateMarkers runs.
TEST_F(PageFlowTest, MandatoryMarkersFollowTheirFields) {
  ClickForward();
  for (const char* name : {"shPIN", "shKonto", "shRemoteIP1", "shNazwaAPN1", "shRemoteIP2",
                           "shNazwaAPN2", "shLocalPort", "Shape6"}) {
    EXPECT_TRUE(W<MarkerFrame>(QString::fromLatin1(name))->IsMarked()) << name;
  }
  // Factory remote access: code only, no address needed.
  EXPECT_FALSE(W<MarkerFrame>(QStringLiteral("shUser1IP"))->IsMarked());
  // The field is disabled directly, so UpdateMarkers is called to refresh the markers.
  W(QStringLiteral("edLocalPort"))->setEnabled(false);
  Editor().UpdateMarkers();
  EXPECT_FALSE(W<MarkerFrame>(QStringLiteral("shLocalPort"))->IsMarked());
  EXPECT_TRUE(W(QStringLiteral("edKonto"))->isEnabled());
  EXPECT_TRUE(W(QStringLiteral("edPIN"))->isEnabled());
}

// While the reserve APN is unticked, its panel is hidden and its empty fields do not stop the
// page. Ticked, it needs both the station address and the APN name. Unticking again drops the
// requirement even with the name emptied.
TEST_F(PageFlowTest, ReserveApnIsNeitherShownNorCheckedWhileUnticked) {
  ClickForward();
  FillMandatory();
  auto* reserve = W<QCheckBox>(QStringLiteral("cbUzyjAPN2"));
  EXPECT_FALSE(W(QStringLiteral("paAPN2"))->isVisible());
  EXPECT_TRUE(Editor().CheckParamsPage());
  reserve->click();
  EXPECT_TRUE(W(QStringLiteral("paAPN2"))->isVisible());
  EXPECT_FALSE(Editor().CheckParamsPage());
  W<IpAddressEdit>(QStringLiteral("edRemoteIP2"))->SetText(QStringLiteral("10.9.9.9"));
  EXPECT_FALSE(Editor().CheckParamsPage());
  W<QLineEdit>(QStringLiteral("edNazwaAPN2"))->setText(QStringLiteral("zapas"));
  EXPECT_TRUE(Editor().CheckParamsPage());
  reserve->click();
  W<QLineEdit>(QStringLiteral("edNazwaAPN2"))->clear();
  EXPECT_FALSE(W(QStringLiteral("paAPN2"))->isVisible());
  EXPECT_TRUE(Editor().CheckParamsPage());
}

TEST_F(PageFlowTest, RemoteAccessChoicesEnableAddressesAndPort) {
  struct Case {
    int srv, cln;
    bool addresses, port;
  };
  // The address fields and their marker are enabled when the server choice is 2 or the client
  // choice is not 0. The port is enabled for any choice other than 0/0; for example, srv 1 with
  // cln 0 enables the port alone.
  const Case cases[] = {
      {0, 0, false, false}, {1, 0, false, true}, {2, 0, true, true},
      {0, 1, true, true},   {0, 2, true, true},  {1, 1, true, true},
  };
  ClickForward();
  auto* srv = W<RadioGroup>(QStringLiteral("rbAccessSrv"));
  auto* cln = W<RadioGroup>(QStringLiteral("rbAccessCln"));
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "srv " << c.srv << " cln " << c.cln);
    srv->Button(c.srv)->click();
    cln->Button(c.cln)->click();
    EXPECT_EQ(W(QStringLiteral("edUser1IP"))->isEnabled(), c.addresses);
    EXPECT_EQ(W(QStringLiteral("edUser2IP"))->isEnabled(), c.addresses);
    EXPECT_EQ(W<MarkerFrame>(QStringLiteral("shUser1IP"))->IsMarked(), c.addresses);
    EXPECT_EQ(W(QStringLiteral("edUser1Port"))->isEnabled(), c.port);
  }
}

TEST_F(PageFlowTest, InputsPageIsCheckedAlsoWhenGoingBack) {
  ClickForward();
  FillMandatory();
  ClickForward();
  ASSERT_EQ(Page(), PageId::We);
  auto* rr = W<QComboBox>("cmWeRR", 3);
  rr->setCurrentIndex(rr->findText(QStringLiteral("Tylko GPRS")));
  ClickBack();
  EXPECT_EQ(Page(), PageId::We);
  EXPECT_EQ(Messages(), QStringList{QStringLiteral(
                            "Brak określenia konfiguracji wyzwolenia i/lub powrotu dla aktywnego wejścia.")});
  EXPECT_EQ(QApplication::focusWidget(), rr);
}

// Typing stops at 14 digits, but a loaded 15-digit account is kept unchanged. The page then
// refuses to move on with its own message and puts the focus on the account field.
TEST_F(PageFlowTest, AccountLongerThanTheTransmitterHoldsIsKeptButRefused) {
  ClickForward();
  FillMandatory();
  auto* konto = W<QLineEdit>(QStringLiteral("edKonto"));
  // Typed: the fifteenth digit is refused.
  konto->clear();
  Type(konto, QStringLiteral("123456789012345"));
  EXPECT_EQ(konto->text(), QStringLiteral("12345678901234"));
  // Loaded from a file: kept as it is, and the page says why it cannot be left.
  ValueList list;
  list.AddText("edKonto", "123456789012345");
  ASSERT_TRUE(Window().LoadConfiguration(&list));
  EXPECT_EQ(konto->text(), QStringLiteral("123456789012345"));
  // Moves the cursor to the end so the typed characters would be appended.
  konto->end(false);
  Type(konto, QStringLiteral("6a"));  // still no sixteenth digit, no letter
  EXPECT_EQ(konto->text(), QStringLiteral("123456789012345"));
  // Refilling the mandatory fields also replaces the account, so the 15-digit number is set again
  // before stepping forward.
  FillMandatory();
  konto->setText(QStringLiteral("123456789012345"));
  ClickForward();
  EXPECT_EQ(Page(), PageId::Params);
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("Numer konta może mieć najwyżej 14 cyfr!")});
  EXPECT_EQ(QApplication::focusWidget(), konto);
}

}  // namespace
}  // namespace tarvek::testing
