// The transmission window connected to kt512-sim with staged event records
// and memory, and helpers to press "Pobierz zdarzenia" and look at the
// event list that opens.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QHeaderView>
#include <QSpinBox>
#include <QLabel>
#include <QTableView>
#include <chrono>
#include <thread>

#include "comm/operation_table.h"
#include "transmit_fixture.h"
#include "ui/transmit/event_reading_command.h"

namespace tarvek::testing {

// What the event list showed while it was open.
struct ShownList {
  bool opened = false;
  QStringList rows;
  QString count;  // laEvCnt
  bool maximized = false;
  bool fixedPitch = false;
  QString note;
  int noteColorRed = -1;
};

inline void ClickButton(QWidget& window, const char* name) {
  auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
  ASSERT_NE(button, nullptr) << name;
  QTest::mouseClick(button, Qt::LeftButton);
}

class EventReadingTest : public TransmitTest {
 protected:
  void SetUp() override {
    TransmitTest::SetUp();
    SetEventListPause([this](int ms) { pauses_.push_back(ms); });
  }
  void TearDown() override {
    SetEventListPause({});
    TransmitTest::TearDown();
  }

  // A file of records for --events-file, newest first.
  QString EventsFile(const QStringList& records) {
    const QString path = folder_.path() + QStringLiteral("/events.txt");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(records.join(QLatin1Char('\n')).toLatin1() + "\n");
    return path;
  }

  static QStringList GridRows(QWidget& list) {
    auto* grid = list.findChild<QTableView*>(QStringLiteral("dgEvents"));
    QStringList rows;
    for (int r = 0; r < grid->model()->rowCount(); ++r) rows << grid->model()->index(r, 0).data().toString();
    return rows;
  }

  // The next event list is looked at, then `then` runs in it (a save, say)
  // and it is closed with bbClose.
  void OnEventList(ShownList& shown, std::function<void(QDialog&)> then = {}) {
    dialogs_->dialogActions.push_back([&shown, then](QDialog& list) {
      list.show();
      QApplication::processEvents();
      shown.opened = true;
      shown.rows = GridRows(list);
      shown.count = list.findChild<QLabel*>(QStringLiteral("laEvCnt"))->text();
      shown.maximized = list.isMaximized();
      auto* grid = list.findChild<QTableView*>(QStringLiteral("dgEvents"));
      shown.fixedPitch = QFontInfo(grid->font()).fixedPitch();
      auto* note = list.findChild<QLabel*>(QStringLiteral("laSBNumbers"));
      shown.note = note->isVisible() ? note->text() : QString();
      shown.noteColorRed = note->palette().color(QPalette::WindowText).red();
      if (then) then(list);
      Click(list, "bbClose");
      return list.result();
    });
  }

  // Types the number of "Ostatnie" into edEvCount as the user does.
  static void TypeEventCount(TModTransmitForm& form, const QString& digits) {
    auto* field = form.findChild<QSpinBox*>(QStringLiteral("edEvCount"));
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, digits);
    QTest::keyClick(field, Qt::Key_Tab);
  }

  // Session lines of the simulator for one operation ("GetEvent", "Get").
  // The simulator prints them from its own process: waits (briefly) until
  // at least `waitFor` are in, so that a count taken after the last
  // session's line is the whole count.
  static std::vector<std::string> SimSessions(const test::SimProcess& sim, const std::string& op,
                                              std::size_t waitFor = 0) {
    std::vector<std::string> found;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
      found.clear();
      for (const std::string& line : sim.lines_starting("session ")) {
        if (line.find(" " + op + " ") != std::string::npos) found.push_back(line);
      }
      if (found.size() >= waitFor) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < deadline);
    return found;
  }

  std::vector<int> pauses_;
};

}  // namespace tarvek::testing
