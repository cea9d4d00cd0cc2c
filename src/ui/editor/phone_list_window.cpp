/*
 * A modal window lists phone numbers as rows, each with a position label, a chosen box, a number
 * field and a name field, inside a scroll area with first, last and insert buttons. Fill builds
 * the rows from number=name lines and chosen flags. ShowPhoneList runs the window and, on OK,
 * replaces the caller's lines with ChosenLines. One row is current; when focus, an arrow key or a
 * button leaves it, PostCurrent checks it and stores it or drops it, and may refuse the move.
 * busy_ and filling_ keep the application-wide focus watcher from posting while the code moves the
 * focus itself.
 */
#include "ui/editor/phone_list_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/editor/key_rules.h"
#include "ui/editor/station_slots.h"
#include "ui/common/dialog_service.h"
#include "ui/common/message_boxes.h"

namespace tarvek {

namespace {

// The scroll area is sized to kVisibleRows rows of this height plus 4 pixels.
constexpr int kRowHeight = 28;
// The heading labels and the row cells share these widths so the columns line up; the order
// matches the cells in AddRow.
const std::array<int, 4> kColumnWidths = {40, 60, 170, 170};  // RN, Wybrany, Numer, Opis

}  // namespace

TLSBNum::TLSBNum(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TLSBNum"));
  setWindowTitle(QStringLiteral("Lista numerów"));
  auto* layout = new QVBoxLayout(this);

  auto* navigator = new QWidget(this);
  navigator->setObjectName(QStringLiteral("DBNavigator1"));
  auto* nav = new QHBoxLayout(navigator);
  nav->setContentsMargins(0, 0, 0, 0);
  const std::array<std::pair<const char*, const char*>, 3> buttons = {
      std::pair<const char*, const char*>{"nbFirst", "|◀"}, {"nbLast", "▶|"}, {"nbInsert", "+"}};
  const std::array<const char*, 3> tips = {"Pierwszy", "Ostatni", "Wstaw"};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    auto* b = new QToolButton(navigator);
    b->setObjectName(QString::fromLatin1(buttons[i].first));
    b->setText(QString::fromUtf8(buttons[i].second));
    b->setToolTip(QString::fromUtf8(tips[i]));
    b->setFixedSize(32, 24);
    // Without focus a click leaves the current row focused, so GoFirst, GoLast or Insert post that
    // row themselves.
    b->setFocusPolicy(Qt::NoFocus);
    nav->addWidget(b);
    // The index picks the action: 0 first row, 1 last row, 2 insert.
    connect(b, &QToolButton::clicked, this, [this, i] {
      if (i == 0) GoFirst();
      if (i == 1) GoLast();
      if (i == 2) Insert();
    });
  }
  nav->addStretch(1);
  layout->addWidget(navigator);

  auto* headings = new QHBoxLayout;
  headings->setContentsMargins(4, 0, 4, 0);
  const std::array<const char*, 4> titles = {"", "Wybrany", "Numer", "Opis"};
  for (std::size_t i = 0; i < titles.size(); ++i) {
    auto* label = new QLabel(QString::fromUtf8(titles[i]), this);
    label->setFixedWidth(kColumnWidths[i]);
    label->setAlignment(Qt::AlignCenter);
    headings->addWidget(label);
  }
  headings->addStretch(1);
  layout->addLayout(headings);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("DBCtrlGrid1"));
  scroll_->setWidgetResizable(true);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* inner = new QWidget(scroll_);
  rowsLayout_ = new QVBoxLayout(inner);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);
  // The trailing stretch keeps the rows packed at the top; AddRow inserts each panel just before
  // it.
  rowsLayout_->addStretch(1);
  scroll_->setWidget(inner);
  scroll_->setFixedHeight(kVisibleRows * kRowHeight + 4);
  layout->addWidget(scroll_);

  auto* box = new QDialogButtonBox(this);
  auto* cancel = box->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("bbCancel"));
  auto* ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("bbOK"));
  connect(box, &QDialogButtonBox::accepted, this, &TLSBNum::accept);
  connect(box, &QDialogButtonBox::rejected, this, &TLSBNum::reject);
  layout->addWidget(box);

  // Any focus move into another row goes through OnFocusChanged; the connection is kept so the
  // destructor can cut it.
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                        [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
  setFixedWidth(520);
}

