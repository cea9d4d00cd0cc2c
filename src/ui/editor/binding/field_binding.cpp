#include "ui/editor/binding/field_binding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>

#include "config/file_field_order.h"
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

std::string Cp1250Of(const QString& text) { return ToCp1250(text); }

QString FieldText(std::string value) {
  // Files and images may carry control characters; an edit line cannot.
  for (char& c : value) {
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  return FromCp1250(value);
}

void SaveOne(ValueList& list, QWidget* w) {
  const std::string name = Key(w);
  const bool coded = HasFieldFlag(w, ItemCodeValue);
  if (auto* box = qobject_cast<QCheckBox*>(w)) {
    list.AddFlag(name, box->isChecked());
  } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    RunExitRule(edit);
    list.AddText(name, Cp1250Of(edit->text()));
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

void LoadOne(const ValueList& list, QWidget* w) {
  const std::string name = Key(w);
  const bool coded = HasFieldFlag(w, ItemCodeValue);
  if (auto* box = qobject_cast<QCheckBox*>(w)) {
    box->setChecked(list.ReadFlag(name, box->isChecked()));
  } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setText(FieldText(list.ReadText(name, Cp1250Of(edit->text()))));
    RunExitRule(edit);
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(FromCp1250(list.ReadText(name, Cp1250Of(label->text()))));
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    if (coded) {
      // A missing line keeps the present entry: its code is the default.
      ChooseItemCode(combo, list.ReadInteger(name, ChosenItemCode(combo, 0)));
    } else {
      const std::int64_t n = list.ReadInteger(name, combo->currentIndex());
      combo->setCurrentIndex(n >= 0 && n < combo->count() ? static_cast<int>(n) : -1);
    }
  } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
    const std::int64_t n = list.ReadInteger(name, spin->value());
    spin->setValue(static_cast<int>(std::clamp<std::int64_t>(n, spin->minimum(), spin->maximum())));
  } else if (auto* ip = qobject_cast<IpAddressEdit*>(w)) {
    // Addresses from 128.0.0.0 up arrive negative from the image codec;
    // the low 32 bits are the same address.
    const std::int64_t n = list.ReadInteger(name, static_cast<std::int64_t>(ip->Address()));
    ip->SetAddress(static_cast<std::uint32_t>(n & 0xFFFFFFFF));
  } else if (auto* group = qobject_cast<RadioGroup*>(w)) {
    if (coded) {
      group->ChooseCode(list.ReadInteger(name, group->ChosenCode(0)));
    } else {
      const std::int64_t n = list.ReadInteger(name, group->ItemIndex());
      group->SetItemIndex(static_cast<int>(std::clamp<std::int64_t>(n, -1, group->count())));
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

void LoadFields(const ValueList& list, QWidget* window, QWidget* container) {
  for (QWidget* w : BoundFields(window)) {
    if (LiesInside(w, container)) LoadOne(list, w);
  }
}

}  // namespace tarvek
