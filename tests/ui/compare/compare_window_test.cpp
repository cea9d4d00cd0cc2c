// The compare window driven as a person does: opened from the main window's
// menu, sides chosen with its buttons and the file dialog, rows copied with
// Ctrl+C and the copy button, closed with Esc.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPointer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "config/builtin_values.h"
#include "config/config_file.h"
#include "ui/compare/compare_command.h"
#include "ui/compare/compare_form.h"
#include "realistic_configuration.h"
#include "window_fixture.h"

namespace tarvek::testing {
namespace {

// Finds the compare window's parts by object name. Button returns null for a name it doesn't know,
// and OpenFromMenu returns null when the menu, the action or the action's caption differ.
class CompareWindowTest : public WindowTest {
 protected:
  // The configuration a new editor holds (the factory values after the
  // editor's rules), with changes.
  ValueList EditorConfiguration(const std::vector<std::pair<std::string, std::string>>& changes) {
    ValueList values;
    EXPECT_TRUE(window_->StoreConfiguration(values));
    for (const auto& [key, value] : changes) values.SetValue(key, value);
    return values;
  }

  // A file as the configurator writes it: the new editor's configuration with changes.
  QString WriteFile(const QString& name, const std::vector<std::pair<std::string, std::string>>& changes) {
    // The four header lines come first, then every editor value with the changes applied; DataPath
    // puts the file in the fixture's Dane folder.
    ValueList list({"Valid=1", "Application=Tarvek2009", "CfgVersion=1", "Device=45"});
    ValueList values = EditorConfiguration({});
    for (const auto& [key, value] : changes) values.SetValue(key, value);
    for (const std::string& line : values.lines()) list.Add(line);
    const QString path = DataPath(name);
    EXPECT_TRUE(WriteConfigurationFile(path.toStdString(), list, [](const std::string&) { return false; }).ok());
    return path;
  }

  // "KT-512VM" > "Porównaj..." as the menu offers it.
  TCompareForm* OpenFromMenu(TFDevice& w) {
    auto* menu = w.findChild<QMenu*>(QStringLiteral("miDevice"));
    if (menu == nullptr) return nullptr;
    QAction* compare = nullptr;
    for (QAction* a : menu->actions()) {
      if (a->objectName() == QLatin1String("acCompare")) compare = a;
    }
    if (compare == nullptr || compare->text() != QStringLiteral("Porównaj...")) return nullptr;
    // Triggering the action opens the compare window as a child of the main window, which is why
    // findChild can return it.
    compare->trigger();
    return w.findChild<TCompareForm*>();
  }

  static QPushButton* Button(TCompareForm& form, const char* name) {
    return form.findChild<QPushButton*>(QString::fromLatin1(name));
  }
  static QString Text(TCompareForm& form, const char* label) {
    return form.findChild<QLabel*>(QString::fromLatin1(label))->text();
  }
  // Collects the text of every column of one row, in column order, so a whole row can be compared
  // at once.
  static QStringList Row(QTableWidget& table, int row) {
    QStringList cells;
    for (int c = 0; c < table.columnCount(); ++c) cells << table.item(row, c)->text();
    return cells;
  }
};

// Three changes of different kinds: an IP address, an input's reaction and a check box.
const std::vector<std::pair<std::string, std::string>> kThreeChanges = {
    {"edRemoteIP1", "3232235777"}, {"cmWeRR3", "17"}, {"cbRoaming", "1"}};

TEST_F(CompareWindowTest, TheFactoryConfigurationAgainstAFileWithThreeChangesShowsThoseRows) {
  TFDevice& w = OpenWindow();
  const QString path = WriteFile(QStringLiteral("obiekt.TVK"), kThreeChanges);
  TCompareForm* form = OpenFromMenu(w);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Porównanie konfiguracji"));
  EXPECT_EQ(Text(*form, "laSide1"), QStringLiteral("Edytor"));
  EXPECT_EQ(Text(*form, "laSide2"), QStringLiteral("(nie wybrano)"));
  EXPECT_EQ(Text(*form, "laCount"), QStringLiteral("Wybierz obie konfiguracje do porównania."));
  EXPECT_FALSE(Button(*form, "bbCopy")->isEnabled());

  // The queued name answers the file dialog that the button opens; the dialog's title is checked
  // below.
  dialogs_->fileNames.push_back(path);
  QTest::mouseClick(Button(*form, "bbFile2"), Qt::LeftButton);
  ASSERT_EQ(dialogs_->fileRequests.size(), 1u);
  EXPECT_EQ(dialogs_->fileRequests[0].title, QStringLiteral("Porównaj z plikiem"));
  EXPECT_TRUE(dialogs_->messages.empty()) << dialogs_->MessageTexts().join(u'\n').toStdString();
  EXPECT_EQ(Text(*form, "laSide2"), QStringLiteral("obiekt.TVK"));

  auto* table = form->findChild<QTableWidget*>(QStringLiteral("grDifferences"));
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 3);
  EXPECT_EQ(table->horizontalHeaderItem(3)->text(), QStringLiteral("Edytor"));
  EXPECT_EQ(table->horizontalHeaderItem(4)->text(), QStringLiteral("obiekt.TVK"));
  EXPECT_EQ(Row(*table, 0), QStringList({"Parametry", "Kody: Akceptuj roaming", "cbRoaming", "Nie", "Tak"}));
  EXPECT_EQ(Row(*table, 1), QStringList({"Parametry", "Połączenie podstawowe: Adres IP", "edRemoteIP1",
                                         "0.0.0.0", "192.168.1.1"}));
  EXPECT_EQ(Row(*table, 2), QStringList({"Wejścia/Wyjścia", "Wejście 3: Reakcja", "cmWeRR3", "Brak", "GPRS/CLIP"}));
  EXPECT_EQ(Text(*form, "laCount"), QStringLiteral("Liczba różnic: 3"));
  EXPECT_TRUE(Button(*form, "bbCopy")->isEnabled());

