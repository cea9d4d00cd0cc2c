// The event list window: the events of one reading in a fixed-pitch grid,
// their number, the note about where the phone numbers come from, and the
// export of the list to a text file.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace tarvek {

class EventListModel;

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
  QList<int> ExportedColumns() const;

  EventListModel& model_;
  QPushButton* bbSave_ = nullptr;
  QLabel* laSBNumbers_ = nullptr;
  QPushButton* bbClose_ = nullptr;
  QTableView* dgEvents_ = nullptr;
  QLabel* laEvCnt_ = nullptr;
};

}  // namespace tarvek
