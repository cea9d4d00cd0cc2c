// The event list window: the events of one reading in a fixed-pitch grid,
// their number, the note about where the phone numbers come from, and the
// export of the list to a text file; above the grid the filters and the
// timeline of the events shown, below it their printout.
#pragma once

#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;
class QTableView;

namespace tarvek {

class EventFilterBar;
class EventFilterProxy;
class EventListModel;
class EventTimelineChart;
enum class EventKind : std::uint8_t;

class T_FEvents : public QDialog {
  Q_OBJECT
 public:
  // Shows `model` (not owned), positioned on its first row.
  explicit T_FEvents(EventListModel& model, QWidget* parent = nullptr);

  // The save dialog's choices: text, CSV, all files.
  static QString SaveFilter();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SaveList();
  void PrintList();
  QList<int> ExportedColumns() const;
  // The filter changed: the rows, the timeline and the counts follow.
  void ApplyFilter();
  void SelectSegment(int period, EventKind kind);
  void HighlightSelection();

  EventListModel& model_;
  EventFilterProxy* shown_ = nullptr;
  EventFilterBar* filterBar_ = nullptr;
  EventTimelineChart* timeline_ = nullptr;
  QLabel* laPokazano_ = nullptr;
  QPushButton* bbDrukuj_ = nullptr;
  QPushButton* bbSave_ = nullptr;
  QLabel* laSBNumbers_ = nullptr;
  QPushButton* bbClose_ = nullptr;
  QTableView* dgEvents_ = nullptr;
  QLabel* laEvCnt_ = nullptr;
};

}  // namespace tarvek
