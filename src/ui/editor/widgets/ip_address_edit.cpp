#include "ui/editor/widgets/ip_address_edit.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

namespace tarvek {

IpAddressEdit::IpAddressEdit(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  for (int i = 0; i < 4; ++i) {
    if (i > 0) layout->addWidget(new QLabel(QStringLiteral("."), this));
    auto* octet = new QLineEdit(this);
    octet->setMaxLength(3);
    octet->setValidator(new QIntValidator(0, 255, octet));
    octet->setAlignment(Qt::AlignCenter);
    octet->setMinimumWidth(32);
    octet->installEventFilter(this);
    connect(octet, &QLineEdit::textChanged, this, [this, i](const QString& text) {
      emit changed();
      // A full octet moves on, as address fields usually do.
      if (text.size() == 3 && i < 3 && octets_[i]->hasFocus()) {
        octets_[i + 1]->setFocus();
        octets_[i + 1]->selectAll();
      }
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
  const QStringList parts = dotted.split(u'.');
  if (parts.size() != 4) {
    Clear();
    return;
  }
  std::uint32_t address = 0;
  for (const QString& part : parts) {
    bool ok = false;
    const uint value = part.trimmed().toUInt(&ok);
    if (!ok || value > 255) {
      Clear();
      return;
    }
    address = (address << 8) | value;
  }
  SetAddress(address);
}

bool IpAddressEdit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  for (int i = 0; i < 4; ++i) {
    if (watched != octets_[i]) continue;
    const bool dot = key->text() == QStringLiteral(".");
    if (dot && i < 3) {
      octets_[i + 1]->setFocus();
      octets_[i + 1]->selectAll();
      return true;
    }
    if (key->key() == Qt::Key_Backspace && i > 0 && octets_[i]->cursorPosition() == 0 &&
        !octets_[i]->hasSelectedText()) {
      octets_[i - 1]->setFocus();
      octets_[i - 1]->end(false);
      return true;
    }
    return dot;
  }
  return false;
}

}  // namespace tarvek
