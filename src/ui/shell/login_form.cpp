/*
 * A fixed-size dialog stacked from a blank strip, three row panels and an OK/Cancel row, each
 * panel a grid of labels beside line edits. SetMode's bits choose which panels show, whether the
 * user name can be typed and which caption is used, and the strip's minimum width keeps the window
 * as wide as that caption. Each edit is trimmed of outer blanks and control characters when it
 * loses focus, and accept trims all four again before checking the confirmation and the acceptance
 * check. On show the window is centred on the primary screen and focus goes to the first field
 * still to fill.
 */
#include "ui/shell/login_form.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "text/format_at.h"
#include "ui/common/app_texts.h"
#include "ui/common/message_boxes.h"
#include "ui/common/title_width.h"

namespace tarvek {

namespace {

constexpr int kLabelWidth = 120;
constexpr int kEditWidth = 180;
constexpr int kBlankStripHeight = 8;
// QLineEdit's own default: as good as no limit.
constexpr int kNoLengthLimit = 32767;

// Code points up to 0x20 (space and the C0 controls), any other Unicode space and any other
// control character, such as 0x7F, count as blank.
bool IsBlankOrControl(QChar c) {
  return c.unicode() <= 0x20 || c.isSpace() || c.category() == QChar::Other_Control;
}

QWidget* MakeRow(const QString& name, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(name);
  auto* grid = new QGridLayout(row);
  grid->setContentsMargins(8, 2, 8, 2);
  grid->setColumnMinimumWidth(0, kLabelWidth);
  return row;
}

void AddToRow(QWidget* row, const QString& labelName, const QString& caption, QLineEdit* edit) {
  auto* grid = static_cast<QGridLayout*>(row->layout());
  auto* label = new QLabel(caption, row);
  if (!labelName.isEmpty()) label->setObjectName(labelName);
  label->setBuddy(edit);
  edit->setParent(row);
  const int line = grid->count() / 2;
  grid->addWidget(label, line, 0);
  grid->addWidget(edit, line, 1);
}

}  // namespace

// Two indices close in from both ends, so inner blanks stay: " a b\t" gives "a b", and a text of
// blanks only gives an empty result.
QString TrimBlanksAndControls(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && IsBlankOrControl(text[first])) ++first;
  while (last > first && IsBlankOrControl(text[last - 1])) --last;
  return text.mid(first, last - first);
}

TLoginForm::TLoginForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("TLoginForm"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 8);
  layout->setSpacing(2);
  // Sized to the rows that are shown.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  blankStrip_ = new QWidget(this);
  blankStrip_->setFixedHeight(kBlankStripHeight);
  layout->addWidget(blankStrip_);

  // The edits exist before their rows so that AddEdit can hook the focus-out filter on each;
  // AddToRow then moves them into the rows.
  edUser_ = AddEdit(QStringLiteral("edUser"), false);
  edPassword_ = AddEdit(QStringLiteral("edPassword"), true);
  edNewPass_ = AddEdit(QStringLiteral("edNewPass"), true);
  edCheckPass_ = AddEdit(QStringLiteral("edCheckPass"), true);

  paUser_ = MakeRow(QStringLiteral("paUser"), this);
  AddToRow(paUser_, QStringLiteral("laUser"), QStringLiteral("Użytkownik:"), edUser_);
  paPass_ = MakeRow(QStringLiteral("paPass"), this);
  AddToRow(paPass_, QStringLiteral("laPassword"), QStringLiteral("Hasło:"), edPassword_);
  paNewPass_ = MakeRow(QStringLiteral("paNewPass"), this);
  AddToRow(paNewPass_, QStringLiteral("laNewPass"), QStringLiteral("Nowe hasło:"), edNewPass_);
  AddToRow(paNewPass_, QStringLiteral("laConfirmPass"), QStringLiteral("Potwierdź hasło:"),
           edCheckPass_);
  layout->addWidget(paUser_);
  layout->addWidget(paPass_);
  layout->addWidget(paNewPass_);

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(8, 8, 8, 0);
  buttons->addStretch(1);
  bbCancel_ = new QPushButton(QStringLiteral("Anuluj"), this);
  bbCancel_->setObjectName(QStringLiteral("bbCancel"));
  bbOk_ = new QPushButton(QStringLiteral("OK"), this);
  bbOk_->setObjectName(QStringLiteral("bbOk"));
  bbOk_->setDefault(true);
  buttons->addWidget(bbCancel_);
  buttons->addWidget(bbOk_);
  layout->addLayout(buttons);
  connect(bbOk_, &QPushButton::clicked, this, &TLoginForm::accept);
  connect(bbCancel_, &QPushButton::clicked, this, &TLoginForm::reject);

  // Tab walks the fields top to bottom, then OK, then Cancel.
  setTabOrder(edUser_, edPassword_);
  setTabOrder(edPassword_, edNewPass_);
  setTabOrder(edNewPass_, edCheckPass_);
  setTabOrder(edCheckPass_, bbOk_);
  setTabOrder(bbOk_, bbCancel_);

  // Last, because SetMode touches every panel, the user edit and the blank strip.
  SetMode(kInitialMode);
}

