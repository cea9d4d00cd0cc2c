// The event list window: its save dialog, the exported file byte for byte
// (after a reading from kt512-sim and from a list of rows), and a failed
// write that leaves the file, the cursor and the current row as they were.
#include <QItemSelectionModel>

#include "event_test_support.h"
#include "file_size_limit.h"
#include "ui/events/event_list_model.h"
#include "ui/events/t_fevents.h"

namespace tarvek::testing {
namespace {

// Returns an empty array when the file cannot be opened, so a missing file differs from any
// expected content.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Windows-1250: "ś" is 0x9C, "ę" 0xEA.
const QByteArray kThreeEventsFile =
    "2024-03-15 10:20:30             Uzbrojenie systemu (wej\x9C" "cie)\r\n"
    "2024-03-14 08:00:00     Pobudzenie linii wej\x9C" "ciowej (2)\r\n"
    "2024-03-13 23:59:59 Dodzwonienie si\xEA na wybrany numer (5)\r\n";

TEST_F(EventReadingTest, SavingAReadListWritesEachShownLineInWindows1250WithCrLf) {
  test::SimConfig config;
  config.extra = {"--events-file",
                  EventsFile({QStringLiteral("0100240315102030"), QStringLiteral("0302240314080000"),
                              QStringLiteral("2505240313235959")})
                      .toStdString()};
  test::SimProcess sim(config);
  OpenWindow();
  ASSERT_TRUE(OpenClient(sim));
  const QString text = DataPath(QStringLiteral("zdarzenia.TXT"));
  const QString csv = DataPath(QStringLiteral("zdarzenia.CSV"));
  // Two names are queued for the two save dialogs, the text one first, then the CSV one.
  dialogs_->fileNames = {text, csv};
  ShownList shown;
  InTools([&](TModTransmitForm& form) {
    OnEventList(shown, [](QDialog& list) {
      // Both saves run while the list is open.
      Click(list, "bbSave");
      Click(list, "bbSave");
    });
    // The list action is registered before this click, which starts the reading that opens the
    // list.
    Click(form, "bbGetEvents");
  });
  ASSERT_TRUE(shown.opened);
  EXPECT_EQ(ReadAll(text), kThreeEventsFile);
  // The CSV choice names the ";" joining; the content is the same.
  EXPECT_EQ(ReadAll(csv), kThreeEventsFile);
  ASSERT_EQ(dialogs_->fileRequests.size(), 2u);
  // Filter, suffix and the overwrite prompt are checked on the first request only.
  const FileDialogRequest& request = dialogs_->fileRequests[0];
  EXPECT_EQ(request.filter,
            QStringLiteral("Pliki tekstowe (*.TXT);;Pliki CSV (*.CSV);;Wszyskie pliki (*.*)"));
  EXPECT_EQ(request.defaultSuffix, QStringLiteral("TXT"));
  EXPECT_TRUE(request.confirmOverwrite);
  EXPECT_TRUE(dialogs_->messages.empty());
}

class EventListWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    // Each test gets a fresh temporary folder for its application context.
    InitAppContext(folder_.path(), false);
  }

  static void Click(QWidget& window, const char* name) { ClickButton(window, name); }

  QString Path(const char* name) const { return folder_.path() + QLatin1Char('/') + QLatin1String(name); }

  QTemporaryDir folder_;
  ScopedScriptedDialogs dialogs_;
  // Four rows, one of them empty. The first row ends in the byte 0x9C, which the file tests expect
  // back unchanged.
  EventListModel model_{{{"    linia\x9C", -1}, {"drugi [600111222]", 4}, {"", -1}, {"ostatni", -1}}};
};

TEST_F(EventListWindow, OpensOnTheFirstRowAndCountsTheRows) {
  T_FEvents list(model_);
  list.show();
  auto* grid = list.findChild<QTableView*>(QStringLiteral("dgEvents"));
  // The window starts on row 0 with the grid focused and the station column hidden.
  EXPECT_EQ(grid->currentIndex().row(), 0);
  EXPECT_EQ(list.focusWidget(), grid);
  EXPECT_EQ(list.findChild<QLabel*>(QStringLiteral("laEvCnt"))->text(), QStringLiteral("4"));
  EXPECT_EQ(list.windowTitle(), QStringLiteral("Zdarzenia"));
  EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Zdarzenie"));
  EXPECT_TRUE(grid->isColumnHidden(EventListModel::kStationColumn));
  EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), 17);
  EXPECT_EQ(list.minimumSize(), QSize(260, 130));
}

