// The window in which the user picks the communication library for a
// connection, and SelectProtocol, which asks only when there is a choice.
#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>
#include <vector>

#include "comm/library_list.h"

class QListWidget;
class QPushButton;

namespace tarvek {

class TSelectProtocolForm : public QDialog {
  Q_OBJECT
 public:
  explicit TSelectProtocolForm(const std::vector<ProtocolChoice>& choices, QWidget* parent = nullptr);

  // The Protocol of the selected line, if any.
  std::optional<std::uint16_t> SelectedProtocol() const;
  QListWidget* Protocols() const { return liProtocols_; }

 private:
  QListWidget* liProtocols_;
  QPushButton* bbOK_;
};

// The Protocol for a connection of the asked kind (1 local, 2 network):
// none when nothing fits or the user cancels; the only fitting library
// without asking.
std::optional<std::uint16_t> SelectProtocol(const LibraryList& libraries, std::uint16_t kind,
                                            bool finished);

}  // namespace tarvek
