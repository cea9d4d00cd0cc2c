// The controls above the event list that choose which events it shows: the
// kinds, an input or an output, the first and last day, a text to find.
#pragma once

#include <QWidget>
#include <array>

#include "events/event_filter.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tarvek {

class EventFilterBar : public QWidget {
  Q_OBJECT
 public:
  explicit EventFilterBar(QWidget* parent = nullptr);

  const EventFilter& Filter() const { return filter_; }

 signals:
  void FilterChanged();

 private:
  void Read();
  void Clear();
  // The day typed into a date field; a text that is no date marks the
  // field and keeps the day the filter had.
  void ReadDay(QLineEdit& field, std::optional<std::chrono::sys_days>& day);

  EventFilter filter_;
  std::array<QCheckBox*, kEventKindCount> kinds_{};
  QComboBox* input_ = nullptr;
  QComboBox* output_ = nullptr;
  QLineEdit* since_ = nullptr;
  QLineEdit* until_ = nullptr;
  QLineEdit* text_ = nullptr;
  QPushButton* clear_ = nullptr;
  bool clearing_ = false;
};

}  // namespace tarvek
