#include "ui/editor/widgets/ip_address_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QValidator>
#include <optional>

namespace tarvek {

namespace {

// One octet: up to three digits worth at most 255. A longer or larger text
// is refused outright, so what the box shows is always what is stored.
class OctetValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    if (input.isEmpty()) return Intermediate;
    if (input.size() > 3) return Invalid;
    for (QChar c : input) {
      if (c < u'0' || c > u'9') return Invalid;
    }
    return input.toUInt() <= 255 ? Acceptable : Invalid;
  }
};

// A whole dotted address ("192.168.1.10"), as pasted from elsewhere.
std::optional<std::uint32_t> ParseDotted(const QString& text) {
  const QStringList parts = text.trimmed().split(u'.');
  if (parts.size() != 4) return std::nullopt;
  std::uint32_t address = 0;
  for (const QString& part : parts) {
    bool ok = false;
    const uint value = part.trimmed().toUInt(&ok);
    if (!ok || value > 255 || part.trimmed().isEmpty()) return std::nullopt;
    address = (address << 8) | value;
  }
  return address;
}

}  // namespace

IpAddressEdit::IpAddressEdit(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  for (int i = 0; i < 4; ++i) {
    if (i > 0) layout->addWidget(new QLabel(QStringLiteral("."), this));
    auto* octet = new QLineEdit(this);
    octet->setMaxLength(3);
    octet->setValidator(new OctetValidator(octet));
    octet->setAlignment(Qt::AlignCenter);
    octet->setMinimumWidth(32);
    octet->installEventFilter(this);
    connect(octet, &QLineEdit::textChanged, this, [this] { emit changed(); });
    connect(octet, &QLineEdit::textEdited, this, [this, i](const QString& text) {
      // A full octet moves on, as address fields usually do.
      if (text.size() == 3 && i < 3) MoveTo(i + 1, true);
    });
    octets_[i] = octet;
    layout->addWidget(octet);
  }
  setFocusProxy(octets_[0]);
}

std::uint32_t IpAddressEdit::Address() const {
  std::uint32_t address = 0;
  for (QLineEdit* octet : octets_) {
    address = (address << 8) | (octet->text().toUInt() & 0xFF);
  }
  return address;
}

void IpAddressEdit::SetAddress(std::uint32_t address) {
  for (int i = 0; i < 4; ++i) {
    octets_[i]->setText(QString::number((address >> (24 - 8 * i)) & 0xFF));
  }
}

bool IpAddressEdit::IsBlank() const {
  for (QLineEdit* octet : octets_) {
    if (!octet->text().isEmpty()) return false;
  }
  return true;
}

void IpAddressEdit::Clear() {
  for (QLineEdit* octet : octets_) octet->clear();
}

QString IpAddressEdit::Text() const {
  if (IsBlank()) return {};
  QStringList parts;
  for (QLineEdit* octet : octets_) {
    parts << QString::number(octet->text().toUInt() & 0xFF);
  }
  return parts.join(u'.');
}

void IpAddressEdit::SetText(const QString& dotted) {
  if (const auto address = ParseDotted(dotted)) {
    SetAddress(*address);
  } else {
    Clear();
  }
}

void IpAddressEdit::MoveTo(int index, bool advanced) {
  QLineEdit* octet = octets_[index];
  octet->setFocus(Qt::OtherFocusReason);
  octet->selectAll();
  // A "." typed right after a full octet moved on belongs to that octet.
  justAdvanced_ = advanced;
}

bool IpAddressEdit::eventFilter(QObject* watched, QEvent* event) {
  int i = 0;
  while (i < 4 && watched != octets_[i]) ++i;
  if (i == 4) return false;
  QLineEdit* octet = octets_[i];
  if (event->type() == QEvent::FocusOut) {
    // Leading zeros are dropped: the box shows the number that is stored.
    if (!octet->text().isEmpty()) {
      const QString normal = QString::number(octet->text().toUInt());
      if (normal != octet->text()) octet->setText(normal);
    }
    return false;
  }
  if (event->type() == QEvent::FocusIn) {
    // Entering an octet, by Tab or by a click, selects it: the first digit
    // typed replaces what it holds.
    octet->selectAll();
    // The click that brought the focus goes on to place the caret; its
    // release selects the octet again.
    clickedInto_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason ? octet : nullptr;
    return false;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    // Only the click that entered the octet selects it: a second click, or
    // the arrow keys, place the caret for changing a single digit, and a
    // drag keeps what it selected.
    if (clickedInto_ == octet && !octet->hasSelectedText()) octet->selectAll();
    clickedInto_ = nullptr;
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const bool advanced = justAdvanced_;
  justAdvanced_ = false;
  if (key->matches(QKeySequence::Paste)) {
    if (const auto address = ParseDotted(QApplication::clipboard()->text())) {
      SetAddress(*address);
      octets_[3]->setFocus(Qt::OtherFocusReason);
      octets_[3]->end(false);
      return true;
    }
    return false;  // one octet's worth goes through the validator
  }
  const QString text = key->text();
  if (text == QStringLiteral(".") || text == QStringLiteral(",")) {
    if (!advanced && i < 3 && !octet->text().isEmpty()) MoveTo(i + 1, false);
    return true;
  }
  if (key->key() == Qt::Key_Backspace && i > 0 && octet->cursorPosition() == 0 &&
      !octet->hasSelectedText()) {
    octets_[i - 1]->setFocus(Qt::OtherFocusReason);
    octets_[i - 1]->end(false);
    return true;
  }
  if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9') {
    // "0" is no number the user started: the first digit replaces it.
    if (octet->text() == QStringLiteral("0") && !octet->hasSelectedText()) {
      octet->selectAll();
    }
    return false;
  }
  return false;
}

}  // namespace tarvek
