/*
 * Presents a fixed vector of EventRow as a flat two-column table. The event column decodes the
 * Windows-1250 bytes each time the view asks, and the station column only displays NumIdx. The
 * rows and the longest-line count are set once in the constructor and never change.
 */
#include "ui/events/event_list_model.h"

#include <QByteArray>

#include "text/cp1250.h"

namespace tarvek {

EventListModel::EventListModel(std::vector<EventRow> rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::move(rows)) {
  // longest_ counts bytes, which equal characters in a single-byte code page like Windows-1250.
  for (const EventRow& row : rows_) longest_ = std::max(longest_, static_cast<int>(row.Event.size()));
}

int EventListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int EventListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant EventListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const EventRow& row = rows_[static_cast<std::size_t>(index.row())];
  if (index.column() == kStationColumn) {
    if (role == Qt::DisplayRole) return row.NumIdx;
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return FromCp1250(row.Event);
    // kBytesRole returns the undecoded bytes, so an export can write them unchanged.
    case kBytesRole:
      return QByteArray(row.Event.data(), static_cast<qsizetype>(row.Event.size()));
    default:
      return {};
  }
}

QVariant EventListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return section == kEventColumn ? QStringLiteral("Zdarzenie") : QStringLiteral("NumIdx");
}

}  // namespace tarvek
