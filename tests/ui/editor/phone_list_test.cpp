#include <QLabel>

#include "config/value_list.h"
#include "editor_fixture.h"
#include "ui/editor/phone_glyph.h"
#include "ui/editor/phone_list_window.h"
#include "ui/editor/station_slots.h"

namespace tarvek::testing {
namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

class PhoneListTest : public EditorTest {
 public:
  // Lines 1 and 2 call (CLIP) on alarm and return, so their phone buttons work.
  void Load(Lines lines) {
    ValueList list;
    for (int n = 1; n <= 3; ++n) {
      list.AddText("cmWeRR" + std::to_string(n), "1");
      list.AddText("cbAlarm" + std::to_string(n), "1");
      list.AddText("cbPowrot" + std::to_string(n), "1");
    }
    for (const auto& [name, value] : lines) list.AddText(name, value);
    // ASSERT_TRUE inside a void helper returns only from Load, not from the calling test, so the
    // test goes on after a failed load.
    ASSERT_TRUE(Window().LoadConfiguration(&list));
    Editor().SelectPage(PageId::We);
  }
  // Slot n serving `id` with the number and name.
  static void AddSlot(Lines& lines, int n, int id, const std::string& number, const std::string& name) {
    const std::string s = std::to_string(n);
    // The report id is stored as decimal text, so 0x40 becomes "64", which is the form later read
    // back from written lists.
    lines.push_back({"cmSBOpis" + s, std::to_string(id)});
    lines.push_back({"edStacja" + s, number});
    lines.push_back({"edSBNazwa" + s, name});
  }
  // Opens the phone list of a report and lets `script` work in it.
  void OpenList(const QString& button, std::function<int(TLSBNum&)> script) {
    // The action is queued before the click because the dialog runs modally inside click(). The
    // scripted dialog hook takes the action as the dialog opens, and the value the script returns
    // becomes the dialog's result.
    dialogs_->dialogActions.push_back([script](QDialog& dialog) {
      auto* list = dynamic_cast<TLSBNum*>(&dialog);
      EXPECT_NE(list, nullptr);
      EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Lista numerów"));
      dialog.show();
      QApplication::processEvents();
      // On a failed cast, the expectation above records the failure and the dialog is treated as
      // cancelled, so no null reference is used.
      return list ? script(*list) : int(QDialog::Rejected);
    });
    W<QToolButton>(button)->click();
    // An action left in the queue means no dialog took it, so the click opened nothing, for
    // example because it showed a refusal message instead.
    EXPECT_TRUE(dialogs_->dialogActions.empty()) << "the list was not opened";
  }
  const StationSlot& Slot(int n) { return Editor().Stations().Slot(n); }
};

// Slots 1 and 2 hold the same +48111 under reports 0x40 and 0x41, and slot 3 adds +48222 to 0x41.
// So the second report has two numbers and the first has one.
TEST_F(PhoneListTest, NumberSharedByTwoReportsIsOfferedOnceAndChosen) {
  Lines lines;
  AddSlot(lines, 1, 0x40, "+48111", "Jan");
  AddSlot(lines, 2, 0x41, "+48111", "Jan");
  AddSlot(lines, 3, 0x41, "+48222", "Ewa");
  Load(lines);
  // The field joins the report's numbers with ", " in slot order.
  EXPECT_EQ(W<QLineEdit>("edSBNumA", 2)->text(), QStringLiteral("+48111, +48222"));
  // Glyph 0 stands for one number and 1 for several, as the change after choosing a second number
  // shows.
  EXPECT_EQ(PhoneGlyphOf(W<QToolButton>("bbAlarm", 1)), 0);
  EXPECT_EQ(PhoneGlyphOf(W<QToolButton>("bbAlarm", 2)), 1);
  OpenList(QStringLiteral("bbAlarm1"), [](TLSBNum& list) {
    // +48111 is held by three slot entries across two reports yet gives a single row. The first
    // report's own number is ticked and +48222 is not.
    EXPECT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.NumberField(0)->text(), QStringLiteral("+48111"));
    EXPECT_TRUE(list.ChosenBox(0)->isChecked());
    EXPECT_FALSE(list.ChosenBox(1)->isChecked());
    // An unticked row's name cannot be edited, and ticking it enables the name.
    EXPECT_FALSE(list.NameField(1)->isEnabled());
    EXPECT_EQ(list.PositionLabel(1)->text(), QStringLiteral("2"));
    // Choosing a second number gives the button its "several" picture.
    list.ChosenBox(1)->click();
    EXPECT_TRUE(list.NameField(1)->isEnabled());
    list.accept();
    return list.result();
  });
  EXPECT_EQ(W<QLineEdit>("edSBNumA", 1)->text(), QStringLiteral("+48111, +48222"));
  EXPECT_EQ(PhoneGlyphOf(W<QToolButton>("bbAlarm", 1)), 1);
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_TRUE(Window().IsModified());
  // OK without a change, and cancel, mark nothing.
  Window().State().ClearModified();
  Window().SetFinished(true);
  for (int result : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
    OpenList(QStringLiteral("bbAlarm1"), [result](TLSBNum& list) {
      // For Accepted the dialog's own OK handling runs before returning; for Rejected only the
      // result is returned.
      if (result == QDialog::Accepted) list.accept();
      return result;
    });
  }
  EXPECT_FALSE(Window().IsModified());
  EXPECT_TRUE(Window().IsFinished());
}