  // The same file on the left too: nothing differs.
  dialogs_->fileNames.push_back(path);
  // Loading the same file on the left leaves no differences, and the count text then says the
  // configurations agree.
  QTest::mouseClick(Button(*form, "bbFile1"), Qt::LeftButton);
  EXPECT_EQ(table->rowCount(), 0);
  EXPECT_EQ(Text(*form, "laCount"), QStringLiteral("Liczba różnic: 0 – konfiguracje są zgodne."));
}

TEST_F(CompareWindowTest, RowsAreCopiedWithCtrlCAndTheCopyButtonAndEscCloses) {
  TFDevice& w = OpenWindow();
  const QString path = WriteFile(QStringLiteral("obiekt.TVK"), kThreeChanges);
  QPointer<TCompareForm> form = OpenFromMenu(w);
  ASSERT_NE(form, nullptr);
  dialogs_->fileNames.push_back(path);
  QTest::mouseClick(Button(*form, "bbFile2"), Qt::LeftButton);
  auto* table = form->findChild<QTableWidget*>(QStringLiteral("grDifferences"));
  ASSERT_EQ(table->rowCount(), 3);
  const QString heading = QStringLiteral("Strona\tParametr\tNazwa\tEdytor\tobiekt.TVK\n");
  const QString reactionRow = QStringLiteral("Wejścia/Wyjścia\tWejście 3: Reakcja\tcmWeRR3\tBrak\tGPRS/CLIP\n");

  // A click into the last row, then Ctrl+C: that row under the headings.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(2, 1)).center());
  // The clipboard is cleared first, so an earlier clipboard text cannot pass the check.
  QApplication::clipboard()->clear();
  QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), heading + reactionRow);

  // Shift+Up widens the choice to two rows.
  QTest::keyClick(table, Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
  // The heading plus two rows gives three line ends.
  EXPECT_EQ(QApplication::clipboard()->text().count(u'\n'), 3);

  // The button copies every row whatever is chosen.
  QTest::mouseClick(Button(*form, "bbCopy"), Qt::LeftButton);
  // SkipEmptyParts drops the empty entry after the last newline, so the heading and three rows
  // make four lines, with the reaction row last.
  const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0] + u'\n', heading);
  EXPECT_EQ(lines[3] + u'\n', reactionRow);

  QTest::keyClick(table, Qt::Key_Escape);
  // Esc closes the window through a deferred delete; sending those events here lets the QPointer
  // become null before the check.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull());
}

TEST_F(CompareWindowTest, ARefusedOrCancelledFileKeepsTheSide) {
  TFDevice& w = OpenWindow();
  const QString good = WriteFile(QStringLiteral("obiekt.TVK"), kThreeChanges);
  // edWePob1 gets a text value, and the compare window refuses the file when it loads it.
  const QString bad = WriteFile(QStringLiteral("zly.TVK"), {{"edWePob1", "cztery"}});
  // The second refused case is a file that is not a configuration at all.
  QFile foreign(DataPath(QStringLiteral("obcy.TVK")));
  ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
  foreign.write("to nie jest konfiguracja\r\n");
  foreign.close();
  TCompareForm* form = OpenFromMenu(w);
  ASSERT_NE(form, nullptr);
  dialogs_->fileNames.push_back(good);
  QTest::mouseClick(Button(*form, "bbFile2"), Qt::LeftButton);
  ASSERT_EQ(form->Rows().size(), 3u);

  for (const QString& refused : {bad, foreign.fileName()}) {
    SCOPED_TRACE(refused.toStdString());
    dialogs_->messages.clear();
    dialogs_->fileNames.push_back(refused);
    QTest::mouseClick(Button(*form, "bbFile2"), Qt::LeftButton);
    ASSERT_EQ(dialogs_->messages.size(), 1u);
    EXPECT_EQ(dialogs_->messages[0].kind, MessageKind::Error);
    // The error box has to appear after the busy cursor is gone.
    EXPECT_FALSE(dialogs_->messages[0].busyCursor);
    EXPECT_EQ(Text(*form, "laSide2"), QStringLiteral("obiekt.TVK"));
    EXPECT_EQ(form->Rows().size(), 3u);
  }
  dialogs_->messages.clear();
  // The file-name queue is empty now, so the scripted dialog returns an empty name; this counts as
  // a cancel and shows no message.
  QTest::mouseClick(Button(*form, "bbFile2"), Qt::LeftButton);  // no name: cancelled
  EXPECT_TRUE(dialogs_->messages.empty());
  EXPECT_EQ(Text(*form, "laSide2"), QStringLiteral("obiekt.TVK"));
}

