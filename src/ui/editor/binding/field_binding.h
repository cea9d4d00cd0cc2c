// Walks the editor's fields into a value list and back. A field takes part
// when it bears a name and is of one of the bound kinds; the name is the key.
#pragma once

#include <QList>

class QWidget;

namespace tarvek {

class ValueList;
struct OpenedConfiguration;

// The fields of `window` that take part in the binding, in the order their
// lines are written: the configuration file's field order first, then any
// other named field in creation order. Fields marked DontLoads are left out.
QList<QWidget*> BoundFields(QWidget* window);

// Writes the fields (only those inside `container` when one is given) into
// the list; without `append` the list is emptied first.
void SaveFields(ValueList& list, QWidget* window, QWidget* container = nullptr,
                bool append = false);

// Sets the fields to an opened configuration's values as they stand: every
// rule of opening has been applied there, so nothing here defaults, clamps
// or corrects, and no field's change handler runs while it is set (the
// intermediate states of a half-loaded editor are nobody's business).
// Fields the configuration does not name keep their state.
void LoadOpenedFields(const OpenedConfiguration& opened, QWidget* window);

}  // namespace tarvek
