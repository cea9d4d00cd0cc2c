// The in-memory table that printed tables come from.
#include "print/memory_table.h"

#include <stdexcept>

namespace tarvek {

// Opening discards all rows and resets the current row to 0, so a reopened table always starts
// empty.
void TMemTable::Open() {
  rows_.clear();
  current_ = 0;
  active_ = true;
}

void TMemTable::SetFields(std::vector<TableField> fields) {
  if (active_) throw std::logic_error("Cannot change the fields of an open table");
  fields_ = std::move(fields);
  rows_.clear();
}

void TMemTable::Append(std::vector<std::string> cells) {
  if (!active_) throw std::logic_error("Cannot perform this operation on a closed dataset");
  // Missing cells become empty strings and extra cells are dropped, so every row has one cell per
  // field.
  cells.resize(fields_.size());
  rows_.push_back(std::move(cells));
  current_ = static_cast<int>(rows_.size()) - 1;
}

}  // namespace tarvek
