/*
 * Builds the event list filter bar: kind check boxes, input and output choices, two date fields
 * and a search text. Every change of any control calls Read, which rebuilds an EventFilter from a
 * copy of the last one and emits FilterChanged. Clear resets all controls under the clearing_
 * guard, so the many change signals cause a single Read.
 */
#include "ui/events/event_filter_bar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "events/event_moment.h"
#include "events/model_limits.h"
#include "text/cp1250.h"

namespace tarvek {

namespace {

constexpr int kDateLength = 10;  // RRRR-MM-DD

QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

// "wszystkie", then 1 .. count.
QComboBox* NumberChoice(const QString& name, int count, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->addItem(QStringLiteral("wszystkie"));
  for (int n = 1; n <= count; ++n) combo->addItem(QString::number(n), n);
  return combo;
}

QLineEdit* DateField(const QString& name, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setMaxLength(kDateLength);
  field->setPlaceholderText(QStringLiteral("RRRR-MM-DD"));
  field->setClearButtonEnabled(true);
  // The field is made half again as wide as a sample date, leaving room for the clear button.
  const int width = field->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) * 3 / 2;
  field->setMinimumWidth(width);
  return field;
}

std::optional<int> ChosenNumber(const QComboBox& combo) {
  const QVariant number = combo.currentData();
  // Only the first entry lacks data, so choosing it leaves the input or output unrestricted.
  if (!number.isValid()) return std::nullopt;
  return number.toInt();
}

}  // namespace

EventFilterBar::EventFilterBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("paFiltr"));
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(0, 0, 0, 0);

  auto* kindsRow = new QHBoxLayout;
  kindsRow->addWidget(new QLabel(QStringLiteral("Rodzaje:"), this));
  for (EventKind kind : kEventKinds) {
    const auto k = static_cast<std::size_t>(kind);
    const std::string_view label = EventKindLabel(kind);
    auto* box = new QCheckBox(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())), this);
    // Names count from 1: the first kind is cbRodzaj1.
    box->setObjectName(QStringLiteral("cbRodzaj%1").arg(k + 1));
    box->setChecked(true);
    connect(box, &QCheckBox::toggled, this, &EventFilterBar::Read);
    kinds_[k] = box;
    kindsRow->addWidget(box);
  }
  kindsRow->addStretch();
  rows->addLayout(kindsRow);

  auto* fieldsRow = new QHBoxLayout;
  input_ = NumberChoice(QStringLiteral("cmWejscie"), kModelInputLines, this);
  output_ = NumberChoice(QStringLiteral("cmWyjscie"), kModelOutputs, this);
  since_ = DateField(QStringLiteral("edOd"), this);
  until_ = DateField(QStringLiteral("edDo"), this);
  text_ = new QLineEdit(this);
  text_->setObjectName(QStringLiteral("edSzukaj"));
  text_->setPlaceholderText(QStringLiteral("tekst w opisie zdarzenia"));
  text_->setClearButtonEnabled(true);
  clear_ = new QPushButton(QStringLiteral("Wyczyść filtry"), this);
  clear_->setObjectName(QStringLiteral("bbWyczysc"));
  clear_->setAutoDefault(false);
  fieldsRow->addWidget(BuddyLabel(QStringLiteral("&Wejście:"), input_, this));
  fieldsRow->addWidget(input_);
  fieldsRow->addWidget(BuddyLabel(QStringLiteral("W&yjście:"), output_, this));
  fieldsRow->addWidget(output_);
  fieldsRow->addWidget(BuddyLabel(QStringLiteral("&Od dnia:"), since_, this));
  fieldsRow->addWidget(since_);
  fieldsRow->addWidget(BuddyLabel(QStringLiteral("do d&nia:"), until_, this));
  fieldsRow->addWidget(until_);
  fieldsRow->addWidget(BuddyLabel(QStringLiteral("Szu&kaj:"), text_, this));
  fieldsRow->addWidget(text_, 1);
  fieldsRow->addWidget(clear_);
  rows->addLayout(fieldsRow);

  connect(input_, &QComboBox::currentIndexChanged, this, &EventFilterBar::Read);
  connect(output_, &QComboBox::currentIndexChanged, this, &EventFilterBar::Read);
  for (QLineEdit* field : {since_, until_, text_}) connect(field, &QLineEdit::textChanged, this, &EventFilterBar::Read);
  connect(clear_, &QPushButton::clicked, this, &EventFilterBar::Clear);
}

void EventFilterBar::ReadDay(QLineEdit& field, std::optional<std::chrono::sys_days>& day) {
  const QString text = field.text().trimmed();
  const auto typed = ParseEventDate(text.toStdString());
  // Mistyped text leaves `day` unchanged, so the previous valid date (copied from filter_) stays
  // in force while the field turns red with a hint.
  const bool wrong = !text.isEmpty() && !typed;
  // An empty field drops the date bound altogether.
  if (text.isEmpty()) day.reset();
  if (typed) day = typed;
  field.setStyleSheet(wrong ? QStringLiteral("color: red;") : QString());
  field.setToolTip(wrong ? QStringLiteral("Podaj datę w postaci RRRR-MM-DD, np. 2024-03-12.") : QString());
}

void EventFilterBar::Read() {
  // Set only while Clear resets the controls; the single Read after it builds the final filter.
  if (clearing_) return;
  // Starting from the stored filter is what lets ReadDay keep the last valid date when the text is
  // mistyped.
  EventFilter filter = filter_;
  for (std::size_t k = 0; k < kinds_.size(); ++k) filter.kinds[k] = kinds_[k]->isChecked();
  filter.input = ChosenNumber(*input_);
  filter.output = ChosenNumber(*output_);
  ReadDay(*since_, filter.since);
  ReadDay(*until_, filter.until);
  // A letter Windows-1250 lacks is in no event: the text then finds nothing
  // (no line holds a NUL).
  filter.text = ToCp1250Exact(text_->text()).value_or(std::string(1, '\0'));
  filter_ = std::move(filter);
  emit FilterChanged();
}

void EventFilterBar::Clear() {
  {
    // One change for the whole clearing, not one per control.
    const QScopedValueRollback<bool> quiet(clearing_, true);
    // Every kind is checked again, so no kind is filtered out.
    for (QCheckBox* box : kinds_) box->setChecked(true);
    // Index 0 is "wszystkie", the entry without a number.
    input_->setCurrentIndex(0);
    output_->setCurrentIndex(0);
    since_->clear();
    until_->clear();
    text_->clear();
  }
  // The rollback has already restored clearing_ when the scope ended, so this Read runs and emits
  // FilterChanged once.
  Read();
}

}  // namespace tarvek
