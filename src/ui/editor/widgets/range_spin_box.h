// An integer field whose range is checked when it is left, not while typing:
// "300" may be typed into a field that ends at 255 and becomes 255 on leaving.
#pragma once

#include <QSpinBox>

namespace tarvek {

class RangeSpinBox : public QSpinBox {
  Q_OBJECT
 public:
  using QSpinBox::QSpinBox;

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;
  int valueFromText(const QString& text) const override;
};

}  // namespace tarvek