QLineEdit* TLoginForm::AddEdit(const QString& name, bool masked) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(name);
  edit->setMinimumWidth(kEditWidth);
  if (masked) {
    edit->setEchoMode(QLineEdit::Password);
    // One "*" per character, whatever the style's own mask character is.
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
  }
  edit->installEventFilter(this);
  return edit;
}

void TLoginForm::SetMode(int mode) {
  mode_ = mode;
  // With the initial mode 7 (ShowUser, EditUser, ShowPassword) the user and password rows show and
  // the new-password rows hide; mode 8 alone shows only the new and confirm rows, under the
  // password-change caption.
  paUser_->setVisible((mode & ShowUser) != 0);
  edUser_->setReadOnly((mode & EditUser) == 0);
  paPass_->setVisible((mode & ShowPassword) != 0);
  paNewPass_->setVisible((mode & ChangePassword) != 0);
  setWindowTitle((mode & ChangePassword) != 0
                     ? QStringLiteral("Zmiana hasła")
                     : QString::fromStdString(FormatAt("Logowanie do aplikacji @",
                                                       {ApplicationTitle().toStdString()})));
  // The window is sized to its rows, which are narrower than the caption.
  blankStrip_->setMinimumWidth(TitleBarWidth(windowTitle()));
}

void TLoginForm::SetUserName(const QString& name) { edUser_->setText(name); }
void TLoginForm::SetPassword(const QString& password) { edPassword_->setText(password); }

void TLoginForm::SetPasswordMaxLength(int length) {
  for (QLineEdit* field : {edPassword_, edNewPass_, edCheckPass_}) field->setMaxLength(length);
}

void TLoginForm::SetUserMaxLength(int length) {
  // Zero or a negative length becomes QLineEdit's default, so the field takes any practical
  // length.
  edUser_->setMaxLength(length > 0 ? length : kNoLengthLimit);
}

QString TLoginForm::UserName() const { return edUser_->text(); }
QString TLoginForm::Password() const { return edPassword_->text(); }
QString TLoginForm::NewPassword() const { return edNewPass_->text(); }

void TLoginForm::TrimField(QLineEdit* field) {
  const QString trimmed = TrimBlanksAndControls(field->text());
  // setText only when trimming changed the text, since it resets the field's cursor and undo
  // history.
  if (trimmed != field->text()) field->setText(trimmed);
}

bool TLoginForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (auto* field = qobject_cast<QLineEdit*>(watched)) TrimField(field);
  }
  return QDialog::eventFilter(watched, event);
}

void TLoginForm::accept() {
  // Enter presses OK without leaving the field; the password must not
  // depend on whether OK was clicked or pressed, so every field is trimmed
  // as if it had been left.
  for (QLineEdit* field : {edUser_, edPassword_, edNewPass_, edCheckPass_}) TrimField(field);
  // Compared after trimming, so "abc " and "abc" match. On a mismatch both entries are cleared and
  // typing starts again at the new password.
  if ((mode_ & ChangePassword) != 0 && edNewPass_->text() != edCheckPass_->text()) {
    ShowError(QStringLiteral("Hasło błędnie potwierdzone"));
    edNewPass_->clear();
    edCheckPass_->clear();
    edNewPass_->setFocus();
    return;
  }
  // A refusing check keeps the dialog open with the focus on the current password.
  if (check_ && !check_(*this)) {
    edPassword_->setFocus();
    return;
  }
  QDialog::accept();
}

void TLoginForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* screen = QApplication::primaryScreen()) {
    // adjustSize first, so that rect() holds the size of the rows now shown before the window is
    // centred on the available area.
    adjustSize();
    const QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
  }
  FocusFirstField();
}

void TLoginForm::FocusFirstField() {
  // With a user name already given the cursor skips to the password, or to the new password when
  // no current password is asked; otherwise it goes to the first edit whose row is visible, e.g.
  // edUser_ for an empty name in the initial mode.
  if (!edUser_->text().isEmpty()) {
    if ((mode_ & ShowPassword) != 0) {
      edPassword_->setFocus();
      return;
    }
    if ((mode_ & ChangePassword) != 0) {
      edNewPass_->setFocus();
      return;
    }
  }
  for (QLineEdit* field : {edUser_, edPassword_, edNewPass_, edCheckPass_}) {
    if (field->isVisibleTo(this)) {
      field->setFocus();
      return;
    }
  }
}

}  // namespace tarvek
