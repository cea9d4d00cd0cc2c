#include "ui/editor/widgets/range_spin_box.h"

#include <algorithm>

namespace tarvek {

namespace {
// Enough digits for every range of the editor, few enough to stay exact.
constexpr int kMaxDigits = 9;

bool AllDigits(const QString& text) {
  return !text.isEmpty() && text.size() <= kMaxDigits &&
         std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
}  // namespace

QValidator::State RangeSpinBox::validate(QString& input, int&) const {
  const QString digits = input.trimmed();
  if (digits.isEmpty()) return QValidator::Intermediate;
  if (!AllDigits(digits)) return QValidator::Invalid;
  const long long n = digits.toLongLong();
  // Out of range is not wrong while typing; leaving the field corrects it.
  return n >= minimum() && n <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void RangeSpinBox::fixup(QString& input) const {
  const QString digits = input.trimmed();
  const long long n = AllDigits(digits) ? digits.toLongLong() : value();
  input = QString::number(std::clamp<long long>(n, minimum(), maximum()));
}

int RangeSpinBox::valueFromText(const QString& text) const {
  const QString digits = text.trimmed();
  const long long n = AllDigits(digits) ? digits.toLongLong() : value();
  return static_cast<int>(std::clamp<long long>(n, minimum(), maximum()));
}

}  // namespace tarvek
