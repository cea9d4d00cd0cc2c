// Item codes on combo box entries: the entry's integer code sits in its
// user data; the binding stores it instead of the position where asked to.
#pragma once

#include <QString>
#include <cstdint>

class QComboBox;

namespace tarvek {

void AddCodedItem(QComboBox* combo, const QString& text, int code);
int ItemCodeAt(const QComboBox* combo, int index);
// The chosen entry's code, or `none` when nothing is chosen.
int ChosenItemCode(const QComboBox* combo, int none = 0);
// Chooses the entry with that code, or the first entry when none has it.
void ChooseItemCode(QComboBox* combo, std::int64_t code);

}  // namespace tarvek
