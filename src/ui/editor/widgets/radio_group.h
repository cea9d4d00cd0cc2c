// A captioned group of radio buttons whose items may carry integer codes,
// with "no item chosen" as a real state, as the editor's option groups need.
#pragma once

#include <QGroupBox>
#include <QList>
#include <cstdint>

class QButtonGroup;
class QRadioButton;
class QGridLayout;

namespace tarvek {

class RadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit RadioGroup(const QString& caption = {}, QWidget* parent = nullptr);
  explicit RadioGroup(QWidget* parent) : RadioGroup(QString(), parent) {}

  void AddItem(const QString& text, int code);
  void AddItem(const QString& text) { AddItem(text, count()); }
  void ClearItems();
  // Items are laid out in this many columns (one at first).
  void SetColumns(int columns);
  int Columns() const { return columns_; }
  int count() const { return static_cast<int>(buttons_.size()); }
  QString ItemText(int index) const;
  int ItemCode(int index) const;

  // -1 when no item is chosen.
  int ItemIndex() const;
  // Out-of-range indexes take the nearest end: none for a negative index,
  // the last item for one past the end.
  void SetItemIndex(int index);
  // The chosen item's code, or `none` when nothing is chosen.
  int ChosenCode(int none = 0) const;
  // Chooses the item with that code, or the first item when none has it.
  void ChooseCode(std::int64_t code);
  QString ChosenText() const;
  QRadioButton* Button(int index) const { return buttons_.value(index); }

 signals:
  // A user click on an item (not emitted for changes made by the program).
  void clicked();
  // Any change of the chosen item.
  void itemIndexChanged(int index);

 private:
  void PlaceItems();

  QGridLayout* layout_;
  int columns_ = 1;
  QButtonGroup* group_;
  QList<QRadioButton*> buttons_;
  QList<int> codes_;
};

}  // namespace tarvek