TEST_F(CompareWindowTest, TwoConfigurationsDifferingOnlyAtTheLastPhonePositionShowThatOneRow) {
  TFDevice& w = OpenWindow();
  // The left side is a realistic configuration in CLIP/SMS mode, written once and loaded into side
  // 1.
  const ValueList installed = test::RealisticConfiguration(2, test::OperatingMode::ClipSms);
  // The number, the name or the report of position 36, one at a time.
  const std::vector<std::pair<std::string, std::string>> changes = {
      {"edStacja36", "+48600100200"}, {"edSBNazwa36", "Sklep"}, {"cmSBOpis36", "126"}};
  // This makes sure the report change really differs from the installed value; otherwise the
  // one-row check could not fail.
  ASSERT_NE(installed.ReadText("cmSBOpis36"), "126");
  const QString left = DataPath(QStringLiteral("przed.TVK"));
  ASSERT_TRUE(WriteConfigurationFile(left.toStdString(), installed, {}).ok());
  TCompareForm* form = OpenFromMenu(w);
  ASSERT_NE(form, nullptr);
  dialogs_->fileNames.push_back(left);
  QTest::mouseClick(Button(*form, "bbFile1"), Qt::LeftButton);
  for (const auto& [name, value] : changes) {
    SCOPED_TRACE(name);
    // Each change gets its own file, made from a copy of the installed values, so exactly one
    // parameter differs from the left side.
    ValueList changed = installed;
    changed.SetValue(name, value);
    const QString right = DataPath(QString::fromStdString(name) + QStringLiteral(".TVK"));
    ASSERT_TRUE(WriteConfigurationFile(right.toStdString(), changed, {}).ok());
    dialogs_->fileNames.push_back(right);
    QTest::mouseClick(Button(*form, "bbFile2"), Qt::LeftButton);
    ASSERT_TRUE(dialogs_->messages.empty()) << dialogs_->MessageTexts().join(u'\n').toStdString();
    ASSERT_EQ(form->Rows().size(), 1u);
    EXPECT_NE(form->Rows()[0].names.find(name), std::string::npos) << form->Rows()[0].names;
    EXPECT_NE(form->Rows()[0].caption.find("36"), std::string::npos) << form->Rows()[0].caption;
    EXPECT_EQ(Text(*form, "laCount"), QStringLiteral("Liczba różnic: 1"));
  }
}

TEST_F(CompareWindowTest, TheDeviceIsOfferedOnlyWithAConnection) {
  TFDevice& w = OpenWindow();
  bool connected = false;
  const ValueList device = EditorConfiguration({{"edKonto", "1234"}});
  // The reader has two parts: a connection check that reads `connected`, and a read that fills the
  // list with `device`. Both capture locals by reference.
  SetCompareDeviceReader(w, {[&] { return connected; }, [&](ValueList& list) {
                               list = device;
                               return true;
                             }});
  TCompareForm* form = OpenFromMenu(w);
  ASSERT_NE(form, nullptr);
  QPushButton* fromDevice = Button(*form, "bbDevice2");
  ASSERT_NE(fromDevice, nullptr);
  EXPECT_FALSE(fromDevice->isEnabled());
  EXPECT_EQ(fromDevice->toolTip(), QStringLiteral("Brak połączenia z urządzeniem"));

  connected = true;
  // Hiding the window and using the menu again brings back the same window, and the device button
  // becomes enabled once the connection check returns true.
  form->hide();
  OpenFromMenu(w);  // the menu again brings the same window up
  EXPECT_EQ(w.findChildren<TCompareForm*>().size(), 1);
  ASSERT_TRUE(fromDevice->isEnabled());
  QTest::mouseClick(fromDevice, Qt::LeftButton);
  EXPECT_EQ(Text(*form, "laSide2"), QStringLiteral("Urządzenie"));
  ASSERT_EQ(form->Rows().size(), 1u);
  // Only edKonto was changed, so the single row names it and shows the device's value on the
  // right.
  EXPECT_EQ(form->Rows()[0].names, "edKonto");
  EXPECT_EQ(form->Rows()[0].right, "1234");
}

}  // namespace
}  // namespace tarvek::testing