// Thirty slots serve report 0x61 with distinct numbers, which leaves 6 of the 36 slots free.
TEST_F(PhoneListTest, ChoosingMoreThanTheFreeSlotsIsRefusedWithTheExcess) {
  Lines lines;
  for (int n = 1; n <= 30; ++n) AddSlot(lines, n, 0x61, "+4860" + std::to_string(n), "");
  Load(lines);
  OpenList(QStringLiteral("bbAlarm1"), [this](TLSBNum& list) {
    EXPECT_EQ(list.RowCount(), 30);
    // Choosing eight rows for the first report needs eight new slots, but only six are free. So OK
    // is refused with an excess of 8 - 6 = 2 and the dialog stays open.
    for (int i = 0; i < 8; ++i) list.ChosenBox(i)->click();
    list.accept();
    EXPECT_EQ(Messages(), QStringList{QStringLiteral(
                              "Dopuszczalna liczba wybranych numerów została przekroczona o 2.")});
    EXPECT_NE(list.result(), int(QDialog::Accepted));
    // Unticking two rows leaves six, which fit exactly.
    list.ChosenBox(6)->click();
    list.ChosenBox(7)->click();
    list.accept();
    return list.result();
  });
  // Six numbers joined by ", " give five commas.
  EXPECT_EQ(W<QLineEdit>("edSBNumA", 1)->text().count(u','), 5);
  int used = 0;
  for (int n = 1; n <= kStationCount; ++n) used += Slot(n).reportId != 0;
  // The 30 loaded slots plus the 6 new ones fill the table.
  EXPECT_EQ(used, 36);
}

// With all 36 slots taken and no number on the first report, the click shows a message instead of
// the list, so no dialog action is queued.
TEST_F(PhoneListTest, FullTableRefusesToOpenTheListOfAReportWithoutNumbers) {
  Lines lines;
  for (int n = 1; n <= 36; ++n) AddSlot(lines, n, 0x61, "+4870" + std::to_string(n), "");
  Load(lines);
  W<QToolButton>(QStringLiteral("bbAlarm1"))->click();
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("Osiągnięto maksymalną liczbę numerów telefonów.")});
}

