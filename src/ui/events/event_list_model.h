// The rows of one event reading as a read-only table for the event list:
// the shown line ("Zdarzenie") and the hidden station index. Rows are
// converted to text only when the view asks for them.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "events/event_row.h"

namespace tarvek {

class EventListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kEventColumn = 0, kStationColumn = 1, kColumnCount };
  // The Windows-1250 bytes of a text field, as files take them.
  static constexpr int kBytesRole = Qt::UserRole + 1;

  explicit EventListModel(std::vector<EventRow> rows, QObject* parent = nullptr);

  const std::vector<EventRow>& Rows() const { return rows_; }
  // True for the columns that hold text (the ones an export joins).
  static bool IsTextColumn(int column) { return column == kEventColumn; }
  // Characters of the longest line.
  int LongestLine() const { return longest_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::vector<EventRow> rows_;
  int longest_ = 0;
};

}  // namespace tarvek