TLSBNum::~TLSBNum() {
  // The rows lose their focus as the window dies; that is no row change.
  disconnect(focusWatch_);
  for (Row& row : rows_) {
    for (QWidget* cell : std::initializer_list<QWidget*>{row.position, row.chosen, row.number, row.name}) {
      cell->removeEventFilter(this);
    }
  }
}

void TLSBNum::Fill(const QStringList& lines, const QList<bool>& chosen, int limit) {
  // While filling_ is set, posting and focus handling are skipped, so the rows are rebuilt without
  // checks.
  filling_ = true;
  while (!rows_.empty()) RemoveLastRow();
  limit_ = limit;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // chosen.value(i) gives false where the flags list is shorter than the lines.
    AddRow(chosen.value(i), LineNumber(lines[i]), LineName(lines[i]), false);
  }
  filling_ = false;
  if (rows_.empty()) {
    // An empty list opens with one new row ready for typing.
    Insert();
  } else {
    current_ = 0;
    rows_[0].chosen->setFocus();
  }
}

QStringList TLSBNum::ChosenLines() const {
  QStringList lines;
  for (const Row& row : rows_) {
    // Only ticked rows are returned, in the number=name form that Fill splits again.
    if (row.chosen->isChecked()) lines << row.number->text() + u'=' + row.name->text();
  }
  return lines;
}

// Both texts are cut to kStationTextLength and the fields are limited to it. The saved snapshot is
// taken after the cut, so a cut value does not count as a change. isNew rows count as changed
// until posted.
void TLSBNum::AddRow(bool chosen, const QString& number, const QString& name, bool isNew) {
  Row row;
  row.panel = new QWidget(scroll_->widget());
  row.panel->setFixedHeight(kRowHeight);
  auto* h = new QHBoxLayout(row.panel);
  h->setContentsMargins(4, 2, 4, 2);
  const int position = static_cast<int>(rows_.size()) + 1;
  row.position = new QLabel(QString::number(position), row.panel);
  row.position->setAlignment(Qt::AlignCenter);
  row.chosen = new QCheckBox(row.panel);
  row.chosen->setObjectName(QStringLiteral("DBCheckBox1"));
  row.chosen->setAutoFillBackground(true);
  row.number = new QLineEdit(number.left(kStationTextLength), row.panel);
  row.number->setObjectName(QStringLiteral("edNumer"));
  row.number->setMaxLength(kStationTextLength);
  InstallPhoneNumberRule(row.number, kStationTextLength);
  row.name = new QLineEdit(name.left(kStationTextLength), row.panel);
  row.name->setObjectName(QStringLiteral("edNazwa"));
  row.name->setMaxLength(kStationTextLength);
  const std::array<QWidget*, 4> cells = {row.position, row.chosen, row.number, row.name};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    cells[i]->setFixedWidth(kColumnWidths[i]);
    h->addWidget(cells[i], 0, i == 1 ? Qt::AlignCenter : Qt::Alignment());
    cells[i]->installEventFilter(this);
  }
  h->addStretch(1);
  row.chosen->setChecked(chosen);
  row.saved = {chosen, row.number->text(), row.name->text()};
  row.isNew = isNew;
  QCheckBox* box = row.chosen;
  // The handler finds the row by its box when it fires, so it needs no index into rows_; the name
  // field is enabled only while the box is ticked.
  connect(box, &QCheckBox::toggled, this, [this, box] {
    for (Row& r : rows_) {
      if (r.chosen == box) SyncNameEnabled(r);
    }
  });
  rowsLayout_->insertWidget(rowsLayout_->count() - 1, row.panel);
  rows_.push_back(row);
  SyncNameEnabled(rows_.back());
}

void TLSBNum::RemoveLastRow() {
  Row row = rows_.back();
  rows_.pop_back();
  // current_ is clamped to the new last row, and becomes -1 when the list empties.
  if (current_ >= static_cast<int>(rows_.size())) current_ = static_cast<int>(rows_.size()) - 1;
  row.panel->hide();
  // The panel is hidden at once and deleted later.
  row.panel->deleteLater();
}

