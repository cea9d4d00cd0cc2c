// Walks the editor's fields into a value list and back. A field takes part
// when it bears a name and is of one of the bound kinds; the name is the key.
#pragma once

#include <QList>

class QWidget;

namespace tarvek {

class ValueList;

// The fields of `window` that take part in the binding, in the order their
// lines are written: the configuration file's field order first, then any
// other named field in creation order. Fields marked DontLoads are left out.
QList<QWidget*> BoundFields(QWidget* window);

// Writes the fields (only those inside `container` when one is given) into
// the list; without `append` the list is emptied first.
void SaveFields(ValueList& list, QWidget* window, QWidget* container = nullptr,
                bool append = false);

// Sets the fields from the list; a field the list does not name keeps its
// state. A value that is not a number where one is needed throws
// ConversionError; fields visited before it keep their new values.
void LoadFields(const ValueList& list, QWidget* window, QWidget* container = nullptr);

}  // namespace tarvek
