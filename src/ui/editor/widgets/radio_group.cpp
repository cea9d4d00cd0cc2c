/*
 * Radio buttons sit in an exclusive QButtonGroup whose ids are the item positions, with a parallel
 * list of codes. The grid is rebuilt after each layout change. The group's signals are turned into
 * the widget's clicked and itemIndexChanged signals, and "nothing checked" is reached by briefly
 * making the group non-exclusive.
 */
#include "ui/editor/widgets/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <algorithm>
#include <QGridLayout>

namespace tarvek {

RadioGroup::RadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent),
      layout_(new QGridLayout(this)),
      group_(new QButtonGroup(this)) {
  group_->setExclusive(true);
  connect(group_, &QButtonGroup::idClicked, this, [this] { emit clicked(); });
  // Only the newly checked button reports "on", so a change of item emits once, not also for the
  // unchecked one.
  connect(group_, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on) emit itemIndexChanged(ItemIndex());
  });
}

void RadioGroup::AddItem(const QString& text, int code) {
  auto* button = new QRadioButton(text, this);
  // The id is the count before appending, i.e. the item's index, which is what ItemIndex relies
  // on.
  group_->addButton(button, count());
  buttons_.append(button);
  codes_.append(code);
  PlaceItems();
}

void RadioGroup::SetColumns(int columns) {
  columns_ = std::max(1, columns);
  PlaceItems();
}

// Items fill the columns top to bottom, the first column first, each column
// as long as the first.
void RadioGroup::PlaceItems() {
  for (QRadioButton* button : buttons_) layout_->removeWidget(button);
  // With 7 items in 3 columns, rows is 3: items 0-2 go in column 0, 3-5 in column 1 and 6 in
  // column 2. With no items the loop below doesn't run, so rows being 0 divides nothing.
  const int rows = (count() + columns_ - 1) / columns_;
  for (int i = 0; i < count(); ++i) layout_->addWidget(buttons_[i], i % rows, i / rows);
  for (int column = 0; column < columns_; ++column) layout_->setColumnStretch(column, 1);
}

void RadioGroup::ClearItems() {
  for (QRadioButton* button : buttons_) {
    group_->removeButton(button);
    // Deleting the button also takes it out of the grid.
    delete button;
  }
  buttons_.clear();
  codes_.clear();
}

QString RadioGroup::ItemText(int index) const {
  return index >= 0 && index < count() ? buttons_[index]->text() : QString();
}

int RadioGroup::ItemCode(int index) const {
  return index >= 0 && index < count() ? codes_[index] : 0;
}

int RadioGroup::ItemIndex() const { return group_->checkedId(); }

void RadioGroup::SetItemIndex(int index) {
  // With no items this gives -1, so the none path below is taken.
  if (index >= count()) index = count() - 1;
  if (index < 0) {
    if (QAbstractButton* checked = group_->checkedButton()) {
      // An exclusive group refuses to uncheck its last button.
      group_->setExclusive(false);
      checked->setChecked(false);
      group_->setExclusive(true);
      emit itemIndexChanged(-1);
    }
    return;
  }
  buttons_[index]->setChecked(true);
}

int RadioGroup::ChosenCode(int none) const {
  const int index = ItemIndex();
  return index >= 0 ? codes_[index] : none;
}

void RadioGroup::ChooseCode(std::int64_t code) {
  // Compared on the full value: a code beyond the int range matches nothing.
  int index = -1;
  for (int i = 0; i < codes_.size(); ++i) {
    if (codes_[i] == code) index = i;
    if (index >= 0) break;
  }
  // With no items SetItemIndex(0) becomes -1 and clears any check.
  SetItemIndex(index >= 0 ? index : 0);
}

QString RadioGroup::ChosenText() const { return ItemText(ItemIndex()); }

}  // namespace tarvek