TEST_F(EventListWindow, SavedFileHoldsTheRowsAsTheyAreIncludingEmptyOnes) {
  T_FEvents list(model_);
  list.show();
  dialogs_->fileNames = {Path("out.txt")};
  Click(list, "bbSave");
  // The empty third row still becomes its own CRLF line.
  EXPECT_EQ(ReadAll(Path("out.txt")), QByteArray("    linia\x9C\r\ndrugi [600111222]\r\n\r\nostatni\r\n"));
}

TEST_F(EventListWindow, CancelledSaveDialogWritesNothing) {
  T_FEvents list(model_);
  list.show();
  Click(list, "bbSave");
  EXPECT_EQ(dialogs_->fileRequests.size(), 1u);
  // The one request gave back no name, so no file appears.
  EXPECT_TRUE(QDir(folder_.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(EventListWindow, FailedWriteShowsTheSystemTextAndKeepsFileCursorAndRow) {
  T_FEvents list(model_);
  list.show();
  auto* grid = list.findChild<QTableView*>(QStringLiteral("dgEvents"));
  // A click on row 2 and then Down makes row 3 current, the row both failed saves must keep.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 0)).center());
  QTest::keyClick(grid, Qt::Key_Down);
  ASSERT_EQ(grid->currentIndex().row(), 3);

  // A folder in place of the file: nothing can replace it.
  ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("taken.txt")));
  dialogs_->fileNames = {Path("taken.txt")};
  Click(list, "bbSave");
  ASSERT_EQ(dialogs_->messages.size(), 1u);
  EXPECT_EQ(dialogs_->messages[0].kind, MessageKind::Error);
  EXPECT_FALSE(dialogs_->messages[0].text.isEmpty());
  // The error is shown with the normal cursor, and no override cursor is left afterwards.
  EXPECT_FALSE(dialogs_->messages[0].busyCursor);
  EXPECT_TRUE(QFileInfo(Path("taken.txt")).isDir());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(grid->updatesEnabled());
  EXPECT_EQ(grid->currentIndex().row(), 3);

  // An existing export is replaced only by a complete one.
  QFile old(Path("old.txt"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("earlier\r\n");
  old.close();
  // A write that fails half-way (a full disk) leaves the earlier export whole
  // and no temporary file behind.
  {
    // The export is 42 bytes (12 + 19 + 2 + 9 per line), above the 12-byte limit, so the write
    // stops part way. The limit ends with this block.
    FileSizeLimit full(12);
    dialogs_->fileNames = {Path("old.txt")};
    Click(list, "bbSave");
  }
  ASSERT_EQ(dialogs_->messages.size(), 2u) << ReadAll(Path("old.txt")).toStdString();
  EXPECT_EQ(dialogs_->messages[1].kind, MessageKind::Error);
  EXPECT_EQ(ReadAll(Path("old.txt")), QByteArray("earlier\r\n"));
  // Hidden files are listed too, so a leftover temporary file would show here.
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.txt")});
  dialogs_->fileNames = {Path("old.txt")};
  // Without the limit, the same save now replaces the old file completely.
  Click(list, "bbSave");
  EXPECT_EQ(ReadAll(Path("old.txt")), QByteArray("    linia\x9C\r\ndrugi [600111222]\r\n\r\nostatni\r\n"));
  EXPECT_EQ(grid->currentIndex().row(), 3);
}

TEST_F(EventListWindow, CloseButtonAndEscCloseTheList) {
  T_FEvents list(model_);
  list.show();
  Click(list, "bbClose");
  EXPECT_FALSE(list.isVisible());
  list.show();
  // Esc on the grid closes the window as the button does.
  QTest::keyClick(list.findChild<QTableView*>(QStringLiteral("dgEvents")), Qt::Key_Escape);
  EXPECT_FALSE(list.isVisible());
}

}  // namespace
}  // namespace tarvek::testing
