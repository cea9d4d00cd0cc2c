/*
 * Checks what the main window does with the protocol libraries it finds in the fixture folder's
 * Program/Protocols at startup. It covers the warning when there are none, the error for two
 * libraries of one protocol, which connect commands get enabled, and how SelectProtocol picks a
 * protocol, either on its own or through the selection dialog. Modal dialogs never block: each one
 * runs the next callback queued in dialogs_->dialogActions, and the callback's return value
 * becomes the dialog's result.
 */
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "comm/library_list.h"
#include "comm/loaded_library.h"
#include "ui/transmit/transmit_window.h"
#include "fixture_libraries.h"
#include "ui/common/busy_cursor.h"
#include "ui/transmit/select_protocol_form.h"
#include "window_fixture.h"

namespace tarvek::testing {
namespace {

class LibraryStartupTest : public WindowTest {
 protected:
  // Copies each named fixture library into the protocols folder under the given file name. It has
  // to run before the window is built, because the window searches the folder while it is being
  // constructed.
  void Put(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<std::pair<std::string, std::string>> sources;
    for (const auto& [target, name] : files) sources.emplace_back(test::FixtureLibrary(target), name);
    test::FillFolder(folder_.path().toStdString() + "/Program/Protocols", sources);
  }
};

TEST_F(LibraryStartupTest, NoLibraryGivesTheWarningAndNoConnectCommands) {
  // No Put call, so the folder is empty and building the window alone raises the warning.
  TFDevice window;
  EXPECT_EQ(dialogs_->MessageTexts(),
            QStringList{QStringLiteral("Brak bibliotek obsługi transmisji!\nKomunikacja z urządzeniem nie będzie możliwa.")});
  EXPECT_EQ(dialogs_->messages[0].kind, MessageKind::Warning);
  EXPECT_EQ(dialogs_->messages[0].caption, QStringLiteral("Ostrzeżenie"));
  window.UpdateActions();
  EXPECT_FALSE(window.Action(QStringLiteral("acConnect"))->isEnabled());
}

TEST_F(LibraryStartupTest, FoundLibrariesGiveNoWarningAndDriveTheConnectCommands) {
  Put({{"fixture_local20_o1", "a.so"}, {"fixture_net40_o5", "B.SO"}});
  TFDevice& window = OpenWindow();
  EXPECT_TRUE(dialogs_->messages.empty());
  ASSERT_EQ(ProtocolLibraries().size(), 2u);
  // B.SO comes first even though a.so sorts first by name, so the list is not in file-name order.
  // The upper-case extension is still picked up.
  EXPECT_EQ(ProtocolLibraries()[0].FileName, "B.SO");
  EXPECT_TRUE(window.Action(QStringLiteral("acConnect"))->isEnabled());
  EXPECT_TRUE(window.Action(QStringLiteral("acLocalConnect"))->isEnabled());
  // Network connections wait for a finished configuration.
  EXPECT_FALSE(window.Action(QStringLiteral("acNetConnect"))->isEnabled());
  window.SetFinished(true);
  EXPECT_TRUE(window.Action(QStringLiteral("acNetConnect"))->isEnabled());
  // No connection has been opened here, so acComm stays off.
  EXPECT_FALSE(window.Action(QStringLiteral("acComm"))->isEnabled());
}

TEST_F(LibraryStartupTest, SecondLibraryOfOneProtocolIsAnErrorAndEndsTheSearch) {
  // The error names a.so and b.so as sharing one protocol. The search stops there, so c.so is
  // never listed and only a.so is kept.
  Put({{"fixture_local20_o1", "a.so"}, {"fixture_dup20_o3", "b.so"}, {"fixture_net40_o5", "c.so"}});
  TFDevice window;
  ASSERT_EQ(dialogs_->messages.size(), 1u);
  EXPECT_EQ(dialogs_->messages[0].kind, MessageKind::Error);
  EXPECT_EQ(dialogs_->messages[0].text,
            QStringLiteral("Protokół został zdefiniowany w więcej niż jednej bibliotece.\n"
                           "Biblioteka \"a.so\" oraz biblioteka \"b.so\" opisują ten sam protokół."));
  ASSERT_EQ(ProtocolLibraries().size(), 1u);
  EXPECT_EQ(ProtocolLibraries()[0].FileName, "a.so");
}

TEST_F(LibraryStartupTest, OneFittingLibraryIsTakenWithoutAsking) {
  Put({{"fixture_local20_o1", "a.so"}, {"fixture_net40_o5", "b.so"}});
  OpenWindow();
  // Each kind has a single library here, so no dialog runs. The network library only counts when
  // the last argument is true.
  EXPECT_EQ(SelectProtocol(ProtocolLibraries(), TARVEK_KIND_LOCAL, false), 0x20);
  EXPECT_EQ(SelectProtocol(ProtocolLibraries(), TARVEK_KIND_NETWORK, false), std::nullopt);
  EXPECT_EQ(SelectProtocol(ProtocolLibraries(), TARVEK_KIND_NETWORK, true), 0x40);
  EXPECT_TRUE(dialogs_->dialogActions.empty());
}

TEST_F(LibraryStartupTest, SeveralLibrariesAreOfferedInTheSelectionWindow) {
  // Two local libraries: the one with the larger Order is listed first.
  Put({{"fixture_local20_o1", "a.so"}, {"fixture_no_session", "b.so"}, {"fixture_net40_o5", "c.so"}});
  OpenWindow();
  QStringList lines;
  // Set when the dialog opens: okAtFirst is true if OK was enabled or any line was already
  // selected. The test expects false.
  bool okAtFirst = true;
  bool hourglassOverChoice = true;
  dialogs_->dialogActions.push_back([&](QDialog& dialog) {
    // BusyCursor is in scope while this runs, so a null override cursor here shows the hourglass
    // is lifted for the choice.
    hourglassOverChoice = QApplication::overrideCursor() != nullptr;
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("liProtocols"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("bbOK"));
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    okAtFirst = ok->isEnabled() || !list->selectedItems().isEmpty();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Wybierz sposób komunikacji"));
    // Clicks the second line, which is the one expected to give back protocol 0x20.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    return dialog.result();
  });
  {
    // The connect command has the hourglass up; the choice waits without it.
    BusyCursor connecting;
    EXPECT_EQ(SelectProtocol(ProtocolLibraries(), TARVEK_KIND_LOCAL, false), 0x20);
    EXPECT_FALSE(hourglassOverChoice);
    // Once the choice is made, the hourglass of the still-living BusyCursor is back.
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(lines, (QStringList{QStringLiteral("Lokalna (Fixture)"), QStringLiteral("Lokalna (Port A)")}));
  EXPECT_FALSE(okAtFirst);

  // BitBtn2 dismisses the dialog, and the selection then yields no protocol even with the last
  // argument true.
  dialogs_->dialogActions.push_back([](QDialog& dialog) {
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);
    return dialog.result();
  });
  EXPECT_EQ(SelectProtocol(ProtocolLibraries(), TARVEK_KIND_LOCAL, true), std::nullopt);
}

TEST_F(LibraryStartupTest, LibraryMissingAnExportFailsTheConnectionAndRestoresTheMainWindow) {
  // Identification needs only two exports; a connection needs all of them.
  Put({{"fixture_no_session", "partial.so"}});
  OpenWindow();
  ASSERT_EQ(ProtocolLibraries().size(), 1u);
  QStringList rows;
  // Stands in for the modal run of the transmission window: it copies the log rows and accepts.
  dialogs_->dialogActions.push_back([&rows](QDialog& form) {
    auto* grid = form.findChild<QTableView*>(QStringLiteral("RxDBGrid1"));
    for (int r = 0; r < grid->model()->rowCount(); ++r) rows << grid->model()->index(r, 0).data().toString();
    return int(QDialog::Accepted);
  });
  EXPECT_FALSE(OpenDeviceConnection(0x80, RConnectionParams{}, {}, false, window_.get()));
  ASSERT_FALSE(rows.isEmpty());
  EXPECT_EQ(rows.back(), QStringLiteral("Nie powiodło się załadowanie protokołu."));
  // After the failure there is no transmission window, the main window is enabled again, the
  // override cursor is gone and the loading flag is cleared.
  EXPECT_EQ(TransmitWindow(), nullptr);
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(IsLoadingLibrary());
}

}  // namespace
}  // namespace tarvek::testing
