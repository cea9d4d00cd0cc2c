// The rows of the event list that pass the person's filter, in their own
// order; the list, the timeline, the export and the printout read this.
#pragma once

#include <QSortFilterProxyModel>
#include <vector>

#include "events/event_filter.h"

namespace tarvek {

class EventListModel;

class EventFilterProxy : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit EventFilterProxy(EventListModel& source, QObject* parent = nullptr);

  const EventFilter& Filter() const { return filter_; }
  void SetFilter(EventFilter filter);
  // Indexes into the source rows of the rows shown, in order.
  std::vector<int> ShownRows() const;
  int AllRowCount() const;

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  EventListModel& source_;
  EventFilter filter_;
};

}  // namespace tarvek
