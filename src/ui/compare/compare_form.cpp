// The compare window: sources on top, the differences in a grid, the count
// and the copy and close buttons below.
#include "ui/compare/compare_form.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "config/conversion_error.h"
#include "text/cp1250.h"
#include "ui/common/busy_cursor.h"
#include "ui/common/message_boxes.h"

namespace tarvek {

namespace {

// The column order of the grid; kColumns is the count, five.
enum Column { kPage, kCaption, kNames, kLeft, kRight, kColumns };

// Passed to CompareConfigurations to turn Windows-1250 data text into UTF-8 for the rows.
std::string Utf8Of(std::string_view cp1250) { return FromCp1250(cp1250).toStdString(); }

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The side label's text until that side holds a configuration.
const QString kNotChosen = QStringLiteral("(nie wybrano)");

}  // namespace

// Builds two side groups with one button per source, then the grid and the bottom bar. Buttons are
// named bb + source key + side number, for example bbFile2 for the file source on side 2.
TCompareForm::TCompareForm(std::vector<std::unique_ptr<ConfigurationSource>> sources, QWidget* parent)
    : QDialog(parent), sources_(std::move(sources)) {
  setObjectName(QStringLiteral("TCompareForm"));
  setWindowTitle(QStringLiteral("Porównanie konfiguracji"));
  resize(940, 480);
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  layout->addLayout(top);
  for (int s = 0; s < kSides; ++s) {
    const QString number = QString::number(s + 1);
    auto* group = new QGroupBox(QStringLiteral("Konfiguracja ") + number, this);
    group->setObjectName(QStringLiteral("gbSide") + number);
    auto* g = new QVBoxLayout(group);
    auto* buttons = new QHBoxLayout;
    for (std::size_t i = 0; i < sources_.size(); ++i) {
      auto* button = new QPushButton(sources_[i]->ButtonCaption(), group);
      button->setObjectName(QStringLiteral("bb") + sources_[i]->Key() + number);
      // s and i are captured by value, so each button reads its own side and source.
      connect(button, &QPushButton::clicked, this, [this, s, i] { ReadSide(s, i); });
      buttons->addWidget(button);
      sides_[s].buttons.push_back(button);
    }
    buttons->addStretch(1);
    g->addLayout(buttons);
    sides_[s].label = new QLabel(kNotChosen, group);
    sides_[s].label->setObjectName(QStringLiteral("laSide") + number);
    QFont bold = sides_[s].label->font();
    bold.setBold(true);
    sides_[s].label->setFont(bold);
    g->addWidget(sides_[s].label);
    top->addWidget(group, 1);
  }

  // A read-only grid; rows are selected whole, several at once, for copying.
  table_ = new QTableWidget(0, kColumns, this);
  table_->setObjectName(QStringLiteral("grDifferences"));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setAlternatingRowColors(true);
  table_->verticalHeader()->setVisible(false);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setWordWrap(false);
  layout->addWidget(table_, 1);

  auto* bottom = new QHBoxLayout;
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("laCount"));
  bottom->addWidget(count_, 1);
  // copy_ is kept so that ShowRows can enable it only when there are differences.
  auto* copy = copy_ = new QPushButton(QStringLiteral("Kopiuj"), this);
  copy->setObjectName(QStringLiteral("bbCopy"));
  copy->setToolTip(QStringLiteral("Kopiowanie wszystkich różnic do schowka"));
  auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
  close->setObjectName(QStringLiteral("bbClose"));
  bottom->addWidget(copy);
  bottom->addWidget(close);
  layout->addLayout(bottom);
  connect(copy, &QPushButton::clicked, this, [this] { CopyRows(false); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // Enter in the grid must not close the window.
  copy->setAutoDefault(false);
  close->setAutoDefault(false);

  // Ctrl+C anywhere in the window copies the chosen rows, or all rows when none is chosen.
  auto* copyChosen = new QAction(this);
  copyChosen->setObjectName(QStringLiteral("acCopyRows"));
  copyChosen->setShortcut(QKeySequence::Copy);
  copyChosen->setShortcutContext(Qt::WindowShortcut);
  connect(copyChosen, &QAction::triggered, this, [this] { CopyRows(true); });
  addAction(copyChosen);
  // The grid copies its current cell on Ctrl+C by itself; here it copies rows.
  table_->installEventFilter(this);

  ShowRows();
  RefreshButtons();
}

TCompareForm::~TCompareForm() = default;

// An out-of-range side or source, or a source that is not available, returns false without
// touching the side.
bool TCompareForm::ReadSide(int side, std::size_t sourceIndex) {
  if (side < 0 || side >= kSides || sourceIndex >= sources_.size()) return false;
  ConfigurationSource& source = *sources_[sourceIndex];
  if (!source.Available()) return false;
  ValueList list;
  QString title;
  if (!source.Read(list, title)) return false;
  return SetSide(side, std::move(list), title);
}

bool TCompareForm::SetSide(int side, ValueList list, const QString& title) {
  if (side < 0 || side >= kSides) return false;
  // The whole side is saved so that a refused value can restore its list and title together.
  Side previous = sides_[side];
  sides_[side].list = std::move(list);
  sides_[side].title = title;
  try {
    // The busy cursor is gone before any error box, since it leaves scope while the exception
    // unwinds to the catch.
    BusyCursor hourglass;
    Recompare();
  } catch (const ConversionError& e) {
    // Restoring the side is enough: Recompare had not replaced rows_ yet, so the grid stays as it
    // was.
    sides_[side] = previous;
    ShowError(QString::fromUtf8(e.what()));
    return false;
  }
  ShowRows();
  return true;
}

void TCompareForm::Recompare() {
  // Computed aside, so that a refused value leaves the rows shown before.
  std::vector<DifferenceRow> rows;
  // While a side is missing the rows stay empty, and ShowRows then asks for both sides.
  if (sides_[0].list && sides_[1].list) {
    rows = CompareConfigurations(*sides_[0].list, *sides_[1].list, Utf8Of);
  }
  rows_ = std::move(rows);
}

// The column heading for a side: its title, or "Konfiguracja 1" or "Konfiguracja 2" when the title
// is empty.
std::string TCompareForm::Title(int side) const {
  return (sides_[side].title.isEmpty() ? QStringLiteral("Konfiguracja %1").arg(side + 1)
                                       : sides_[side].title)
      .toStdString();
}

void TCompareForm::ShowRows() {
  for (int s = 0; s < kSides; ++s) {
    // The label shows the title only once the side holds a list.
    sides_[s].label->setText(sides_[s].list ? sides_[s].title : kNotChosen);
  }
  table_->setHorizontalHeaderLabels({QStringLiteral("Strona"), QStringLiteral("Parametr"),
                                     QStringLiteral("Nazwa"), FromUtf8(Title(0)), FromUtf8(Title(1))});
  // The rows are rebuilt in full on every call; setItem hands each item to the table.
  table_->setRowCount(static_cast<int>(rows_.size()));
  for (int r = 0; r < table_->rowCount(); ++r) {
    const DifferenceRow& row = rows_[static_cast<std::size_t>(r)];
    const std::array<const std::string*, kColumns> cells = {&row.page, &row.caption, &row.names,
                                                            &row.left, &row.right};
    for (int c = 0; c < kColumns; ++c) {
      auto* item = new QTableWidgetItem(FromUtf8(*cells[static_cast<std::size_t>(c)]));
      item->setToolTip(item->text());
      table_->setItem(r, c, item);
    }
  }
  table_->resizeColumnsToContents();
  copy_->setEnabled(!rows_.empty());
  // Three messages: a side is missing, there are no differences (with the note that the
  // configurations match), or the count.
  if (!sides_[0].list || !sides_[1].list) {
    count_->setText(QStringLiteral("Wybierz obie konfiguracje do porównania."));
  } else if (rows_.empty()) {
    count_->setText(FromUtf8(DifferenceCountText(0)) + QStringLiteral(" – konfiguracje są zgodne."));
  } else {
    count_->setText(FromUtf8(DifferenceCountText(rows_.size())));
  }
}

// The selected rows are sorted so the text follows the grid order. An empty selection, or
// chosenOnly false, copies every row.
QString TCompareForm::RowsText(bool chosenOnly) const {
  std::vector<int> chosen;
  if (chosenOnly) {
    for (const QModelIndex& index : table_->selectionModel()->selectedRows()) chosen.push_back(index.row());
    std::sort(chosen.begin(), chosen.end());
  }
  if (chosen.empty()) {
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) chosen.push_back(r);
  }
  // The heading line comes first, then one line per row, each ending in a newline.
  std::string text = DifferenceHeading(Title(0), Title(1)) + "\n";
  for (int r : chosen) text += DifferenceLine(rows_[static_cast<std::size_t>(r)]) + "\n";
  return FromUtf8(text);
}

void TCompareForm::CopyRows(bool chosenOnly) {
  // Nothing is copied when there are no differences, and the clipboard is left untouched.
  if (rows_.empty()) return;
  QApplication::clipboard()->setText(RowsText(chosenOnly));
}

bool TCompareForm::eventFilter(QObject* watched, QEvent* event) {
  // Only the grid's own copy keystroke is taken; other keys and other widgets pass on to the
  // dialog.
  if (watched == table_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    CopyRows(true);
    // Consuming the event stops the grid from copying just its current cell.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TCompareForm::showEvent(QShowEvent* event) {
  // Refreshed before showing, so a device connection made while the window was hidden counts.
  RefreshButtons();
  QDialog::showEvent(event);
}

void TCompareForm::changeEvent(QEvent* event) {
  // Only gaining activation triggers a refresh, not losing it.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) RefreshButtons();
  QDialog::changeEvent(event);
}

// Button i on each side matches source i, so both sides follow the same availability, and the
// reason becomes the hint of a disabled button.
void TCompareForm::RefreshButtons() {
  for (int s = 0; s < kSides; ++s) {
    for (std::size_t i = 0; i < sources_.size(); ++i) {
      QString why;
      const bool available = sources_[i]->Available(&why);
      sides_[s].buttons[i]->setEnabled(available);
      sides_[s].buttons[i]->setToolTip(available ? QString() : why);
    }
  }
}

}  // namespace tarvek