void TLSBNum::SyncNameEnabled(Row& row) { row.name->setEnabled(row.chosen->isChecked()); }

bool TLSBNum::Modified(const Row& row) const {
  return row.isNew || row.chosen->isChecked() != row.saved.chosen ||
         row.number->text() != row.saved.number || row.name->text() != row.saved.name;
}

// PostCurrent returns false only when a ticked row has an empty number, after focusing that field.
// For example, if an existing row "123" is unticked and its number cleared, it gets the warning,
// "123" comes back, and the row is saved as unticked "123".
bool TLSBNum::PostCurrent(bool abandonUnchosen) {
  if (filling_ || current_ < 0 || current_ >= RowCount()) return true;
  Row& row = rows_[current_];
  if (!Modified(row)) return true;
  const bool chosen = row.chosen->isChecked();
  // A new row left unchosen is dropped. An existing row is stored as usual:
  // undoing its change would tick a number again that the user has just
  // unticked and keep it on the report.
  if (abandonUnchosen && !chosen && row.isNew) {
    RemoveLastRow();
    return true;
  }
  if (!chosen && row.number->text().isEmpty()) {
    // Nothing to keep: the change is undone.
    if (row.isNew) {
      RemoveLastRow();
      return true;
    }
    // The number comes back, but the untick stands: the number leaves the
    // report, as unticking alone would have done.
    ShowWarning(QStringLiteral(
        "Pole \"Numer\" nie może być puste. Zostanie przywrócona poprzednia wartość."));
    row.number->setText(row.saved.number);
  }
  if (chosen && row.number->text().isEmpty()) {
    ShowError(QStringLiteral("Pole 'Numer' musi posiadać wartość"));
    row.number->setFocus();
    return false;
  }
  // From here the row counts as unchanged until it is edited again.
  row.saved = {chosen, row.number->text(), row.name->text()};
  row.isNew = false;
  return true;
}

// busy_ covers the posting and the focus change, so the focus moves made here are not taken for
// row changes. The result is false when posting fails or the target is out of range.
bool TLSBNum::MoveTo(int target, QWidget* focusLike) {
  if (busy_) return false;
  busy_ = true;
  const bool posted = PostCurrent();
  busy_ = false;
  if (!posted) return false;
  if (target < 0 || target >= RowCount()) return false;
  current_ = target;
  Row& row = rows_[target];
  QWidget* focus = row.chosen;
  if (focusLike) {
    // A focusLike outside every row falls back to the target row's own widgets, so focus lands on
    // the chosen box.
    const Row& from = rows_[RowOf(focusLike) >= 0 ? RowOf(focusLike) : target];
    if (focusLike == from.number) focus = row.number;
    if (focusLike == from.name && row.name->isEnabled()) focus = row.name;
  }
  busy_ = true;
  focus->setFocus();
  busy_ = false;
  scroll_->ensureWidgetVisible(row.panel);
  return true;
}

void TLSBNum::GoFirst() { MoveTo(0); }
void TLSBNum::GoLast() { MoveTo(RowCount() - 1); }

void TLSBNum::Insert() {
  if (!filling_) {
    busy_ = true;
    const bool posted = PostCurrent();
    busy_ = false;
    if (!posted) return;
  }
  // A new row is ticked and starts with the "+48" prefix; position 3 puts the caret after it.
  AddRow(true, QStringLiteral("+48"), QString(), true);
  current_ = RowCount() - 1;
  Row& row = rows_.back();
  busy_ = true;
  row.number->setFocus();
  row.number->setCursorPosition(3);
  busy_ = false;
  scroll_->ensureWidgetVisible(row.panel);
}

int TLSBNum::RowOf(const QWidget* w) const {
  for (int i = 0; i < RowCount(); ++i) {
    if (w && (w == rows_[i].panel || rows_[i].panel->isAncestorOf(w))) return i;
  }
  return -1;
}