TEST_F(PhoneListTest, RepeatedNumberNamesItsPositions) {
  Load({});
  OpenList(QStringLiteral("bbAlarm1"), [this](TLSBNum& list) {
    // An empty table starts with a new chosen row, "+48" and the caret after it.
    EXPECT_EQ(list.RowCount(), 1);
    EXPECT_TRUE(list.ChosenBox(0)->isChecked());
    EXPECT_EQ(list.NumberField(0)->text(), QStringLiteral("+48"));
    EXPECT_EQ(list.NumberField(0)->cursorPosition(), 3);
    EXPECT_EQ(QApplication::focusWidget(), list.NumberField(0));
    const char* numbers[] = {"+481", "+48500", "+483", "+484", "+48500", "+481"};
    for (int i = 0; i < 6; ++i) {
      // Inserted rows come ticked; the refusal below depends on it. Each pass fills the new last
      // row.
      if (i > 0) list.Insert();
      list.NumberField(i)->setText(QString::fromLatin1(numbers[i]));
    }
    // Rows 3 and 0 are unticked. This leaves +48500 ticked at positions 2 and 5, and +481 ticked
    // only at position 6. Positions in the message count from 1.
    list.ChosenBox(3)->click();
    list.ChosenBox(0)->click();
    list.accept();
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Numer \"+48500\" powtarza się na pozycjach: 2, 5")});
    // The number repeated first in the scan is named, not the one that
    // stands first: row 1 returns, but its twin comes after the 500s.
    list.ChosenBox(0)->click();
    list.accept();
    EXPECT_EQ(Messages().last(), QStringLiteral("Numer \"+48500\" powtarza się na pozycjach: 2, 5"));
    // Cancelling after both refusals leaves the first report without a number and slot 1 unused.
    return int(QDialog::Rejected);
  });
  EXPECT_TRUE(W<QLineEdit>("edSBNumA", 1)->text().isEmpty());
  EXPECT_EQ(Slot(1).reportId, 0);
}

// Slots 4 and 9 share +48111 under different reports. Renaming it in one report's list renames
// both slots, and slot 9 keeps its report.
TEST_F(PhoneListTest, RenamingANumberRenamesItInEverySlot) {
  Lines lines;
  AddSlot(lines, 4, 0x40, "+48111", "Stary");
  AddSlot(lines, 9, 0x62, "+48111", "Stary");
  Load(lines);
  OpenList(QStringLiteral("bbAlarm1"), [](TLSBNum& list) {
    list.NameField(0)->setText(QStringLiteral("Nowy"));
    list.accept();
    return list.result();
  });
  EXPECT_EQ(Slot(4).name, QStringLiteral("Nowy"));
  EXPECT_EQ(Slot(9).name, QStringLiteral("Nowy"));
  EXPECT_EQ(Slot(9).reportId, 0x62);
}

TEST_F(PhoneListTest, RemovingANumberFreesItsSlotButKeepsNumberAndName) {
  Lines lines;
  AddSlot(lines, 1, 0x40, "+48111", "Jan");
  AddSlot(lines, 2, 0x40, "+48222", "Ewa");
  Load(lines);
  // Unticking goes on the row the user is on, as a click does, and OK
  // follows at once: a new row is dropped, an existing one loses its tick.
  const auto untickAndConfirm = [](TLSBNum& list, int row) {
    QCheckBox* box = list.ChosenBox(row);
    box->setFocus();
    // Space on the focused box toggles it as a click does, and the current row follows the focus
    // to that box's row.
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(list.CurrentRow(), row);
    list.accept();
    return list.result();
  };
  OpenList(QStringLiteral("bbAlarm1"), [&](TLSBNum& list) {
    // Row 2 is new: "333" is typed after its "+48", and then unticking and OK drop the row,
    // leaving the two stored rows.
    list.Insert();
    QTest::keyClicks(list.NumberField(2), "333");
    const int result = untickAndConfirm(list, 2);
    EXPECT_EQ(list.RowCount(), 2);
    return result;
  });
  EXPECT_EQ(W<QLineEdit>("edSBNumA", 1)->text(), QStringLiteral("+48111, +48222"));
  // The second run unticks the existing +48222 row.
  OpenList(QStringLiteral("bbAlarm1"), [&](TLSBNum& list) { return untickAndConfirm(list, 1); });
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
  EXPECT_EQ(W<QLineEdit>("edSBNumA", 1)->text(), QStringLiteral("+48111"));
  EXPECT_EQ(PhoneGlyphOf(W<QToolButton>("bbAlarm", 1)), 0);
  // Slot 2 is freed by clearing its report id, yet WriteStations still writes its number and name,
  // with "0" as its report.
  EXPECT_EQ(Slot(2).reportId, 0);
  ValueList written;
  Editor().WriteStations(written);
  EXPECT_EQ(written.ReadText("cmSBOpis2"), "0");
  EXPECT_EQ(written.ReadText("edStacja2"), "+48222");
  EXPECT_EQ(written.ReadText("edSBNazwa2"), "Ewa");
  EXPECT_EQ(written.ReadText("cmSBOpis1"), "64");
}

