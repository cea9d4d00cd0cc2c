// The in-memory table that printed tables come from: text fields with a
// display width, an alignment and a caption, and rows of cell texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvek {

// Stored as the COLUMN tag's alignment number.
enum class FieldAlignment : std::uint8_t { Left = 0, Right = 1, Center = 2 };

struct TableField {
  std::string Name;
  std::string Caption;  // the header text; the name when empty
  int DisplayWidth = 10;  // characters
  FieldAlignment Alignment = FieldAlignment::Left;
  bool Visible = true;
  const std::string& ShownCaption() const { return Caption.empty() ? Name : Caption; }
};

class TMemTable {
 public:
  // Fields change only while the table is closed; opening starts it empty.
  void Close() { active_ = false; }
  void Open();
  bool Active() const { return active_; }
  void SetFields(std::vector<TableField> fields);
  const std::vector<TableField>& Fields() const { return fields_; }

  // Appends a row (missing cells are empty) and makes it the current one.
  // Throws std::logic_error when the table is closed.
  void Append(std::vector<std::string> cells);
  int RecordCount() const { return static_cast<int>(rows_.size()); }
  const std::string& Cell(int row, int field) const { return rows_[row][field]; }

  // The current row, as the printer walks the table.
  int RecNo() const { return current_; }
  void SetRecNo(int row) { current_ = row; }

 private:
  std::vector<TableField> fields_;
  std::vector<std::vector<std::string>> rows_;
  int current_ = 0;
  bool active_ = false;
};

}  // namespace tarvek
