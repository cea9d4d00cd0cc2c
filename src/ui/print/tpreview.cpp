// TPreview: the print preview window.
#include "ui/print/tpreview.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "ui/common/dialog_service.h"

namespace tarvek {

namespace {

// The order matches the combo box items added in the constructor. resizeEvent tests >= kPageWidth,
// so the two fitted zooms must stay last.
enum ZoomItem { k150, k100, k75, k50, kPageWidth, kWholePage };

// The margin is in pixels, on every side of the page image inside the canvas.
constexpr int kMargin = 20;

// A widget that paints through a routine (the page image).
class PaintBox : public QWidget {
 public:
  PaintBox(QWidget* parent, std::function<void(QPainter&)> paint)
      : QWidget(parent), paint_(std::move(paint)) {}

 protected:
  // Without a routine nothing is painted. Otherwise a painter is opened on the widget and handed
  // to the routine.
  void paintEvent(QPaintEvent*) override {
    if (!paint_) return;
    QPainter painter(this);
    paint_(painter);
  }

 private:
  std::function<void(QPainter&)> paint_;
};

}  // namespace

// ---- page arrows -------------------------------------------------------------

PageUpDown::PageUpDown(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // One loop builds both arrows: the left one steps -1 and the right one +1. Auto-repeat keeps a
  // held arrow stepping, and NoFocus leaves the keyboard focus where it was.
  for (const auto& [name, arrow, step] :
       {std::tuple{"udPagePrior", Qt::LeftArrow, -1}, std::tuple{"udPageNext", Qt::RightArrow, 1}}) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    // Each button captures its own step by value. The position is clamped before clicked is
    // emitted, so listeners read a page within range.
    connect(button, &QToolButton::clicked, this, [this, step = step] {
      SetPosition(position_ + step);
      emit clicked();
    });
    layout->addWidget(button);
  }
}

// SetMaximum keeps maximum_ at least 1, which clamp needs. Example: with maximum 3, position 5
// becomes 3 and 0 becomes 1.
void PageUpDown::SetPosition(int position) { position_ = std::clamp(position, 1, maximum_); }

// A maximum below 1 becomes 1. The position is clamped again, so lowering the maximum below it
// moves it back.
void PageUpDown::SetMaximum(int maximum) {
  maximum_ = std::max(1, maximum);
  SetPosition(position_);
}

// ---- window -----------------------------------------------------------------------

TPreview::TPreview(QPrinter& printer, QWidget* parent) : QDialog(parent), printer_(printer) {
  setObjectName(QStringLiteral("TPreview"));
  setWindowTitle(QStringLiteral("Podgląd wydruku"));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setWindowState(Qt::WindowMaximized);
  resize(1000, 700);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* toolBar = new QWidget(this);
  toolBar->setObjectName(QStringLiteral("ToolBar"));
  auto* tools = new QHBoxLayout(toolBar);
  tools->setContentsMargins(4, 4, 4, 4);
  cbScale_ = new QComboBox(toolBar);
  cbScale_->setObjectName(QStringLiteral("cbScale"));
  cbScale_->addItems({QStringLiteral("150 %"), QStringLiteral("100 %"), QStringLiteral("75 %"),
                      QStringLiteral("50 %"), QStringLiteral("Szerokość strony"),
                      QStringLiteral("Cała strona")});
  edPage_ = new QLineEdit(QStringLiteral("1"), toolBar);
  edPage_->setObjectName(QStringLiteral("edPage"));
  edPage_->setFixedWidth(40);
  udPage_ = new PageUpDown(toolBar);
  udPage_->setObjectName(QStringLiteral("udPage"));
  sbLastpage_ = new QToolButton(toolBar);
  sbLastpage_->setObjectName(QStringLiteral("sbLastpage"));
  sbLastpage_->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
  btnPrint_ = new QPushButton(QStringLiteral(" Drukuj"), toolBar);
  btnPrint_->setObjectName(QStringLiteral("btnPrint"));
  btnPrint_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  btnPrint_->setDefault(true);
  btnPrinterSetup_ = new QPushButton(QStringLiteral(" &Ustawienie drukarki"), toolBar);
  btnPrinterSetup_->setObjectName(QStringLiteral("btnPrinterSetup"));
  btnClose_ = new QPushButton(QStringLiteral("&Zamknij"), toolBar);
  btnClose_->setObjectName(QStringLiteral("btnClose"));
  btnClose_->setAutoDefault(false);
  btnPrinterSetup_->setAutoDefault(false);
  tools->addWidget(cbScale_);
  tools->addSpacing(8);
  tools->addWidget(edPage_);
  tools->addWidget(udPage_);
  tools->addWidget(sbLastpage_);
  tools->addSpacing(8);
  tools->addWidget(btnPrint_);
  tools->addWidget(btnPrinterSetup_);
  tools->addStretch(1);
  tools->addWidget(btnClose_);
  layout->addWidget(toolBar);

  scrollBox_ = new QScrollArea(this);
  scrollBox_->setObjectName(QStringLiteral("ScrollBox1"));
  // The scroll area does not resize its widget. ApplyZoom sizes the canvas itself, so the scroll
  // range follows the zoom.
  scrollBox_->setWidgetResizable(false);
  canvas_ = new QWidget;
  canvas_->setObjectName(QStringLiteral("ScrollBoxContents"));
  pcBackground_ = new QWidget(canvas_);
  pcBackground_->setObjectName(QStringLiteral("pcBackground"));
  // Painting goes through PaintSurfaceNow, which clears to white and draws the current page.
  paintSurface_ = new PaintBox(canvas_, [this](QPainter& p) { PaintSurfaceNow(p); });
  paintSurface_->setObjectName(QStringLiteral("PaintSurface"));
  scrollBox_->setWidget(canvas_);
  layout->addWidget(scrollBox_, 1);

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("Status"));
  status_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  layout->addWidget(status_);

  // Choosing a zoom item resizes the page at once. Open sets the first item with signals blocked
  // and then calls ApplyZoom itself.
  connect(cbScale_, &QComboBox::currentIndexChanged, this, [this] { ApplyZoom(); });
  connect(udPage_, &PageUpDown::clicked, this, [this] { GoToPage(udPage_->Position()); });
  connect(edPage_, &QLineEdit::editingFinished, this, [this] {
    bool ok = false;
    const int page = edPage_->text().trimmed().toInt(&ok, 10);
    // Text that is not a number goes to page 1. GoToPage clamps numbers out of range.
    GoToPage(ok ? page : 1);
  });
  connect(sbLastpage_, &QToolButton::clicked, this, [this] { GoToPage(pageCount_); });
  connect(btnPrint_, &QPushButton::clicked, this, [this] {
    // With no print routine the button does nothing; Open also disables it.
    if (print_) print_(*this);
  });
  connect(btnPrinterSetup_, &QPushButton::clicked, this, &TPreview::PrinterSetup);
  connect(btnClose_, &QPushButton::clicked, this, &QDialog::reject);

  // The dialog and each scrolling widget pass their events through eventFilter. The wheel scrolls
  // by the filter's own step, and clicks move focus to Print.
  installEventFilter(this);
  for (QWidget* w : {static_cast<QWidget*>(scrollBox_), scrollBox_->viewport(), canvas_, pcBackground_,
                     paintSurface_}) {
    w->installEventFilter(this);
  }
}

