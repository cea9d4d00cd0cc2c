/*
 * Builds and runs a modal window that reads a fixed-length access code in one overtype field. The
 * constructor lays out the field, gives it an exit rule that pads it with zeros, and prepares it
 * for four characters. Prepare swaps in the caller's character set, sets the length and refills
 * the field. ReadAccessCode creates the form on the stack, prepares and runs it, then runs the
 * exit rule before reading the text, so the code comes back padded even when the field never lost
 * the focus.
 */
#include "ui/editor/dev_code_form.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/editor/exit_rule.h"
#include "ui/editor/overtype.h"
#include "ui/common/dialog_service.h"

namespace tarvek {

TDevCodeForm::TDevCodeForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TDevCodeForm"));
  setWindowTitle(QStringLiteral("Zmiana kodu"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* laKod = new QLabel(QStringLiteral("Nowy kod:"), this);
  laKod->setObjectName(QStringLiteral("laKod"));
  edKod_ = new QLineEdit(this);
  edKod_->setObjectName(QStringLiteral("edKod"));
  edKod_->setMaxLength(4);
  // A monospaced font keeps each typed character in a fixed column while overtyping.
  QFont mono(QStringLiteral("Liberation Mono"));
  mono.setStyleHint(QFont::Monospace);
  mono.setPixelSize(14);
  edKod_->setFont(mono);
  row->addWidget(laKod);
  row->addWidget(edKod_, 1);
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("BitBtn2"));
  auto* cancel = buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("bbCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // The rule never refuses; it runs when the field loses the focus and when ReadAccessCode calls
  // it.
  SetExitRule(edKod_, [](QWidget* w) {
    PadLeftWithZeros(*static_cast<QLineEdit*>(w));
    return true;
  });
  setMinimumWidth(260);
  Prepare(4, QString());
}

void TDevCodeForm::Prepare(int length, const QString& allowed) {
  allowed_ = allowed;
  // The key rule is installed again with the caller's set.
  qDeleteAll(edKod_->findChildren<QObject*>(QStringLiteral("tarvekOvertype"),
                                            Qt::FindDirectChildrenOnly));
  InstallOvertype(edKod_, allowed_, true);
  // The length is set before the field is cleared and padded, so the starting zeros follow the new
  // length rather than the previous one.
  edKod_->setMaxLength(length);
  edKod_->clear();
  PadLeftWithZeros(*edKod_);
  // The cursor goes back to the start so typing overwrites from the first character.
  edKod_->setCursorPosition(0);
}

bool ReadAccessCode(const QString& caption, QString& code, int length, const QString& allowed,
                    QWidget* parent) {
  TDevCodeForm form(parent);
  form.setWindowTitle(caption);
  form.Prepare(length, allowed);
  const bool ok = Dialogs().Exec(form) == QDialog::Accepted;
  RunExitRule(form.CodeField());
  code = form.CodeField()->text();
  return ok;
}

}  // namespace tarvek
