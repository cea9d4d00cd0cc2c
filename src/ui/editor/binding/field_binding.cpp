#include "ui/editor/binding/field_binding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include "config/file_field_order.h"
#include "config/opened_configuration.h"
#include "config/value_list.h"
#include "text/cp1250.h"
#include "ui/editor/exit_rule.h"
#include "ui/editor/field_tag.h"
#include "ui/editor/widgets/coded_combo.h"
#include "ui/editor/widgets/ip_address_edit.h"
#include "ui/editor/widgets/radio_group.h"

namespace tarvek {

namespace {

// Static texts ("tx" names) take a caption from a list; other labels (the
// captions of fields, the status bar's panels) are no fields at all.
bool IsStaticText(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) && w->objectName().startsWith(QLatin1String("tx"));
}

bool IsBoundKind(const QWidget* w) {
  return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QSpinBox*>(w) ||
         qobject_cast<const IpAddressEdit*>(w) || qobject_cast<const RadioGroup*>(w) ||
         IsStaticText(w);
}

// Parts of compound controls (a spin box's editor, an address's octets)
// are not fields of their own.
bool InsideCompoundControl(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
    if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const IpAddressEdit*>(p)) {
      return true;
    }
  }
  return false;
}

bool LiesInside(const QWidget* w, const QWidget* container) {
  return container == nullptr || container->isAncestorOf(w) || container == w;
}

std::string Key(const QWidget* w) { return w->objectName().toStdString(); }

void SaveOne(ValueList& list, QWidget* w) {
  const std::string name = Key(w);
  const bool coded = HasFieldFlag(w, ItemCodeValue);
  if (auto* box = qobject_cast<QCheckBox*>(w)) {
    list.AddFlag(name, box->isChecked());
  } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    RunExitRule(edit);
    list.AddText(name, ToCp1250(edit->text()));
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    list.AddInteger(name, coded ? ChosenItemCode(combo, 0) : combo->currentIndex());
  } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
    RunExitRule(spin);
    list.AddInteger(name, spin->value());
  } else if (auto* ip = qobject_cast<IpAddressEdit*>(w)) {
    list.AddInteger(name, static_cast<std::int64_t>(ip->Address()));
  } else if (auto* group = qobject_cast<RadioGroup*>(w)) {
    list.AddInteger(name, coded ? group->ChosenCode(0) : group->ItemIndex());
  }
  // Static texts are read-only: never written.
}

void SetOpened(const OpenedField& field, QWidget* w) {
  const QSignalBlocker quiet(w);
  // A code the list on offer lacks was opened as no choice at all, not as
  // the item that happens to carry its code in a longer list.
  const bool unchosen = field.kind == OpenedKind::Code && field.index < 0;
  const bool coded = HasFieldFlag(w, ItemCodeValue) && !unchosen;
  const int index = unchosen ? -1 : static_cast<int>(field.value);
  if (auto* box = qobject_cast<QCheckBox*>(w)) {
    box->setChecked(field.value != 0);
  } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setText(FromCp1250(field.text));
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    if (coded) {
      ChooseItemCode(combo, field.value);
    } else {
      combo->setCurrentIndex(index);
    }
  } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
    spin->setValue(static_cast<int>(field.value));
  } else if (auto* ip = qobject_cast<IpAddressEdit*>(w)) {
    ip->SetAddress(static_cast<std::uint32_t>(field.value));
  } else if (auto* group = qobject_cast<RadioGroup*>(w)) {
    if (coded) {
      group->ChooseCode(field.value);
    } else {
      group->SetItemIndex(index);
    }
  }
}

}  // namespace

QList<QWidget*> BoundFields(QWidget* window) {
  QList<QWidget*> named;
  QHash<QString, QWidget*> byName;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const QString name = w->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
    if (!IsBoundKind(w) || HasFieldFlag(w, DontLoads) || InsideCompoundControl(w, window)) {
      continue;
    }
    named.append(w);
    byName.insert(name.toLower(), w);
  }
  QList<QWidget*> ordered;
  ordered.reserve(named.size());
  for (std::string_view name : FileFieldOrder()) {
    const QString key = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())).toLower();
    if (QWidget* w = byName.take(key)) ordered.append(w);
  }
  for (QWidget* w : named) {
    if (byName.contains(w->objectName().toLower())) ordered.append(w);
  }
  return ordered;
}

void SaveFields(ValueList& list, QWidget* window, QWidget* container, bool append) {
  if (!append) list.clear();
  for (QWidget* w : BoundFields(window)) {
    if (LiesInside(w, container)) SaveOne(list, w);
  }
}

void LoadOpenedFields(const OpenedConfiguration& opened, QWidget* window) {
  for (QWidget* w : BoundFields(window)) {
    const OpenedField* field = opened.Find(Key(w));
    if (field == nullptr) continue;
    SetOpened(*field, w);
    // The exit rule shows the loaded text from its beginning and takes it
    // as the one the user starts from.
    RunExitRule(w);
  }
}

}  // namespace tarvek