void TLSBNum::OnFocusChanged(QWidget* now) {
  if (busy_ || filling_) return;
  const int target = RowOf(now);
  // Moves within the current row, or out of all rows, need no posting.
  if (target < 0 || target == current_) return;
  busy_ = true;
  const int before = current_;
  const bool posted = PostCurrent();
  // If posting fails, focus goes back to the previous row's number field and current_ stays. The
  // bounds check is needed because posting may have removed the last row.
  if (!posted && before >= 0 && before < RowCount()) {
    rows_[before].number->setFocus();
  } else if (target < RowCount()) {
    current_ = target;
  }
  busy_ = false;
}

bool TLSBNum::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  const int row = RowOf(w);
  // Only widgets inside a row are handled; everything else passes through.
  if (row < 0) return false;
  if (event->type() == QEvent::FocusIn && w == rows_[row].number && rows_[row].isNew &&
      rows_[row].number->text() == QStringLiteral("+48")) {
    // The field selects its text as it takes the focus (also when the window
    // comes up); the caret goes after the prefix once it has, so the first
    // digit typed follows "+48" instead of replacing it.
    QLineEdit* number = rows_[row].number;
    // Queued, the call runs after the field's own focus handling.
    QMetaObject::invokeMethod(
        number, [number] { number->end(false); }, Qt::QueuedConnection);
  }
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Arrow keys are consumed. Up keeps the column and does nothing on the first row; Down opens a
    // new row from the last one.
    if (key == Qt::Key_Up) {
      if (row > 0) MoveTo(row - 1, w);
      return true;
    }
    if (key == Qt::Key_Down) {
      if (row + 1 < RowCount()) {
        MoveTo(row + 1, w);
      } else {
        Insert();
      }
      return true;
    }
  } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    // The focused chosen box stands out in the hot-light colour.
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
      QPalette pal = box->palette();
      // AddRow turns on autoFillBackground, so the Window colour fills the box; on focus out the
      // parent's colour comes back.
      pal.setColor(QPalette::Window, event->type() == QEvent::FocusIn
                                         ? QColor(0, 102, 204)
                                         : box->parentWidget()->palette().color(QPalette::Window));
      box->setPalette(pal);
    }
  }
  return false;
}

void TLSBNum::accept() {
  // A row in editing is stored when chosen and abandoned when not.
  busy_ = true;
  const bool posted = PostCurrent(true);
  busy_ = false;
  if (!posted) return;
  int chosenCount = 0;
  // The scan stops at the first chosen row whose number an earlier chosen
  // row already has.
  QStringList seen;
  // Chosen rows "111", "222" and "111" stop at the third one with positions "1, 3". The inner scan
  // also counts unticked rows with that number, and it cuts the list with "..." once it passes 20
  // characters.
  for (int i = 0; i < RowCount(); ++i) {
    if (!rows_[i].chosen->isChecked()) continue;
    ++chosenCount;
    const QString number = rows_[i].number->text();
    if (!seen.contains(number)) {
      seen << number;
      continue;
    }
    QString positions;
    for (int j = 0; j < RowCount(); ++j) {
      if (rows_[j].number->text() != number) continue;
      if (positions.size() > 20) {
        positions += QStringLiteral("...");
        break;
      }
      if (!positions.isEmpty()) positions += QStringLiteral(", ");
      positions += QString::number(j + 1);
    }
    ShowError(QStringLiteral("Numer \"%1\" powtarza się na pozycjach: %2").arg(number, positions));
    return;
  }
  // With a limit of 2 and 3 chosen rows, the message reports an excess of 1.
  if (chosenCount > limit_) {
    ShowError(QStringLiteral("Dopuszczalna liczba wybranych numerów została przekroczona o %1.")
                  .arg(chosenCount - limit_));
    return;
  }
  QDialog::accept();
}

void TLSBNum::reject() {
  // The row being edited is abandoned with the window.
  QDialog::reject();
}

// On cancel the caller's lines stay untouched; on OK they hold only the ticked rows.
bool ShowPhoneList(QStringList& lines, const QList<bool>& chosen, int limit, QWidget* parent) {
  TLSBNum window(parent);
  window.Fill(lines, chosen, limit);
  if (Dialogs().Exec(window) != QDialog::Accepted) return false;
  lines = window.ChosenLines();
  return true;
}

}  // namespace tarvek
