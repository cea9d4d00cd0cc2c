/*
 * Stores an integer code in each combo entry's user data and looks entries up by it, falling back
 * to the entry's position when it has no code.
 */
#include "ui/editor/widgets/coded_combo.h"

#include <QComboBox>

namespace tarvek {

void AddCodedItem(QComboBox* combo, const QString& text, int code) {
  combo->addItem(text, code);
}

int ItemCodeAt(const QComboBox* combo, int index) {
  const QVariant data = combo->itemData(index);
  // Entries added without a code count by position.
  return data.isValid() ? data.toInt() : index;
}

int ChosenItemCode(const QComboBox* combo, int none) {
  const int index = combo->currentIndex();
  return index >= 0 ? ItemCodeAt(combo, index) : none;
}

void ChooseItemCode(QComboBox* combo, std::int64_t code) {
  for (int i = 0; i < combo->count(); ++i) {
    // The int code is widened to 64 bits for the comparison, so a code outside the int range
    // matches no entry.
    if (ItemCodeAt(combo, i) == code) {
      combo->setCurrentIndex(i);
      return;
    }
  }
  // On an empty combo the index becomes -1, meaning nothing is chosen.
  combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

}  // namespace tarvek