void TPreview::SetPageCount(int count) {
  // A count below 1 becomes 1, so there is always a page to show.
  pageCount_ = std::max(1, count);
  udPage_->SetMaximum(pageCount_);
  UpdatePageStatus();
}

int TPreview::CurrentPage() const { return udPage_->Position(); }

void TPreview::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first show runs Open. opened_ stops later shows from resetting the zoom to page
  // width.
  if (!opened_) Open();
}

void TPreview::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The fitted zooms follow the window (it opens maximised).
  if (opened_ && cbScale_->currentIndex() >= kPageWidth) ApplyZoom();
}

void TPreview::keyPressEvent(QKeyEvent* event) {
  // Keyboard paging besides the arrows: Page Up/Down, Ctrl+Home/End.
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_PageDown: GoToPage(CurrentPage() + 1); return;
    case Qt::Key_PageUp: GoToPage(CurrentPage() - 1); return;
    // Home and End without Ctrl fall through to the dialog's default handling.
    case Qt::Key_Home: if (ctrl) { GoToPage(1); return; } break;
    case Qt::Key_End: if (ctrl) { GoToPage(pageCount_); return; } break;
    default: break;
  }
  QDialog::keyPressEvent(event);
}

void TPreview::Open() {
  opened_ = true;
  // The layout is activated first so the scroll area has its real size before the fitted zoom
  // reads it.
  layout()->activate();
  {
    const QSignalBlocker blocker(cbScale_);
    cbScale_->setCurrentIndex(kPageWidth);
  }
  ApplyZoom();
  // Print is enabled only if a print routine was set before the window first showed.
  btnPrint_->setEnabled(static_cast<bool>(print_));
  if (btnPrint_->isEnabled()) btnPrint_->setFocus();
  udPage_->SetMaximum(pageCount_);
  UpdatePageStatus();
}

