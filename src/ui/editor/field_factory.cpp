/*
 * Factory functions that create each editor control as a child of `parent` and give it its object
 * name, the key by which the binding and the change notification find fields. Spin boxes are
 * RangeSpinBox instances with range and value set, and combo boxes start with nothing chosen.
 * Captions are looked up in the caption table by the field's object name, so a field must be named
 * before its caption is made.
 */
#include "ui/editor/field_factory.h"

#include "config/editor_captions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include "ui/editor/phone_glyph.h"
#include "ui/editor/widgets/range_spin_box.h"

namespace tarvek {

QSpinBox* MakeSpin(QWidget* parent, const QString& name, int min, int max, int value) {
  auto* spin = new RangeSpinBox(parent);
  spin->setObjectName(name);
  spin->setRange(min, max);
  // Set after the range, so a value outside [min, max] is clamped by QSpinBox.
  spin->setValue(value);
  // Out-of-range text is brought to the nearest bound when the field is left.
  spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  return spin;
}

QLineEdit* MakeEdit(QWidget* parent, const QString& name, int maxLength) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  if (maxLength > 0) edit->setMaxLength(maxLength);
  return edit;
}

QComboBox* MakeCombo(QWidget* parent, const QString& name, const QStringList& items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->addItems(items);
  // addItems selects the first item; -1 leaves the box empty until a value is loaded.
  combo->setCurrentIndex(-1);
  return combo;
}

QCheckBox* MakeCheck(QWidget* parent, const QString& name, const QString& text) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  return box;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, const QString& name) {
  auto* label = new QLabel(text, parent);
  if (!name.isEmpty()) label->setObjectName(name);
  return label;
}

QLabel* MakeFieldCaption(QWidget* parent, QWidget* field, const QString& name) {
  // The caption view is copied into a QString as UTF-8; setBuddy lets the label's mnemonic move
  // the focus to the field.
  const std::string_view caption = EditorCaption(field->objectName().toStdString());
  QLabel* label = MakeLabel(parent, QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), name);
  label->setBuddy(field);
  return label;
}

QLineEdit* MakeReadOnlyLine(QWidget* parent, const QString& name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(true);
  // NoFocus keeps Tab from stopping on the line.
  edit->setFocusPolicy(Qt::NoFocus);
  QPalette pal = edit->palette();
  pal.setColor(QPalette::Base, pal.color(QPalette::Button));
  edit->setPalette(pal);
  return edit;
}

QToolButton* MakePhoneButton(QWidget* parent, const QString& name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setFixedSize(23, 23);
  button->setIconSize(QSize(21, 21));
  SetPhoneGlyph(button, false);
  return button;
}

QString Numbered(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }

}  // namespace tarvek
