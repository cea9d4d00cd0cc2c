// The compare window: two configurations side by side, one row per parameter
// that differs, the count, and the rows copied as text.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "config/configuration_compare.h"
#include "config/value_list.h"
#include "ui/compare/configuration_source.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace tarvek {

class TCompareForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kSides = 2;

  // Every side offers every source, in the given order.
  explicit TCompareForm(std::vector<std::unique_ptr<ConfigurationSource>> sources,
                        QWidget* parent = nullptr);
  ~TCompareForm() override;

  // Reads side 0 or 1 from the source at that index; false when cancelled,
  // refused or not comparable (the side then keeps what it had).
  bool ReadSide(int side, std::size_t sourceIndex);
  // Puts a configuration read elsewhere (a read-back, a verify) on a side.
  bool SetSide(int side, ValueList list, const QString& title);

  const std::vector<DifferenceRow>& Rows() const { return rows_; }
  // Headings and rows, tab-separated, one line each: the chosen rows, or all
  // when none is chosen.
  QString RowsText(bool chosenOnly) const;

 protected:
  // The transmitter source follows the connection: checked whenever the
  // window comes up or back to the front.
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Side {
    std::optional<ValueList> list;
    QString title;
    QLabel* label = nullptr;
    std::vector<QPushButton*> buttons;
  };

  void Recompare();
  void ShowRows();
  void CopyRows(bool chosenOnly);
  void RefreshButtons();
  std::string Title(int side) const;

  std::vector<std::unique_ptr<ConfigurationSource>> sources_;
  std::array<Side, kSides> sides_;
  std::vector<DifferenceRow> rows_;
  QTableWidget* table_ = nullptr;
  QLabel* count_ = nullptr;
  QPushButton* copy_ = nullptr;
};

}  // namespace tarvek