void TPreview::ApplyZoom() {
  // P is the screen's dots per inch. Wp and Hp are the printer page in device pixels, and Rx and
  // Ry its dots per inch, each at least 1 so no division is by zero. qint64 keeps the products
  // from overflowing.
  const qint64 P = logicalDpiX();
  const qint64 Wp = std::max(1, printer_.width());
  const qint64 Hp = std::max(1, printer_.height());
  const qint64 Rx = std::max(1, printer_.logicalDpiX());
  const qint64 Ry = std::max(1, printer_.logicalDpiY());
  qint64 width = 0;
  qint64 height = 0;
  const int item = cbScale_->currentIndex();
  switch (item) {
    // These cases give the page its physical size on screen, scaled. Example: Wp 9600 at Rx 1200
    // is 8 inches, so 100% on a 96 dpi screen gives 9600*96/1200 = 768 pixels. 150% gives 1152 and
    // 50% gives 384.
    case k150: height = Hp * 3 * P / (Ry * 2); width = Wp * 3 * P / (Rx * 2); break;
    case k100: height = Hp * P / Ry; width = Wp * P / Rx; break;
    case k75: height = Hp * 3 * P / (Ry * 4); width = Wp * 3 * P / (Rx * 4); break;
    case k50: height = Hp * P / (Ry * 2); width = Wp * P / (Rx * 2); break;
    default: {
      const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollBox_);
      const QRect client = scrollBox_->contentsRect();
      // Page width is the client width less a scroll bar and 40, the two margins. The height keeps
      // the page's proportion, corrected by Rx/Ry. Example: client 840 and scroll bar 16 give
      // width 784; an 8 by 11 inch page at equal resolutions gets height 784*11/8 = 1078.
      width = client.width() - scrollBar - 40;
      height = Hp * width * Rx / (Wp * Ry);
      if (item == kWholePage) {
        const qint64 room = client.height() - scrollBar - 40;
        // For the whole page, a height larger than the room is cut to the room and the width is
        // scaled by the same proportion. Example: room 600 gives width 8*600/11 = 436.
        if (room < height) {
          height = room;
          width = Wp * height * Ry / (Hp * Rx);
        }
      }
      break;
    }
  }
  // Both sizes are kept at least 1 pixel, since a small window can make the fitted sizes zero or
  // negative.
  previewWidth_ = static_cast<int>(std::max<qint64>(1, width));
  previewHeight_ = static_cast<int>(std::max<qint64>(1, height));
  // The view returns to the top left at every new size.
  scrollBox_->horizontalScrollBar()->setValue(0);
  scrollBox_->verticalScrollBar()->setValue(0);
  paintSurface_->setGeometry(kMargin, kMargin, previewWidth_, previewHeight_);
  // The background is one margin wider and taller than the page and starts at the same corner. The
  // page widget, made after it, is drawn over it, leaving a band to the right and below.
  pcBackground_->setGeometry(kMargin, kMargin, previewWidth_ + kMargin, previewHeight_ + kMargin);
  // The canvas is the page plus a margin on every side, and this size sets the scroll range.
  canvas_->resize(previewWidth_ + 2 * kMargin, previewHeight_ + 2 * kMargin);
  paintSurface_->update();
}

void TPreview::UpdatePageStatus() {
  status_->setText(QStringLiteral("Strona %1 z %2").arg(CurrentPage()).arg(pageCount_));
  // The last-page button is disabled when the last page is showing.
  sbLastpage_->setEnabled(CurrentPage() < pageCount_);
}

void TPreview::GoToPage(int page) {
  // Pages the document does not have would stay white: keep the number
  // within the document, as the arrows do.
  udPage_->SetPosition(page);
  // The edit box shows the clamped number, not the one typed.
  edPage_->setText(QString::number(udPage_->Position()));
  scrollBox_->viewport()->update();
  paintSurface_->update();
  UpdatePageStatus();
}

void TPreview::PrinterSetup() {
  QPrintDialog dialog(&printer_, this);
  dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  // Qt's print dialog serves as the printer setup: it chooses and sets up
  // the printer and prints nothing, so it says so and confirms with OK.
  dialog.setWindowTitle(QStringLiteral("Ustawienie drukarki"));
  // The dialog offers no choice of pages or collation.
  for (QAbstractPrintDialog::PrintDialogOption pagesToPrint :
       {QAbstractPrintDialog::PrintSelection, QAbstractPrintDialog::PrintPageRange,
        QAbstractPrintDialog::PrintCurrentPage, QAbstractPrintDialog::PrintCollateCopies}) {
    dialog.setOption(pagesToPrint, false);
  }
  // When the dialog has a button box with an OK button, that button is labelled OK. Otherwise
  // nothing changes.
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
    if (QPushButton* confirm = buttons->button(QDialogButtonBox::Ok)) confirm->setText(QStringLiteral("OK"));
  }
  // Accepted settings can change the page size or orientation, so the page image is resized to
  // match.
  if (Dialogs().Exec(dialog) == QDialog::Accepted) ApplyZoom();
}

void TPreview::PaintSurfaceNow(QPainter& painter) {
  // White is filled first, so areas the routine leaves undrawn, or a missing routine, show as a
  // blank sheet.
  painter.fillRect(QRect(QPoint(0, 0), paintSurface_->size()), Qt::white);
  if (paint_) paint_(painter, CurrentPage(), paintSurface_->size());
}

bool TPreview::eventFilter(QObject* watched, QEvent* event) {
  // Every wheel event on a filtered widget is consumed. Each 120-unit notch scrolls two single
  // steps, upward for a positive delta. A delta under 120 gives 0 notches and no scroll, but the
  // event is still consumed.
  if (event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    QScrollBar* bar = scrollBox_->verticalScrollBar();
    const int notches = wheel->angleDelta().y() / 120;
    if (notches != 0) bar->setValue(bar->value() - notches * 2 * bar->singleStep());
    return true;
  }
  // A press on any filtered widget other than the dialog itself moves focus to Print. The event
  // still goes on to its normal handling.
  if (event->type() == QEvent::MouseButtonPress && watched != this) {
    btnPrint_->setFocus();
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tarvek