TEST_F(PhoneListTest, RowsAreEditedAsTheTableStoresThem) {
  Lines lines;
  AddSlot(lines, 1, 0x40, "+48111", "Jan");
  AddSlot(lines, 2, 0x41, "+48222", "Ewa");
  Load(lines);
  OpenList(QStringLiteral("bbAlarm1"), [this](TLSBNum& list) {
    // The number takes digits, and "+" only in front.
    QLineEdit* number = list.NumberField(0);
    number->setFocus();
    number->end(false);
    // The typed "a" is dropped and the "+" is refused away from the front, so only 5 is appended
    // to +48111.
    QTest::keyClicks(number, "a+5");
    EXPECT_EQ(number->text(), QStringLiteral("+481115"));
    // Down on the last row starts a new one; Up goes back.
    QTest::keyClick(number, Qt::Key_Down);
    EXPECT_EQ(list.CurrentRow(), 1);
    QTest::keyClick(list.NumberField(1), Qt::Key_Down);
    EXPECT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.NumberField(2)->text(), QStringLiteral("+48"));
    EXPECT_EQ(QApplication::focusWidget(), list.NumberField(2));
    // A chosen row without a number stays in editing.
    list.NumberField(2)->clear();
    QTest::keyClick(list.NumberField(2), Qt::Key_Up);
    EXPECT_EQ(list.CurrentRow(), 2);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Pole 'Numer' musi posiadać wartość")});
    // Not chosen and empty: a new row is dropped, an existing one restored.
    list.ChosenBox(2)->click();
    QTest::keyClick(list.NumberField(2), Qt::Key_Up);
    EXPECT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.CurrentRow(), 1);
    list.NumberField(1)->clear();
    // Row 1 is a stored row, so its emptied number is put back from +48222 and Up then moves on to
    // row 0.
    QTest::keyClick(list.NumberField(1), Qt::Key_Up);
    EXPECT_EQ(list.NumberField(1)->text(), QStringLiteral("+48222"));
    EXPECT_EQ(Messages().last(), QStringLiteral(
        "Pole \"Numer\" nie może być puste. Zostanie przywrócona poprzednia wartość."));
    EXPECT_EQ(list.CurrentRow(), 0);
    // The navigator: last, first, and insert always at the end.
    list.GoLast();
    EXPECT_EQ(list.CurrentRow(), 1);
    list.GoFirst();
    EXPECT_EQ(list.CurrentRow(), 0);
    list.Insert();
    EXPECT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.CurrentRow(), 2);
    EXPECT_EQ(list.PositionLabel(2)->text(), QStringLiteral("3"));
    return int(QDialog::Rejected);
  });
  // Cancel changes nothing.
  EXPECT_EQ(W<QLineEdit>("edSBNumA", 1)->text(), QStringLiteral("+48111"));
  EXPECT_EQ(Slot(1).number, QStringLiteral("+48111"));
}

// The configuration is loaded, written, loaded from the written list and written again. Both
// writes must give identical lines, so reading and writing agree even for values cut on load.
TEST_F(PhoneListTest, SlotsSurviveAWriteReadRoundTrip) {
  Lines lines;
  AddSlot(lines, 1, 0x40, "+48111", "Jan");
  // The name has 19 characters.
  AddSlot(lines, 7, 0x62, "+48333", "Dziewiętnaście zn.X");
  // The 21-digit number is kept to its first 19 characters on load, as checked below.
  AddSlot(lines, 36, 0x41, "+48123456789012345678", "za dlugie imie ponad 19");
  // Every ticked report has a number, as a consistent configuration has.
  AddSlot(lines, 10, 0x42, "+48444", "");
  AddSlot(lines, 11, 0x60, "+48444", "");
  AddSlot(lines, 12, 0x61, "+48555", "");
  Load(lines);
  EXPECT_EQ(Slot(36).number, QStringLiteral("+48123456789012345678").left(19));
  ValueList first;
  Window().WriteConfiguration(first);
  ASSERT_TRUE(Window().LoadConfiguration(&first));
  ValueList second;
  Window().WriteConfiguration(second);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first.lines()[i], second.lines()[i]);
  EXPECT_EQ(W<QLineEdit>("edSBNumP", 3)->text(), QStringLiteral("+48333"));
  // Report 0x41 is written back as decimal 65.
  EXPECT_EQ(second.ReadText("cmSBOpis36"), "65");
  // An unused slot is written with report "0".
  EXPECT_EQ(second.ReadText("cmSBOpis2"), "0");
}

