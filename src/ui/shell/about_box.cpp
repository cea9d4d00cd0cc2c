#include "ui/shell/about_box.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QVersionNumber>

#include "ui/common/app_texts.h"

namespace tarvek {

namespace {
QLabel* MakeLabel(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}
}  // namespace

QString ProgramVersionText() {
  const QString version = QApplication::applicationVersion();
  if (!version.isEmpty()) return version;
  const QVersionNumber number = QVersionNumber::fromString(QStringLiteral(TARVEK_VERSION));
  return QStringLiteral("%1.%2.%3.%4")
      .arg(number.majorVersion())
      .arg(number.minorVersion())
      .arg(number.microVersion())
      .arg(number.segmentAt(3));
}

TAboutBox::TAboutBox(QWidget* parent, bool asSplash) : QDialog(parent) {
  setObjectName(QStringLiteral("TAboutBox"));
  setWindowTitle(ApplicationTitle());
  // A small fixed dialog: a title and a close button, nothing to minimise
  // or maximise.
  // The splash is not kept above the others: the boxes that start-up may
  // show (no protocol libraries, the password) come up over it.
  setWindowFlags(asSplash ? Qt::SplashScreen
                          : Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                                Qt::MSWindowsFixedSizeDialogHint);

  auto* layout = new QVBoxLayout(this);
  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  auto* panelLayout = new QVBoxLayout(panel);
  auto* icon = new QLabel(panel);
  icon->setObjectName(QStringLiteral("ProgramIcon"));
  // When no window icon is set, the style's computer icon is used instead.
  icon->setPixmap(QApplication::windowIcon().isNull()
                      ? style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32)
                      : QApplication::windowIcon().pixmap(32));
  panelLayout->addWidget(icon);
  panelLayout->addWidget(MakeLabel(QStringLiteral("ProductName"), ApplicationTitle(), panel));
  panelLayout->addWidget(MakeLabel(QStringLiteral("Version"), ProgramVersionText(), panel));
  panelLayout->addWidget(MakeLabel(QStringLiteral("Copyright"),
                                   QStringLiteral("Copyright © Tarvek"), panel));
  QLabel* comments = MakeLabel(
      QStringLiteral("Comments"),
      QStringLiteral("Program do konfiguracji nadajnika GSM/GPRS KT-512VM"), panel);
  comments->setWordWrap(true);
  panelLayout->addWidget(comments);
  layout->addWidget(panel);

  okButton_ = new QPushButton(QStringLiteral("OK"), this);
  okButton_->setObjectName(QStringLiteral("OKButton"));
  okButton_->setDefault(true);
  // The OK button is hidden in the splash, so the splash has no close button of its own.
  okButton_->setVisible(!asSplash);
  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(okButton_, 0, Qt::AlignHCenter);

  statusBar_ = new QStatusBar(this);
  statusBar_->setObjectName(QStringLiteral("StatusBar"));
  statusBar_->setSizeGripEnabled(false);
  statusBar_->setStyleSheet(QStringLiteral("color: blue;"));
  // The status bar stays hidden until SetStatusText first shows it.
  statusBar_->hide();
  layout->addWidget(statusBar_);
  // The dialog takes the fixed size its layout asks for, and that size changes when the status bar
  // appears.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutBox::SetStatusText(const QString& text) {
  statusBar_->showMessage(text);
  statusBar_->show();
  // repaint() paints at once and processEvents runs pending events, so the text shows even while
  // start-up holds the event loop busy.
  repaint();
  QApplication::processEvents();
}

}  // namespace tarvek
