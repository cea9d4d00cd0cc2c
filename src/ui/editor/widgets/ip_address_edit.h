// An IPv4 address field of four octet boxes. "Blank" means no octet is
// filled; the binding stores the address as an unsigned 32-bit number.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

class QLineEdit;

namespace tarvek {

class IpAddressEdit : public QWidget {
  Q_OBJECT
 public:
  explicit IpAddressEdit(QWidget* parent = nullptr);

  // First octet in the highest byte; unfilled octets count as 0.
  std::uint32_t Address() const;
  // Fills all four octets.
  void SetAddress(std::uint32_t address);
  bool IsBlank() const;
  void Clear();
  // Dotted text ("192.168.1.10"); empty when blank.
  QString Text() const;
  // Accepts dotted text; anything else makes the field blank.
  void SetText(const QString& dotted);
  QLineEdit* Octet(int index) const { return octets_[index]; }

 signals:
  void changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MoveTo(int index, bool advanced);

  std::array<QLineEdit*, 4> octets_{};
  bool justAdvanced_ = false;
  QLineEdit* clickedInto_ = nullptr;  // entered by a click not yet released
};

}  // namespace tarvek