TEST(StationSlotsTest, InactiveSlotsAreWrittenEmpty) {
  StationSlots table;
  table.Slot(3) = {false, 0x40, QStringLiteral("+48111"), QStringLiteral("Jan")};
  table.Slot(4) = {true, 0x41, QStringLiteral("+48222"), QStringLiteral("Ewa")};
  ValueList list;
  table.Write(list);
  // Write emits three lines for every slot, active or not: 3 × 36 = 108.
  EXPECT_EQ(list.size(), 108u);
  // The inactive slot is written with report 0 and an empty number even though it holds 0x40 and
  // +48111.
  EXPECT_EQ(list.ReadText("cmSBOpis3"), "0");
  EXPECT_EQ(list.ReadText("edStacja3"), "");
  EXPECT_EQ(list.ReadText("cmSBOpis4"), "65");
  StationSlots back;
  // Reading the list back marks only slot 4 active.
  back.Read(list);
  EXPECT_TRUE(back.Slot(4).active);
  EXPECT_FALSE(back.Slot(3).active);
  EXPECT_EQ(back.Slot(4).name, QStringLiteral("Ewa"));
}


// The caret sits after "+48" with nothing selected, so the typed digits extend the prefix instead
// of replacing it.
TEST_F(PhoneListTest, TheFirstRowOfAnEmptyListTakesDigitsAfterThePrefix) {
  Load({});
  OpenList(QStringLiteral("bbAlarm1"), [](TLSBNum& list) {
    EXPECT_EQ(list.RowCount(), 1);
    QLineEdit* number = list.NumberField(0);
    EXPECT_EQ(QApplication::focusWidget(), number);
    EXPECT_FALSE(number->hasSelectedText());
    EXPECT_EQ(number->cursorPosition(), 3);
    QTest::keyClicks(number, "601000310");
    EXPECT_EQ(number->text(), QStringLiteral("+48601000310"));
    list.accept();
    return list.result();
  });
  EXPECT_EQ(W<QLineEdit>("edSBNumA", 1)->text(), QStringLiteral("+48601000310"));
}

TEST_F(PhoneListTest, AnExistingNumberEmptiedAndUntickedLeavesTheReport) {
  Lines lines;
  AddSlot(lines, 1, 0x40, "+48111", "Jan");
  AddSlot(lines, 2, 0x40, "+48222", "Ewa");
  Load(lines);
  OpenList(QStringLiteral("bbAlarm1"), [](TLSBNum& list) {
    QLineEdit* number = list.NumberField(0);
    number->setFocus();
    number->selectAll();
    // Selecting all and pressing Backspace empties the stored number.
    QTest::keyClick(number, Qt::Key_Backspace);
    QTest::keyClick(number, Qt::Key_Backtab);  // to the row's tick
    EXPECT_EQ(QApplication::focusWidget(), list.ChosenBox(0));
    // Space unticks the row.
    QTest::keyClick(list.ChosenBox(0), Qt::Key_Space);
    list.accept();
    return list.result();
  });
  // The empty number could not be stored, so the old one came back, but
  // the untick stands.
  EXPECT_EQ(Messages(), QStringList{QStringLiteral(
                            "Pole \"Numer\" nie może być puste. Zostanie przywrócona poprzednia wartość.")});
  EXPECT_EQ(W<QLineEdit>("edSBNumA", 1)->text(), QStringLiteral("+48222"));
  // Only +48222 is left for report 0x40.
  EXPECT_EQ(Editor().Stations().NumbersOf(0x40), QStringList{QStringLiteral("+48222")});
}

}  // namespace
}  // namespace tarvek::testing
