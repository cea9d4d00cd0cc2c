/*
 * Tests of the main window through the WindowTest fixture: its actions, menus, tool bar and status
 * bar, caption, modified and finished flags, close questions, storing and loading a configuration,
 * startup switches, the about box, tool tips and the standard dialogs. Most tests open a window
 * with OpenWindow, queue answers or dialog callbacks on the fake dialog service `dialogs_`, act on
 * the window, then read back the questions and messages that service recorded. StandardDialogsTest
 * instead swaps the real dialogs in for one test and closes each one as soon as it is up.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>

#include <QAbstractButton>
#include <QMessageBox>
#include <QFileDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>
#include <QWindow>

#include "config/value_list.h"
#include "ui/shell/about_box.h"
#include "ui/shell/application_setup.h"
#include "ui/common/message_boxes.h"
#include "window_fixture.h"

namespace tarvek::testing {
namespace {

using MainWindowTest = WindowTest;

// Turns actions into comparable names, using the object name or "-" for a separator, so a menu or
// tool bar layout can be compared as one string list; an action with no object name shows up as an
// empty string.
QStringList Names(const QList<QAction*>& actions) {
  QStringList names;
  for (QAction* a : actions) names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
  return names;
}

// One row of the action table. Name and shortcut are read as Latin-1, caption and hint as UTF-8.
// An empty shortcut means the action has no key, and an empty hint means an empty "hint" property.
struct ActionCase {
  const char* name;
  const char* caption;
  const char* shortcut;
  const char* hint;
};

// Every action of the main window, as the user sees it.
const ActionCase kActions[] = {
    {"acFileNew", "&Nowy", "Ctrl+N", "Nowy|Utworzenie nowej konfiguracji"},
    {"acFileOpen", "&Otwórz", "Ctrl+O", "Otwórz|Wczytanie konfiguracji z pliku"},
    {"acFileSave", "&Zapisz", "Ctrl+S", "Zapisz|Zapis konfiguracji do pliku"},
    {"acSaveAs", "Zapisz &jako...", "", "Zapisz jako|Zapisanie konfiguracji do pliku"},
    {"acSaveCurrent", "Zapisz...", "", "Zapisz|Zapisanie bieżącej konfiguracji/szablonu"},
    {"acChangePass", "Zmień &hasło...", "", "Zmień hasło|Zmiana hasła użytkownika"},
    {"acAbout", "&Tarvek-informacje", "", ""},
    {"FileExit1", "&Koniec", "", "Koniec|Zakończenie pracy z programem"},
    {"acConnect", "Połącz", "", "Połącz|Nawiązanie połączenia"},
    {"acLocalConnect", "Połącz lokalnie", "", "Połącz lokalnie|Połączenie przy użyciu protokołu lokalnego"},
    {"acNetConnect", "Połącz zdalnie", "", "Połącz zdalnie|Połączenie przy użyciu protokołu sieciowego"},
    {"acDisconnect", "Rozłącz", "", "Rozłącz|Rozłączenie połączenia"},
    {"acGetAll", "Pobierz dane", "Ctrl+P", "Pobierz|Pobranie danych z centralki"},
    {"acSendAll", "Wyślij dane", "Ctrl+W", "Wyślij|Wysłanie danych do centralki"},
    {"acComm", "Transmisja/Bufor zdarzeń", "", ""},
    {"acPrint", "Drukuj", "", "Drukuj|Wydruk konfiguracji"},
};

// Each row is checked against the live action. The hint is a dynamic property named "hint" that
// holds two texts split by '|'. ASSERT_NE stops the test on a missing action instead of
// dereferencing null.
TEST_F(MainWindowTest, ActionsHaveTheirCaptionsShortcutsHintsAndStates) {
  TFDevice& w = OpenWindow();
  for (const ActionCase& row : kActions) {
    QAction* a = w.Action(QString::fromLatin1(row.name));
    ASSERT_NE(a, nullptr) << row.name;
    EXPECT_EQ(a->text(), QString::fromUtf8(row.caption)) << row.name;
    EXPECT_EQ(a->shortcut().toString(), QString::fromLatin1(row.shortcut)) << row.name;
    EXPECT_EQ(a->property("hint").toString(), QString::fromUtf8(row.hint)) << row.name;
  }
}

// Each key is sent to a focused line edit on the parameters page rather than to the window, so the
// shortcut has to reach its action from inside a child field. `fired` must be exactly 1, which
// catches both a dead key and a double trigger.
TEST_F(MainWindowTest, EveryShortcutFiresFromTheKeyboard) {
  TFDevice& w = OpenWindow();
  w.activateWindow();
  QApplication::processEvents();
  for (const ActionCase& row : kActions) {
    // Rows with an empty shortcut, such as "acSaveAs", are skipped, since a key sequence parsed
    // from "" has no first key to press.
    if (*row.shortcut == 0) continue;
    SCOPED_TRACE(row.name);
    QAction* a = w.Action(QString::fromLatin1(row.name));
    a->setEnabled(true);  // the device commands wait for a connection otherwise
    int fired = 0;
    // The connection is kept so it can be cut after the key press. Otherwise a later iteration
    // would still run this lambda, whose `fired` reference belongs to a finished iteration.
    const QMetaObject::Connection counting =
        QObject::connect(a, &QAction::triggered, [&fired] { ++fired; });
    // Pressed with the focus in a field of the editor, as the user works.
    w.Editor().SelectPage(PageId::Params);
    w.findChild<QWidget*>(QStringLiteral("edPIN"))->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w.findChild<QWidget*>(QStringLiteral("edPIN")));
    // "Ctrl+N" parses into one combination, and keys[0] splits it into Qt::Key_N and
    // Qt::ControlModifier for QTest::keyClick.
    const QKeySequence keys(QString::fromLatin1(row.shortcut));
    QTest::keyClick(QApplication::focusWidget(), keys[0].key(), keys[0].keyboardModifiers());
    QObject::disconnect(counting);
    EXPECT_EQ(fired, 1);
    // Whatever the command asked (a file name, a question) was left unanswered.
    dialogs_->answers.clear();
  }
}

// The window is built directly rather than through OpenWindow, so the states checked are the ones
// left by the constructor. The loop names the same sixteen actions as kActions.
TEST_F(MainWindowTest, DisabledAtCreationAreExactlyTheListedActions) {
  // Before the first show, nothing has recomputed the states yet.
  TFDevice w;
  const QStringList disabled = {"acSaveAs",   "acSendAll",    "acGetAll",
                                "acSaveCurrent", "acPrint",  "acConnect",
                                "acDisconnect", "acLocalConnect", "acNetConnect"};
  for (const char* name : {"acFileNew", "acFileOpen", "acFileSave", "acSaveAs", "acSaveCurrent",
                           "acChangePass", "acAbout", "FileExit1", "acConnect", "acLocalConnect",
                           "acNetConnect", "acDisconnect", "acGetAll", "acSendAll", "acComm",
                           "acPrint"}) {
    // An action must be enabled exactly when its name is absent from `disabled`: "acFileSave" must
    // be enabled and "acPrint" disabled.
    EXPECT_EQ(w.Action(QString::fromLatin1(name))->isEnabled(),
              !disabled.contains(QString::fromLatin1(name)))
        << name;
  }
}

// Only the file menu's layout is pinned here. "acFileSave" and "acSaveCurrent" exist as actions
// but are not in it, and the tool bar carries two separators in a row.
TEST_F(MainWindowTest, MenusToolBarAndStatusBarFollowTheirLayout) {
  TFDevice& w = OpenWindow();
  const QList<QAction*> menus = w.menuBar()->actions();
  ASSERT_EQ(menus.size(), 2);
  EXPECT_EQ(menus[0]->text(), QStringLiteral("Plik"));
  EXPECT_EQ(menus[1]->text(), QStringLiteral("KT-512VM"));
  EXPECT_EQ(Names(menus[0]->menu()->actions()),
            QStringList({"acFileNew", "acFileOpen", "acSaveAs", "-", "acChangePass", "miAbout",
                         "acHelp", "-", "FileExit1"}));
  // Index 5 is "miAbout" in the list just checked. Its item carries the long title, while the
  // action "acAbout" has the caption "&Tarvek-informacje".
  EXPECT_EQ(menus[0]->menu()->actions()[5]->text(), QStringLiteral("Tarvek KT-512VM - informacje"));
  EXPECT_EQ(Names(menus[1]->menu()->actions()),
            QStringList({"acConnect", "acDisconnect", "acGetAll", "acSendAll", "acPrint",
                         "acComm", "-", "acCompare"}));
  auto* toolBar = w.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
  ASSERT_NE(toolBar, nullptr);
  EXPECT_EQ(Names(toolBar->actions()),
            QStringList({"acFileNew", "acFileOpen", "acSaveCurrent", "-", "-", "acPrint", "-",
                         "acGetAll", "acSendAll", "-", "acConnect", "acDisconnect"}));
  QList<int> widths;
  // Panels are taken as direct QLabel children in creation order, so the widths list maps position
  // by position onto the status bar panels.
  for (QLabel* panel : w.statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    widths << panel->width();
  }
  EXPECT_EQ(widths, QList<int>({120, 140, 140, 140, 100, 100, 100, 50}));
  EXPECT_EQ(w.size(), QSize(1024, 768));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Tarvek KT-512VM"));
}

TEST_F(MainWindowTest, AboutBoxShowsTitleAndVersionWithItsOkButton) {
  TFDevice& w = OpenWindow();
  QString caption;
  QString version;
  bool okVisible = false;
  // The callback reads the about box while it is open and returns QDialog::Accepted as its result.
  // The pointers from findChild are used unchecked, so a missing "Version" label or "OKButton"
  // crashes the test instead of failing it.
  dialogs_->dialogActions.push_back([&](QDialog& dialog) {
    caption = dialog.windowTitle();
    version = dialog.findChild<QLabel*>(QStringLiteral("Version"))->text();
    okVisible = !dialog.findChild<QWidget*>(QStringLiteral("OKButton"))->isHidden();
    return int(QDialog::Accepted);
  });
  w.findChild<QAction*>(QStringLiteral("miAbout"))->trigger();
  EXPECT_EQ(caption, QStringLiteral("Tarvek KT-512VM"));
  EXPECT_FALSE(version.isEmpty());
  EXPECT_TRUE(okVisible);
  // As the splash it has no OK button.
  TAboutBox splash(nullptr, true);
  EXPECT_TRUE(splash.OkButton()->isHidden());
}

// The caption is the title, two blanks, then the bare file name in brackets: "/srv/Dane/dom.TVK"
// gives "[dom.TVK]". UpdateCaption(false) drops the bracket even while a current file is still
// set.
TEST_F(MainWindowTest, CaptionShowsTheCurrentFileAfterTwoBlanks) {
  TFDevice& w = OpenWindow();
  w.SetCurrentFile(QStringLiteral("/srv/Dane/dom.TVK"));
  w.UpdateCaption(true);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Tarvek KT-512VM  [dom.TVK]"));
  w.UpdateCaption(false);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Tarvek KT-512VM"));
}

// The UpdateGuard lives only inside the block. While it does, a change marks nothing and the
// finished flag stays. After the block IsUpdating() is false again. A change whose sender is the
// window itself is ignored, and a null sender sets modified and clears finished.
TEST_F(MainWindowTest, ProgramChangesUnderTheLoadingCounterMarkNothing) {
  TFDevice& w = OpenWindow();
  w.SetFinished(true);
  {
    UpdateGuard loading(w.State());
    w.NotifyChange(nullptr);
    EXPECT_FALSE(w.IsModified());
    EXPECT_TRUE(w.IsFinished());
  }
  w.NotifyChange(&w);  // the window itself is never a change
  EXPECT_FALSE(w.IsModified());
  w.NotifyChange(nullptr);
  EXPECT_TRUE(w.IsModified());
  EXPECT_FALSE(w.IsFinished());
  EXPECT_FALSE(w.State().IsUpdating());
}

// Save As and Save Current follow the finished flag, while Send All stays off because nothing is
// connected.
TEST_F(MainWindowTest, FinishedFlagDrivesSaveAs) {
  TFDevice& w = OpenWindow();
  w.SetFinished(true);
  EXPECT_TRUE(w.Action("acSaveAs")->isEnabled());
  EXPECT_TRUE(w.Action("acSaveCurrent")->isEnabled());
  EXPECT_FALSE(w.Action("acSendAll")->isEnabled());  // not connected
  w.SetFinished(false);
  EXPECT_FALSE(w.Action("acSaveAs")->isEnabled());
  EXPECT_FALSE(w.Action("acSaveCurrent")->isEnabled());
}

// One close scenario: `modified` makes a change first, `answers` are queued for the fake dialogs
// in order, `closes` is what close() must return, and `questionsAsked` is how many of the two
// questions must appear.
struct CloseCase {
  bool modified;
  std::vector<Answer> answers;
  bool closes;
  int questionsAsked;
};

class CloseQuestionsTest : public WindowTest, public ::testing::WithParamInterface<CloseCase> {};

// The expected questions are a prefix of the two. For {true, {Yes, No}, false, 2} the window asks
// whether to end, then whether to discard, and the No keeps it open. A window that did close is
// released from the fixture.
TEST_P(CloseQuestionsTest, AsksToEndThenToDiscardInThatOrder) {
  const CloseCase& c = GetParam();
  TFDevice& w = OpenWindow();
  if (c.modified) w.NotifyChange(nullptr);
  dialogs_->answers.assign(c.answers.begin(), c.answers.end());
  EXPECT_EQ(w.close(), c.closes);
  const QStringList expected = {QStringLiteral("Zakończyć pracę programu?"),
                                QStringLiteral("Dane zostały zmienione.\nCzy chcesz porzucić zmiany?")};
  EXPECT_EQ(dialogs_->questions, expected.mid(0, c.questionsAsked));
  if (c.closes) window_.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Table, CloseQuestionsTest,
    ::testing::Values(CloseCase{false, {Answer::Yes}, true, 1},
                      CloseCase{false, {Answer::No}, false, 1},
                      CloseCase{false, {Answer::Cancel}, false, 1},
                      CloseCase{true, {Answer::Yes, Answer::Yes}, true, 2},
                      CloseCase{true, {Answer::Yes, Answer::No}, false, 2},
                      CloseCase{true, {Answer::No}, false, 1}),
    [](const ::testing::TestParamInfo<CloseCase>& info) {
      // Cases are named by index, Case0 to Case5, because a CloseCase has no name of its own.
      return "Case" + std::to_string(info.index);
    });

// A busy window refuses to close before any question is asked, so `questions` stays empty.
TEST_F(MainWindowTest, BusyWindowRefusesToCloseWithoutAsking) {
  TFDevice& w = OpenWindow();
  w.State().SetBusy(true);
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(dialogs_->questions.isEmpty());
  w.State().SetBusy(false);
}

// With changed data, NewConfiguration asks first. No returns false and keeps "1111"; Yes resets to
// the factory access code "7C3A", opens on the Mode page and leaves the window not busy.
TEST_F(MainWindowTest, NewConfigurationAsksBeforeDroppingChanges) {
  TFDevice& w = OpenWindow();
  w.Editor().AccessCodeEdit()->setText(QStringLiteral("1111"));
  w.NotifyChange(nullptr);
  dialogs_->answers.assign({Answer::No});
  EXPECT_FALSE(w.NewConfiguration());
  EXPECT_EQ(w.Editor().AccessCodeEdit()->text(), QStringLiteral("1111"));
  dialogs_->answers.assign({Answer::Yes});
  EXPECT_TRUE(w.NewConfiguration());
  EXPECT_EQ(w.Editor().AccessCodeEdit()->text(), QStringLiteral("7C3A"));
  EXPECT_TRUE(w.Action("acFileNew")->isEnabled());
  EXPECT_FALSE(w.State().IsBusy());
  EXPECT_EQ(w.Editor().CurrentPage(), PageId::Mode);
}

// The first two lines are a fixed header and the access code comes last. "pierwsza\n\nżółć" gives
// InfoCount=3, no InfoText1 for the empty middle line, and the last line stored as single-byte
// text.
TEST_F(MainWindowTest, StoredConfigurationCarriesHeaderDescriptionAndAccessCode) {
  TFDevice& w = OpenWindow();
  w.Editor().DescriptionMemo()->setPlainText(QStringLiteral("pierwsza\n\nżółć"));
  w.Editor().AccessCodeEdit()->setText(QStringLiteral("AB12"));
  ValueList list;
  ASSERT_TRUE(w.StoreConfiguration(list));
  EXPECT_EQ(list.lines()[0], "CfgVersion=1");
  EXPECT_EQ(list.lines()[1], "Device=45");
  EXPECT_EQ(list.ReadText("InfoCount"), "3");
  EXPECT_EQ(list.ReadText("InfoText0"), "pierwsza");
  EXPECT_FALSE(list.Contains("InfoText1"));
  EXPECT_EQ(list.ReadText("InfoText2"), "\xBF\xF3\xB3\xE6");  // Windows-1250
  EXPECT_EQ(list.lines().back(), "CACode=AB12");
}

// InfoText0 and InfoText2 are absent, so they load as empty lines: "", "x", "" join to "\nx\n". A
// load from a file opens the parameters page and leaves nothing modified.
TEST_F(MainWindowTest, LoadingADescriptionFillsMissingLinesWithEmptyOnes) {
  TFDevice& w = OpenWindow();
  const ValueList list({"InfoCount=3", "InfoText1=x", "CACode=0F0F"});
  ASSERT_TRUE(w.LoadConfiguration(&list));
  EXPECT_EQ(w.Editor().DescriptionMemo()->toPlainText(), QStringLiteral("\nx\n"));
  EXPECT_EQ(w.Editor().AccessCodeEdit()->text(), QStringLiteral("0F0F"));
  EXPECT_FALSE(w.IsModified());
  EXPECT_EQ(w.Editor().CurrentPage(), PageId::Params);
}

TEST_F(MainWindowTest, LoadingStartsFromTheFactoryValuesAndPicksThePage) {
  TFDevice& w = OpenWindow();
  const std::vector<std::string> complete = {"edPIN=1234", "edRemoteIP1=167837955",
                                             "edNazwaAPN1=internet", "edKonto=1234"};
  struct Case {
    bool fromDevice;
    bool withPin;
    PageId page;
  };
  const Case cases[] = {
      {true, true, PageId::We},        // read back and complete: the inputs page
      {true, false, PageId::Params},   // read back, PIN missing: the parameters page
      {false, true, PageId::Params},   // from a file: always the parameters page
  };
  // The PIN field is set to "9876" before every case, so each check shows the load replacing it
  // rather than keeping the old value. An emptied edPIN shows four blanks.
  for (const Case& c : cases) {
    auto* pin = w.findChild<QLineEdit*>(QStringLiteral("edPIN"));
    pin->setText(QStringLiteral("9876"));
    ValueList list(complete);
    if (!c.withPin) list.SetValue("edPIN", "");
    ASSERT_TRUE(w.LoadConfiguration(&list, c.fromDevice));
    // A parameter the list does not name takes its factory value, not the old one.
    EXPECT_EQ(pin->text(), c.withPin ? QStringLiteral("1234") : QStringLiteral("    "));
    EXPECT_EQ(w.Editor().CurrentPage(), c.page) << c.fromDevice << c.withPin;
    EXPECT_FALSE(w.IsModified());
  }
}

// CACode=9999 comes before the bad InfoCount in the list, yet the access code is back to "1234"
// afterwards. The failed load therefore restores values it had already applied, keeps the modified
// flag, leaves updating off, and shows exactly one message under the program's caption.
TEST_F(MainWindowTest, ARefusedValueRestoresThePreviousConfiguration) {
  TFDevice& w = OpenWindow();
  w.Editor().DescriptionMemo()->setPlainText(QStringLiteral("stary opis"));
  w.Editor().AccessCodeEdit()->setText(QStringLiteral("1234"));
  w.NotifyChange(nullptr);
  const ValueList bad({"CACode=9999", "InfoCount=abc"});
  EXPECT_FALSE(w.LoadConfiguration(&bad));
  EXPECT_EQ(w.Editor().AccessCodeEdit()->text(), QStringLiteral("1234"));
  EXPECT_EQ(w.Editor().DescriptionMemo()->toPlainText(), QStringLiteral("stary opis"));
  EXPECT_TRUE(w.IsModified());
  EXPECT_FALSE(w.State().IsUpdating());
  ASSERT_EQ(dialogs_->messages.size(), 1u);
  EXPECT_EQ(dialogs_->messages[0].text, QStringLiteral("'abc' nie jest poprawną wartością całkowitą"));
  EXPECT_EQ(dialogs_->messages[0].caption, QStringLiteral("Tarvek KT-512VM"));
}

// "/RCONNECT" asks for a remote connection at start. The hook given to SetStartConnection records
// whether connecting began; here the only message must be the missing-library one and the hook
// must not run.
TEST_F(MainWindowTest, RemoteConnectWithoutANetworkLibraryIsReportedAndGoesNoFurther) {
  bool started = false;
  window_ = std::make_unique<TFDevice>(DecideStartup({"/RCONNECT"}));
  DropNoLibraryWarning();
  window_->SetStartConnection([&started](StartAction) { started = true; });
  window_->show();
  QApplication::processEvents();
  EXPECT_EQ(dialogs_->MessageTexts(),
            QStringList({"Nie znaleziono biblioteki protokołu komunikacji zdalnej!"}));
  EXPECT_FALSE(started);
}

// "/NOOPEN" hides the open command in the menu and on the tool bar, and Ctrl+O then produces no
// file request.
TEST_F(MainWindowTest, NoOpenHidesTheOpenCommandAndItsShortcut) {
  TFDevice& w = OpenWindow(DecideStartup({"/NOOPEN"}));
  QAction* open = w.Action("acFileOpen");
  EXPECT_FALSE(open->isVisible());
  // Neither the menu nor the tool bar offers it, and Ctrl+O opens nothing.
  auto* toolBar = w.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
  EXPECT_FALSE(toolBar->widgetForAction(open)->isVisible());
  w.activateWindow();
  QApplication::processEvents();
  QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(dialogs_->fileRequests.empty());
  // Switching the file commands off and on again does not bring it back.
  w.EnableFileActions(false);
  w.EnableFileActions(true);
  EXPECT_FALSE(open->isVisible());
  EXPECT_TRUE(w.IsOpenDisabled());
}

// The splash is handed to the window through SetSplash. `watched` turns null once the splash is
// deleted. At the moment the missing-file error is shown, the message hook records whether the
// splash is gone and whether the window is already visible.
TEST_F(MainWindowTest, ASplashIsGoneAndTheWindowUpBeforeTheCommandLineIsActedOn) {
  const QString missing = DataPath(QStringLiteral("brak.TVK"));
  auto splash = std::make_unique<TAboutBox>(nullptr, true);
  splash->show();
  QPointer<TAboutBox> watched = splash.get();
  window_ = std::make_unique<TFDevice>(DecideStartup({missing}));
  DropNoLibraryWarning();
  window_->SetSplash(std::move(splash));
  bool splashGone = false;
  bool windowUp = false;
  dialogs_->onMessage = [&](const ShownMessage&) {
    splashGone = watched.isNull();
    windowUp = window_->windowHandle() && window_->windowHandle()->isVisible();
  };
  window_->show();
  QApplication::processEvents();
  ASSERT_EQ(dialogs_->messages.size(), 1u);
  EXPECT_TRUE(dialogs_->messages[0].text.contains(QStringLiteral("brak.TVK")));
  EXPECT_TRUE(splashGone);
  EXPECT_TRUE(windowUp);
}

// The same missing file is opened once by relative and once by absolute name, and each must give
// the same system reason and no current file. Each run clears the modified flag and answers Yes to
// the end question, so close() lets the window go before the next one opens.
TEST_F(MainWindowTest, AMissingFileIsReportedWhetherItsNameIsAbsoluteOrRelative) {
  // Relative names are found from the working folder; absolute ones begin
  // with "/" like the switches do.
  const QString absolute = DataPath(QStringLiteral("brak.TVK"));
  const QString relative = QDir::current().relativeFilePath(absolute);
  ASSERT_TRUE(absolute.startsWith(u'/'));
  QStringList shown;
  for (const QString& name : {relative, absolute}) {
    dialogs_->messages.clear();
    TFDevice& w = OpenWindow(DecideStartup({name}));
    ASSERT_EQ(dialogs_->messages.size(), 1u) << name.toStdString();
    // section(u':', -1) keeps what follows the last colon: for "a: b: c" it yields " c".
    shown << dialogs_->messages[0].text.section(u':', -1);  // the system's reason
    EXPECT_TRUE(dialogs_->messages[0].text.contains(QStringLiteral("brak.TVK")));
    EXPECT_TRUE(w.CurrentFile().isEmpty());
    EXPECT_EQ(w.Editor().CurrentPage(), PageId::Mode);
    w.State().ClearModified();
    dialogs_->answers.assign({Answer::Yes});
    w.close();
    window_.reset();
  }
  EXPECT_EQ(shown[0], shown[1]);
}

// A tool-tip help event is sent straight to a field of the main window and to a button in a dialog
// made after it. Both must then report 10000 ms, so a setting applied only to the main window's
// own widgets would not pass.
TEST_F(MainWindowTest, EveryToolTipOfTheProgramStaysTenSecondsAlsoInLaterWindows) {
  TFDevice& w = OpenWindow();
  QWidget* pin = w.findChild<QWidget*>(QStringLiteral("edPIN"));
  QDialog later;
  auto* button = new QPushButton(QStringLiteral("OK"), &later);
  button->setToolTip(QStringLiteral("Pomoc"));
  later.show();
  for (QWidget* widget : {pin, static_cast<QWidget*>(button)}) {
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &help);
    EXPECT_EQ(widget->toolTipDuration(), 10000) << widget->objectName().toStdString();
  }
  // The shown tip is hidden so it does not outlive the test.
  QToolTip::hideText();
}

// Each page keeps its caption for the printout, looked up by PageId.
TEST_F(MainWindowTest, PagesKeepTheirCaptionsForThePrintout) {
  TFDevice& w = OpenWindow();
  const std::pair<PageId, const char*> pages[] = {
      {PageId::Mode, "Tryb pracy"}, {PageId::Params, "Parametry"}, {PageId::We, "Wejścia/Wyjścia"},
      {PageId::Finish, "Koniec"},   {PageId::Info, "Opis"},        {PageId::Debug, "Debug"}};
  for (const auto& [id, caption] : pages) {
    EXPECT_EQ(w.Editor().PageCaption(id), QString::fromUtf8(caption));
  }
}

TEST_F(MainWindowTest, AboutBoxCanOnlyBeClosed) {
  TFDevice& w = OpenWindow();
  Qt::WindowFlags flags;
  dialogs_->dialogActions.push_back([&](QDialog& dialog) {
    flags = dialog.windowFlags();
    return int(QDialog::Accepted);
  });
  // The flags are read inside the callback while the about box is up, so they are the ones it is
  // shown with.
  w.Action("acAbout")->trigger();
  // The window system is told exactly which buttons it has.
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
}

// The real message boxes and file dialogs, answered by closing them.
class StandardDialogsTest : public WindowTest {
 protected:
  // SetDialogs(nullptr) puts the real dialogs in place. Whatever it returns is kept in `system_`
  // and handed back in TearDown, before the base fixture's own teardown.
  void SetUp() override {
    WindowTest::SetUp();
    PrepareApplication(*qApp);
    system_ = SetDialogs(nullptr);  // the system's dialogs for this test
  }
  void TearDown() override {
    SetDialogs(std::move(system_));
    WindowTest::TearDown();
  }
  // Runs `look` on the modal window as soon as it is up, then closes it.
  static void WhenUp(std::function<void(QWidget&)> look) {
    // A zero-delay timer fires once an event loop runs, which here is the modal dialog's own loop,
    // so activeModalWidget() is that dialog. Only a QDialog is rejected afterwards. The ASSERT_NE
    // returns from the lambda, not from the test.
    QTimer::singleShot(0, [look] {
      QWidget* modal = QApplication::activeModalWidget();
      ASSERT_NE(modal, nullptr);
      look(*modal);
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    });
  }
  std::unique_ptr<DialogService> system_;
};

TEST_F(StandardDialogsTest, SpeakPolishAndKeepTheCaptionsTheProgramGives) {
  // No display name is set, which the window system would add to every
  // caption: it follows the application name.
  const QString name = QApplication::applicationName();
  // With no display name set, the display name follows the application name. The real name is put
  // back at once.
  QApplication::setApplicationName(QStringLiteral("probe"));
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
  QApplication::setApplicationName(name);

  QString caption;
  QString platformCaption;
  QStringList buttons;
  const auto look = [&](QWidget& box) {
    caption = box.windowTitle();
    // The boxes speak in the window's font.
    EXPECT_EQ(box.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(box.font().pixelSize(), 12);
    platformCaption = box.windowHandle() ? box.windowHandle()->title() : QString();
    buttons.clear();
    for (QAbstractButton* b : box.findChildren<QAbstractButton*>()) buttons << b->text();
  };
  WhenUp(look);
  // An error box must carry the caption "Błąd", both on the widget and on its platform window.
  ShowError(QStringLiteral("Coś poszło nie tak"));
  EXPECT_EQ(caption, QStringLiteral("Błąd"));
  EXPECT_EQ(platformCaption, QStringLiteral("Błąd"));
  WhenUp(look);
  // A question box must be captioned "Potwierdzenie" with Polish Yes and No buttons and no English
  // "&Yes".
  AskQuestion(QStringLiteral("Zakończyć pracę programu?"));
  EXPECT_EQ(caption, QStringLiteral("Potwierdzenie"));
  EXPECT_TRUE(buttons.contains(QStringLiteral("&Tak"))) << buttons.join(u',').toStdString();
  EXPECT_TRUE(buttons.contains(QStringLiteral("&Nie"))) << buttons.join(u',').toStdString();
  EXPECT_FALSE(buttons.contains(QStringLiteral("&Yes")));

  // The file dialogs' own labels.
  QString lookIn;
  QString fileName;
  WhenUp([&](QWidget& dialog) {
    if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"))) lookIn = label->text();
    if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"))) fileName = label->text();
  });
  // Only the folder is set in the request. The file dialog's labels must differ from Qt's English
  // source texts and equal Qt's own translation of "Look in:", which shows the Qt translations are
  // loaded.
  FileDialogRequest request;
  request.folder = folder_.path();
  Dialogs().OpenFileName(request);
  EXPECT_FALSE(lookIn.isEmpty());
  EXPECT_NE(lookIn, QStringLiteral("Look in:"));
  EXPECT_NE(fileName, QStringLiteral("File &name:"));
  EXPECT_EQ(lookIn, QCoreApplication::translate("QFileDialog", "Look in:"));
}

}  // namespace
}  // namespace tarvek::testing
