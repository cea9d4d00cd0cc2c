/*
 * Shows a modal list of the protocols to choose from and reports the one picked. Each line carries
 * its Protocol number under Qt::UserRole, and SelectedProtocol reads it back from the selection.
 * OK is enabled only while a line is selected, and a double-click on a line accepts.
 * SelectProtocol calls the dialog only when there is more than one choice, runs it through
 * Dialogs().Exec, and reads the selection after the dialog is accepted.
 */
#include "ui/transmit/select_protocol_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/common/dialog_service.h"

namespace tarvek {

namespace {
// The size is used twice: for resize and for centring on the screen, which uses these constants
// rather than the size after layout.
constexpr int kWidth = 401;
constexpr int kHeight = 207;
}  // namespace

TSelectProtocolForm::TSelectProtocolForm(const std::vector<ProtocolChoice>& choices, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("TSelectProtocolForm"));
  setWindowTitle(QStringLiteral("Wybierz sposób komunikacji"));
  setModal(true);
  resize(kWidth, kHeight);

  liProtocols_ = new QListWidget(this);
  liProtocols_->setObjectName(QStringLiteral("liProtocols"));
  for (const ProtocolChoice& choice : choices) {
    auto* item = new QListWidgetItem(QString::fromStdString(choice.Text), liProtocols_);
    item->setData(Qt::UserRole, choice.Protocol);
  }
  // With no current row and no selection at the start, OK stays disabled until the user picks a
  // line.
  liProtocols_->setCurrentRow(-1);
  liProtocols_->clearSelection();

  bbOK_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
  bbOK_->setObjectName(QStringLiteral("bbOK"));
  bbOK_->setEnabled(false);
  bbOK_->setDefault(true);
  auto* cancel =
      new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Anuluj"), this);
  cancel->setObjectName(QStringLiteral("BitBtn2"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bbOK_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(liProtocols_);
  layout->addLayout(buttons);

  // A line chosen by mouse or keyboard makes OK available.
  connect(liProtocols_, &QListWidget::itemSelectionChanged, this,
          [this] { bbOK_->setEnabled(SelectedProtocol().has_value()); });
  connect(liProtocols_, &QListWidget::itemDoubleClicked, this, [this] {
    if (SelectedProtocol()) accept();
  });
  connect(bbOK_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // Centring example: an available area of 1920x1040 has its centre at (960,520), and the half
  // sizes are (200,103) after integer division, so the window goes to (760,417).
  if (const QScreen* screen = QApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - QPoint(kWidth / 2, kHeight / 2));
  }
}

// Only the first selected item counts. With the list's default single selection there is at most
// one.
std::optional<std::uint16_t> TSelectProtocolForm::SelectedProtocol() const {
  const QList<QListWidgetItem*> selected = liProtocols_->selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  return static_cast<std::uint16_t>(selected.front()->data(Qt::UserRole).toUInt());
}

// Three outcomes: no fitting choice gives none; exactly one gives its Protocol with no dialog;
// more than one shows the dialog over the active window, and Cancel or closing it gives none.
std::optional<std::uint16_t> SelectProtocol(const LibraryList& libraries, std::uint16_t kind,
                                            bool finished) {
  const std::vector<ProtocolChoice> choices = ProtocolChoices(libraries, kind, finished);
  if (choices.empty()) return std::nullopt;
  if (choices.size() == 1) return choices.front().Protocol;
  TSelectProtocolForm form(choices, QApplication::activeWindow());
  if (Dialogs().Exec(form) != QDialog::Accepted) return std::nullopt;
  return form.SelectedProtocol();
}

}  // namespace tarvek
