// The printout's view of the editor's controls.
#include "ui/print/editor_printout_source.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "config/editor_captions.h"
#include "ui/editor/widgets/ip_address_edit.h"
#include "ui/editor/widgets/radio_group.h"

namespace tarvek {

namespace {
std::string Utf8(const QString& text) { return text.toStdString(); }
}  // namespace

EditorPrintoutSource::EditorPrintoutSource(const QWidget& root) {
  // findChildren searches all descendants, so nested controls are found too; unnamed widgets are
  // skipped.
  for (QWidget* w : root.findChildren<QWidget*>()) {
    // The first of a name wins, as the window's own lookup does.
    if (!w->objectName().isEmpty() && !controls_.contains(w->objectName())) {
      controls_.insert(w->objectName(), w);
    }
  }
}

QWidget* EditorPrintoutSource::Find(std::string_view name) const {
  // A name with no control gives null, which each reader below turns into its own fallback.
  return controls_.value(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), nullptr);
}

std::string EditorPrintoutSource::CaptionText(std::string_view control) const {
  QWidget* w = Find(control);
  // Check boxes and radio groups carry their own caption; anything else falls back to the fixed
  // caption table.
  if (auto* box = qobject_cast<QCheckBox*>(w)) return Utf8(box->text());
  if (auto* group = qobject_cast<RadioGroup*>(w)) return Utf8(group->title());
  return std::string(EditorCaption(control));
}

std::string EditorPrintoutSource::Caption(std::string_view name) const {
  QWidget* w = Find(name);
  // Group boxes, labels and check boxes give their text; any other or missing control falls back
  // to the caption table.
  if (auto* group = qobject_cast<QGroupBox*>(w)) return Utf8(group->title());
  if (auto* label = qobject_cast<QLabel*>(w)) return Utf8(label->text());
  if (auto* box = qobject_cast<QCheckBox*>(w)) return Utf8(box->text());
  return std::string(EditorCaption(name));
}

std::string EditorPrintoutSource::ValueText(std::string_view control) const {
  QWidget* w = Find(control);
  // A missing control, or one of none of these types, gives an empty string.
  if (auto* box = qobject_cast<QCheckBox*>(w)) return box->isChecked() ? "X" : "-";
  if (auto* group = qobject_cast<RadioGroup*>(w)) return Utf8(group->ChosenText());
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // A combo with no current item (index -1) prints as empty.
    return combo->currentIndex() >= 0 ? Utf8(combo->currentText()) : std::string();
  }
  if (auto* spin = qobject_cast<QSpinBox*>(w)) return std::to_string(spin->value());
  if (auto* label = qobject_cast<QLabel*>(w)) return Utf8(label->text());
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return Utf8(edit->text());
  if (auto* ip = qobject_cast<IpAddressEdit*>(w)) return Utf8(ip->Text());
  return {};
}

bool EditorPrintoutSource::Visible(std::string_view control) const {
  const QWidget* w = Find(control);
  // isHidden looks only at the widget's own hidden state, so a control inside a hidden parent
  // still counts as visible; a missing one does not.
  return w != nullptr && !w->isHidden();
}

int EditorPrintoutSource::ItemIndex(std::string_view control) const {
  QWidget* w = Find(control);
  // Combos and radio groups report their chosen index; any other or missing control gives -1.
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentIndex();
  if (auto* group = qobject_cast<RadioGroup*>(w)) return group->ItemIndex();
  return -1;
}

int EditorPrintoutSource::Number(std::string_view control) const {
  if (auto* spin = qobject_cast<QSpinBox*>(Find(control))) return spin->value();
  return 0;
}

bool EditorPrintoutSource::IsGprsMode() const {
  auto* mode = qobject_cast<RadioGroup*>(Find("rgTrybKom"));
  // True only when rgTrybKom exists, has a choice made, and ChosenCode(0) is nonzero.
  return mode != nullptr && mode->ItemIndex() >= 0 && mode->ChosenCode(0) != 0;
}

}  // namespace tarvek
