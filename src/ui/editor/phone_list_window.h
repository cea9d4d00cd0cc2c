// The phone list window "Lista numerów": every number of the configuration
// as a row; the user chooses the report's numbers and may add new ones.
#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tarvek {

class TLSBNum : public QDialog {
 public:
  // Shown rows of the grid; the rest scroll.
  static constexpr int kVisibleRows = 7;

  explicit TLSBNum(QWidget* parent = nullptr);
  ~TLSBNum() override;

  // Fills the table: one row per line (number=name) with its chosen mark;
  // `limit` is how many rows may be chosen. An empty list starts a new row.
  void Fill(const QStringList& lines, const QList<bool>& chosen, int limit);
  // The chosen rows as lines (number=name), in table order.
  QStringList ChosenLines() const;

  int RowCount() const { return static_cast<int>(rows_.size()); }
  int CurrentRow() const { return current_; }
  QCheckBox* ChosenBox(int row) const { return rows_[row].chosen; }
  QLineEdit* NumberField(int row) const { return rows_[row].number; }
  QLineEdit* NameField(int row) const { return rows_[row].name; }
  QLabel* PositionLabel(int row) const { return rows_[row].position; }

  // Navigator: first, last, insert (a new row at the end).
  void GoFirst();
  void GoLast();
  void Insert();

  void accept() override;
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Saved {
    bool chosen = false;
    QString number;
    QString name;
  };
  struct Row {
    QWidget* panel = nullptr;
    QLabel* position = nullptr;
    QCheckBox* chosen = nullptr;
    QLineEdit* number = nullptr;
    QLineEdit* name = nullptr;
    Saved saved;
    bool isNew = false;
  };

  void AddRow(bool chosen, const QString& number, const QString& name, bool isNew);
  void RemoveLastRow();
  bool Modified(const Row& row) const;
  // Stores the current row as the table would before moving on; false when
  // the row must stay in editing.
  bool PostCurrent(bool abandonUnchosen = false);
  bool MoveTo(int row, QWidget* focusLike = nullptr);
  int RowOf(const QWidget* w) const;
  void OnFocusChanged(QWidget* now);
  void SyncNameEnabled(Row& row);

  std::vector<Row> rows_;
  int current_ = -1;
  int limit_ = 0;
  bool filling_ = false;
  bool busy_ = false;
  QVBoxLayout* rowsLayout_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QMetaObject::Connection focusWatch_;
};

// Runs the phone list on `lines` modally; on OK `lines` becomes the chosen
// rows (number=name) and the result is true; on cancel nothing changes.
bool ShowPhoneList(QStringList& lines, const QList<bool>& chosen, int limit, QWidget* parent);

}  // namespace tarvek
