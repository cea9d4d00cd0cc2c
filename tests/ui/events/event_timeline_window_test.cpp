// The event list's timeline and filters after a reading of the fixture log
// from kt512-sim: the counts of every bar against the records, a bar clicked
// selecting its events and selected rows lighting their bars, the filters
// typed and clicked as a person does, the export of the shown or all rows,
// and the printout through the preview into a PDF file.
#include <QBarCategoryAxis>
#include <QCheckBox>
#include <QComboBox>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QProcess>
#include <QItemSelectionModel>

#include "event_test_support.h"
#include "fixture_event_log.h"
#include "ui/events/event_timeline_chart.h"
#include "ui/print/tpreview.h"

namespace tarvek::testing {
namespace {

using test::SimConfig;
using test::SimProcess;

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

template <typename T>
T* Child(QWidget& window, const char* name) {
  auto* child = window.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

QString Shown(QWidget& list) { return Child<QLabel>(list, "laPokazano")->text(); }

// Rows of the grid, by their place in the list.
std::vector<int> SelectedRows(QWidget& list) {
  auto* grid = Child<QTableView>(list, "dgEvents");
  std::vector<int> rows;
  for (const QModelIndex& index : grid->selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

// A person clicks into a field, selects what is there and types.
void TypeInto(QLineEdit& field, const QString& text) {
  QTest::mouseClick(&field, Qt::LeftButton);
  QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty()) {
    QTest::keyClick(&field, Qt::Key_Delete);
  } else {
    QTest::keyClicks(&field, text);
  }
}

class EventTimelineWindow : public EventReadingTest {
 protected:
  // Reads the whole fixture log through the transmission window and runs
  // `body` in the event list that opens.
  void InFixtureList(const std::function<void(QDialog&)>& body) {
    QStringList records;
    for (const std::string& record : FixtureEventLog()) records << QString::fromStdString(record);
    SimConfig config;
    config.extra = {"--events-file", EventsFile(records).toStdString()};
    SimProcess sim(config);
    OpenWindow();
    ASSERT_TRUE(OpenClient(sim));
    ShownList shown;
    InTools([&](TModTransmitForm& form) {
      TypeEventCount(form, QStringLiteral("15"));
      OnEventList(shown, body);
      Click(form, "bbGetEvents");
    });
    ASSERT_TRUE(shown.opened);
    ASSERT_EQ(shown.rows.size(), static_cast<qsizetype>(FixtureEventLog().size()));
  }
};

const auto& kFixtureBars = kFixtureHourlyBars;

TEST_F(EventTimelineWindow, EveryBarCountsTheFixtureRecordsOfItsHourAndKind) {
  InFixtureList([](QDialog& list) {
    auto* chart = Child<EventTimelineChart>(list, "chZdarzenia");
    ASSERT_EQ(chart->BarCount(), static_cast<int>(std::size(kFixtureBars)));
    auto* axis = qobject_cast<QBarCategoryAxis*>(chart->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(axis, nullptr);
    ASSERT_EQ(axis->count(), chart->BarCount());
    for (int bar = 0; bar < chart->BarCount(); ++bar) {
      // Under the bar the hour without its year; the whole period in its tooltip.
      const QString period = QString::fromUtf8(kFixtureBars[bar].label);
      EXPECT_EQ(chart->FullLabel(bar), period);
      EXPECT_EQ(axis->at(bar), period.startsWith(QStringLiteral("2024-")) ? period.mid(5) : period);
      for (EventKind kind : kEventKinds) {
        EXPECT_EQ(chart->DrawnCount(bar, kind), kFixtureBars[bar].counts[static_cast<std::size_t>(kind)])
            << kFixtureBars[bar].label << " kind " << static_cast<int>(kind);
      }
    }
    QStringList legend;
    for (QLegendMarker* marker : chart->chart()->legend()->markers()) legend << marker->label();
    EXPECT_EQ(legend, (QStringList{"Wejścia", "Wyjścia", "Zasilanie", "GSM/GPRS", "Testy", "Dostęp i konfiguracja",
                                   "Inne"}));
    EXPECT_EQ(chart->chart()->title(), QStringLiteral("Zdarzenia w kolejnych godzinach"));
    EXPECT_EQ(Shown(list), QStringLiteral("Pokazano: 15 / 15"));
    // The Part's own count stays the number of events read.
    EXPECT_EQ(Child<QLabel>(list, "laEvCnt")->text(), QStringLiteral("15"));
  });
}

TEST_F(EventTimelineWindow, ClickingABarSelectsItsEventsAndSelectedRowsLightTheirBars) {
  InFixtureList([](QDialog& list) {
    auto* chart = Child<EventTimelineChart>(list, "chZdarzenia");
    auto* grid = Child<QTableView>(list, "dgEvents");
    // The inputs of 22:00: rows 10, 12 and 13 of the list (newest first).
    QTest::mouseClick(chart->viewport(), Qt::LeftButton, {}, chart->SegmentCenter(2, EventKind::Inputs));
    EXPECT_EQ(SelectedRows(list), (std::vector<int>{10, 12, 13}));
    EXPECT_EQ(grid->currentIndex().row(), 10);
    EXPECT_TRUE(chart->IsHighlighted(2, EventKind::Inputs));
    EXPECT_FALSE(chart->IsHighlighted(2, EventKind::Gsm));
    // The SMS sent about it, on top of the same bar.
    QTest::mouseClick(chart->viewport(), Qt::LeftButton, {}, chart->SegmentCenter(2, EventKind::Gsm));
    EXPECT_EQ(SelectedRows(list), (std::vector<int>{11}));
    EXPECT_FALSE(chart->IsHighlighted(2, EventKind::Inputs));
    // The damaged moments sit in "bez daty", not on some hour.
    const int undated = chart->BarCount() - 1;
    QTest::mouseClick(chart->viewport(), Qt::LeftButton, {}, chart->SegmentCenter(undated, EventKind::Other));
    EXPECT_EQ(SelectedRows(list), (std::vector<int>{8}));

    // Rows picked with the mouse: mains back (04:00) and, with Ctrl, mains
    // failed (01:00).
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(6, 0)).center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      grid->visualRect(grid->model()->index(7, 0)).center());
    EXPECT_EQ(SelectedRows(list), (std::vector<int>{6, 7}));
    for (int bar = 0; bar < chart->BarCount(); ++bar) {
      for (EventKind kind : kEventKinds) {
        const bool lit = kind == EventKind::Power && (bar == 5 || bar == 8);
        EXPECT_EQ(chart->IsHighlighted(bar, kind), lit) << bar << " " << static_cast<int>(kind);
      }
    }
    // The arrow keys move the selection and the light with it.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(SelectedRows(list), (std::vector<int>{8}));
    EXPECT_TRUE(chart->IsHighlighted(undated, EventKind::Other));
    EXPECT_FALSE(chart->IsHighlighted(5, EventKind::Power));
  });
}

TEST_F(EventTimelineWindow, FiltersTypedAndClickedNarrowTheListTheTimelineAndTheCount) {
  InFixtureList([](QDialog& list) {
    auto* chart = Child<EventTimelineChart>(list, "chZdarzenia");
    auto* grid = Child<QTableView>(list, "dgEvents");
    auto* text = Child<QLineEdit>(list, "edSzukaj");
    auto* since = Child<QLineEdit>(list, "edOd");
    auto* until = Child<QLineEdit>(list, "edDo");

    // Any letter case finds "Brak zasilania 230V" and "Przywrócenie zasilania 230V".
    TypeInto(*text, QStringLiteral("ZASILANIA 230"));
    EXPECT_EQ(Shown(list), QStringLiteral("Pokazano: 2 / 15"));
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(chart->BarCount(), 4);  // 01:00 .. 04:00
    EXPECT_EQ(chart->FullLabel(0), QStringLiteral("2024-03-13 01:00"));
    TypeInto(*text, QString());
    EXPECT_EQ(Shown(list), QStringLiteral("Pokazano: 15 / 15"));

    // Input 3, reached with Shift+Tab from the text field and chosen with
    // the arrow keys: its trips, its restore, the alarm and the SMS about
    // it, and the trip whose month is 13.
    auto* input = Child<QComboBox>(list, "cmWejscie");
    for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(input->hasFocus());
    for (int i = 0; i < 3; ++i) QTest::keyClick(input, Qt::Key_Down);
    EXPECT_EQ(input->currentText(), QStringLiteral("3"));
    EXPECT_EQ(Shown(list), QStringLiteral("Pokazano: 5 / 15"));
    EXPECT_EQ(chart->BarLabel(chart->BarCount() - 1), QStringLiteral("bez daty"));

    // Without GSM/GPRS: the SMS goes.
    QTest::mouseClick(Child<QCheckBox>(list, "cbRodzaj4"), Qt::LeftButton);
    EXPECT_EQ(Shown(list), QStringLiteral("Pokazano: 4 / 15"));

    // From Tuesday: the undated trip is in no range.
    TypeInto(*since, QStringLiteral("2024-03-12"));
    EXPECT_EQ(Shown(list), QStringLiteral("Pokazano: 3 / 15"));
    EXPECT_EQ(chart->BarCount(), 1);
    EXPECT_EQ(chart->DrawnCount(0, EventKind::Inputs), 3);
    // To Tuesday, reached with Tab from the first date.
    QTest::keyClick(since, Qt::Key_Tab);
    ASSERT_TRUE(until->hasFocus());
    QTest::keyClicks(until, QStringLiteral("2024-03-12"));
    EXPECT_EQ(Shown(list), QStringLiteral("Pokazano: 3 / 15"));
    // A day that does not exist marks the field and keeps the range.
    TypeInto(*until, QStringLiteral("2024-02-30"));
    EXPECT_TRUE(until->styleSheet().contains(QStringLiteral("red")));
    EXPECT_FALSE(until->toolTip().isEmpty());
    EXPECT_EQ(Shown(list), QStringLiteral("Pokazano: 3 / 15"));
    TypeInto(*until, QStringLiteral("2024-03-11"));
    EXPECT_TRUE(until->styleSheet().isEmpty());
    EXPECT_EQ(Shown(list), QStringLiteral("Pokazano: 0 / 15"));
    EXPECT_EQ(chart->BarCount(), 0);

    QTest::mouseClick(Child<QPushButton>(list, "bbWyczysc"), Qt::LeftButton);
    EXPECT_EQ(Shown(list), QStringLiteral("Pokazano: 15 / 15"));
    EXPECT_TRUE(since->text().isEmpty());
    EXPECT_TRUE(Child<QCheckBox>(list, "cbRodzaj4")->isChecked());
    EXPECT_EQ(input->currentIndex(), 0);
    EXPECT_EQ(chart->BarCount(), static_cast<int>(std::size(kFixtureBars)));
  });
}

TEST_F(EventTimelineWindow, AFilteredListExportsTheShownRowsOrAllAsAnswered) {
  const QString shownFile = DataPath(QStringLiteral("pokazane.TXT"));
  const QString allFile = DataPath(QStringLiteral("wszystkie.TXT"));
  dialogs_->fileNames = {shownFile, allFile};
  dialogs_->answers = {Answer::Yes, Answer::No, Answer::Cancel};
  InFixtureList([](QDialog& list) {
    TypeInto(*Child<QLineEdit>(list, "edSzukaj"), QStringLiteral("zasilania"));
    Click(list, "bbSave");
    Click(list, "bbSave");
    Click(list, "bbSave");  // cancelled at the question: no file dialog
  });
  EXPECT_EQ(ReadAll(shownFile), QByteArray("2024-03-13 04:15:00             Przywr\xF3" "cenie zasilania 230V (0)\r\n"
                                           "2024-03-13 01:30:00             Brak zasilania 230V (0)\r\n"));
  EXPECT_EQ(ReadAll(allFile).count("\r\n"), 15);
  ASSERT_EQ(dialogs_->questions.size(), 3);
  EXPECT_TRUE(dialogs_->questions[0].contains(QStringLiteral("(2 z 15)"))) << dialogs_->questions[0].toStdString();
  EXPECT_EQ(dialogs_->fileRequests.size(), 2u);
}

TEST_F(EventTimelineWindow, DrukujPrintsTheShownRowsWithTheTimelineFirstThroughThePreviewIntoAPdf) {
  const QString pdf = DataPath(QStringLiteral("zdarzenia.pdf"));
  int pages = 0;
  InFixtureList([&](QDialog& list) {
    // Inputs only.
    for (int k = 2; k <= kEventKindCount; ++k) {
      QTest::mouseClick(Child<QCheckBox>(list, ("cbRodzaj" + std::to_string(k)).c_str()), Qt::LeftButton);
    }
    ASSERT_EQ(Shown(list), QStringLiteral("Pokazano: 5 / 15"));
    dialogs_->fileNames.push_back(pdf);
    dialogs_->dialogActions.push_back([&pages](QDialog& dialog) {
      auto* preview = qobject_cast<TPreview*>(&dialog);
      EXPECT_NE(preview, nullptr);
      if (preview == nullptr) return int(QDialog::Rejected);
      dialog.show();
      pages = preview->PageCount();
      QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnPrint")), Qt::LeftButton);
      return int(QDialog::Accepted);
    });
    Click(list, "bbDrukuj");
    EXPECT_TRUE(dialogs_->dialogActions.empty()) << "no preview was shown";
  });
  EXPECT_EQ(pages, 1);
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(30000));
  const QString page = QString::fromUtf8(text.readAllStandardOutput());
  // The timeline first: the periods that have events, "bez daty" last.
  const QStringList inOrder{
      "Zdarzenia",        "Pokazano: 5 / 15", "Zdarzenia w kolejnych godzinach", "Wejścia",
      "2024-03-12 22:00", "2024-03-13 08:00", "bez daty",
      "Zdarzenie",        "2024-03-13 08:00:00", "Pobudzenie linii wejściowej (5)",
      "2024-03-12 22:15:00", "Pobudzenie linii wejściowej (3)",
  };
  qsizetype at = 0;
  for (const QString& part : inOrder) {
    const qsizetype found = page.indexOf(part, at);
    EXPECT_GE(found, 0) << "missing after " << at << ": " << part.toStdString() << "\n" << page.toStdString();
    if (found >= 0) at = found + part.size();
  }
  EXPECT_FALSE(page.contains(QStringLiteral("Brak zasilania"))) << "a hidden row was printed";
  EXPECT_FALSE(page.contains(QStringLiteral("2024-03-12 21:00"))) << "an empty hour was printed";
}

}  // namespace
}  // namespace tarvek::testing
