/*
 * Keeps the source table's order and hides the rows that fail the current EventFilter. SetFilter
 * stores the filter and has Qt re-test each source row through filterAcceptsRow. ShownRows maps
 * the proxy's rows back to source indexes for code that reads the raw rows.
 */
#include "ui/events/event_filter_proxy.h"

#include "ui/events/event_list_model.h"

namespace tarvek {

EventFilterProxy::EventFilterProxy(EventListModel& source, QObject* parent)
    : QSortFilterProxyModel(parent), source_(source) {
  setSourceModel(&source_);
}

void EventFilterProxy::SetFilter(EventFilter filter) {
  filter_ = std::move(filter);
  invalidateRowsFilter();
}

std::vector<int> EventFilterProxy::ShownRows() const {
  std::vector<int> rows;
  rows.reserve(static_cast<std::size_t>(rowCount()));
  for (int row = 0; row < rowCount(); ++row) rows.push_back(mapToSource(index(row, 0)).row());
  return rows;
}

int EventFilterProxy::AllRowCount() const { return source_.rowCount(); }

// An open filter passes every row unchecked; otherwise sourceRow indexes Rows() directly.
bool EventFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (sourceParent.isValid()) return false;
  if (filter_.IsOpen()) return true;
  return EventMatches(filter_, source_.Rows()[static_cast<std::size_t>(sourceRow)]);
}

}  // namespace tarvek
