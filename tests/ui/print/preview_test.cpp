// The print preview driven as a user drives it: zoom list, page arrows,
// page field, last page button, wheel, clicks, printer setup and print.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <QStyle>

#include "scripted_dialogs.h"
#include "ui/print/tpreview.h"

namespace tarvek {
namespace {

using testing::ScopedScriptedDialogs;

// Drives a TPreview built on a PDF printer. It records which pages the paint routine was asked for
// and how many times printing ran.
class PreviewTest : public ::testing::Test {
 protected:
  // A high-resolution A4 portrait PDF printer gives fixed page sizes without a real printer
  // attached.
  PreviewTest() : printer_(QPrinter::HighResolution) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setPageSize(QPageSize(QPageSize::A4));
    printer_.setPageOrientation(QPageLayout::Portrait);
  }

  // Each call replaces preview_. With withPrint false, no print routine is set, which leaves the
  // print button disabled.
  TPreview& Open(int pages, bool withPrint = true) {
    preview_ = std::make_unique<TPreview>(printer_);
    preview_->SetPageCount(pages);
    // The paint routine only records the 1-based page number, so tests can check which page was
    // drawn last.
    preview_->SetPaintRoutine([this](QPainter&, int page, QSize) { painted_.push_back(page); });
    if (withPrint) preview_->SetPrintRoutine([this](TPreview&) { ++prints_; });
    preview_->resize(1000, 700);
    preview_->show();
    // Waiting for exposure lets the layout and the focus settle before the test checks geometry or
    // focus.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(preview_.get()));
    return *preview_;
  }

  // Returns null when no child has that name, so the callers' dereferences assume the preview
  // builds the widget.
  template <typename T>
  T* Child(const char* name) const {
    return preview_->findChild<T*>(QString::fromLatin1(name));
  }
  // The status label reads "Strona X z Y", and tests compare it whole.
  QString Status() const { return Child<QLabel>("Status")->text(); }
  void ClickArrow(const char* name) { QTest::mouseClick(Child<QToolButton>(name), Qt::LeftButton); }

  QPrinter printer_;
  std::unique_ptr<TPreview> preview_;
  std::vector<int> painted_;
  int prints_ = 0;
  // The scripted dialogs stand in for exec() of the printer setup dialog, taking the queued
  // actions in order.
  ScopedScriptedDialogs dialogs_;
};

TEST_F(PreviewTest, OnePageDocumentOpensAtPageOneOfOneWithLastPageDisabled) {
  TPreview& preview = Open(1);
  EXPECT_EQ(preview.windowTitle(), "Podgląd wydruku");
  EXPECT_EQ(Child<QComboBox>("cbScale")->currentText(), "Szerokość strony");
  EXPECT_EQ(Status(), "Strona 1 z 1");
  EXPECT_FALSE(Child<QToolButton>("sbLastpage")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>("btnPrint")->hasFocus());
  QApplication::processEvents();
  // Painting happens in the event loop, so events are processed before painted_ is checked.
  EXPECT_FALSE(painted_.empty());
  EXPECT_EQ(painted_.back(), 1);
}

TEST_F(PreviewTest, ArrowsPageFieldAndLastPageChangeThePage) {
  TPreview& preview = Open(3);
  ClickArrow("udPageNext");
  EXPECT_EQ(preview.CurrentPage(), 2);
  EXPECT_EQ(Status(), "Strona 2 z 3");
  EXPECT_EQ(Child<QLineEdit>("edPage")->text(), "2");
  ClickArrow("udPagePrior");
  // The second click, made on page 1, must not go below the first page.
  ClickArrow("udPagePrior");  // stays at the first page
  EXPECT_EQ(preview.CurrentPage(), 1);

  QTest::mouseClick(Child<QToolButton>("sbLastpage"), Qt::LeftButton);
  EXPECT_EQ(Status(), "Strona 3 z 3");
  EXPECT_FALSE(Child<QToolButton>("sbLastpage")->isEnabled());
  painted_.clear();
  // After painted_ is cleared, processing events shows that the repaint drew page 3.
  QApplication::processEvents();
  ASSERT_FALSE(painted_.empty());
  EXPECT_EQ(painted_.back(), 3);

  struct Typed {
    const char* text;
    int page;
  };
  // A typed page number is applied when focus leaves the field. "abc" and an empty field fall back
  // to page 1, and 99 is clamped to the last page, 3.
  for (const Typed t : {Typed{"2", 2}, Typed{"abc", 1}, Typed{"99", 3}, Typed{"", 1}}) {
    QLineEdit* field = Child<QLineEdit>("edPage");
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QString::fromLatin1(t.text));
    // keyClicks with empty text types nothing, so Delete removes the selected text and leaves the
    // field empty.
    if (*t.text == '\0') QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClick(field, Qt::Key_Tab);  // leaving the field
    EXPECT_EQ(preview.CurrentPage(), t.page) << t.text;
    EXPECT_EQ(Status(), QStringLiteral("Strona %1 z 3").arg(t.page));
  }
}

// The keys go to the focused print button, yet they still turn pages. PageDown on the last page
// stays at page 3.
TEST_F(PreviewTest, PageKeysTurnThePages) {
  TPreview& preview = Open(3);
  QWidget* print = Child<QPushButton>("btnPrint");
  QTest::keyClick(print, Qt::Key_PageDown);
  EXPECT_EQ(preview.CurrentPage(), 2);
  QTest::keyClick(print, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(Status(), "Strona 3 z 3");
  QTest::keyClick(print, Qt::Key_PageDown);
  EXPECT_EQ(preview.CurrentPage(), 3);
  QTest::keyClick(print, Qt::Key_PageUp);
  EXPECT_EQ(Child<QLineEdit>("edPage")->text(), "2");
  QTest::keyClick(print, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(preview.CurrentPage(), 1);
}

TEST_F(PreviewTest, ZoomItemsSizeThePageImage) {
  TPreview& preview = Open(1);
  // P is the screen's logical DPI and R the printer's. Items 0 to 3 scale by 3/2, 1, 3/4 and 1/2.
  const int P = preview.logicalDpiX();
  const qint64 Wp = printer_.width(), Hp = printer_.height();
  const qint64 R = printer_.logicalDpiX();
  struct Zoom {
    int item;
    qint64 width, height;
  };
  // For instance, a page 4800 dots wide at R = 600 and P = 96 gives 4800*3*96/1200 = 1152 for item
  // 0 and 768 for item 1. Multiplying before dividing keeps the exact integer result.
  for (const Zoom z : {Zoom{0, Wp * 3 * P / (R * 2), Hp * 3 * P / (R * 2)}, Zoom{1, Wp * P / R, Hp * P / R},
                       Zoom{2, Wp * 3 * P / (R * 4), Hp * 3 * P / (R * 4)},
                       Zoom{3, Wp * P / (R * 2), Hp * P / (R * 2)}}) {
    Child<QComboBox>("cbScale")->setCurrentIndex(z.item);
    EXPECT_EQ(preview.PreviewWidth(), z.width) << z.item;
    EXPECT_EQ(preview.PreviewHeight(), z.height) << z.item;
    // The page image sits at a 20 px margin, and the background is 20 px wider and taller than the
    // image.
    EXPECT_EQ(Child<QWidget>("PaintSurface")->geometry(), QRect(20, 20, z.width, z.height));
    EXPECT_EQ(Child<QWidget>("pcBackground")->geometry(), QRect(20, 20, z.width + 20, z.height + 20));
  }
}

TEST_F(PreviewTest, FittedZoomsFollowTheScrollBoxByTheirFormulas) {
  TPreview& preview = Open(1);
  const qint64 Wp = printer_.width(), Hp = printer_.height();
  const qint64 Rx = printer_.logicalDpiX(), Ry = printer_.logicalDpiY();
  QComboBox* scale = Child<QComboBox>("cbScale");
  const auto* box = Child<QScrollArea>("ScrollBox1");
  const qint64 bar = preview.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box);
  // A wide window (the portrait page is too tall for it) and a tall narrow one.
  for (const QSize window : {QSize(1000, 700), QSize(520, 1400)}) {
    SCOPED_TRACE(window.width());
    preview.resize(window);
    QApplication::processEvents();
    // Index 0 is chosen first so that choosing 4 is a change even when 4 was already current after
    // a resize. Otherwise the fit would not be recomputed.
    scale->setCurrentIndex(0);
    scale->setCurrentIndex(4);  // page width
    const QRect client = box->contentsRect();
    // The width fit subtracts the scroll bar's extent and 40 px for the two 20 px margins from the
    // client width.
    const qint64 width = client.width() - bar - 40;
    // The height keeps the page's proportions, corrected for any difference between the printer's
    // horizontal and vertical DPI.
    const qint64 height = Hp * width * Rx / (Wp * Ry);
    EXPECT_EQ(preview.PreviewWidth(), width);
    EXPECT_EQ(preview.PreviewHeight(), height);

    scale->setCurrentIndex(5);  // whole page
    const qint64 room = box->contentsRect().height() - bar - 40;
    // "Whole page" uses the width fit when its height fits. Otherwise it fits the room height and
    // derives the width from it.
    if (room < height) {
      EXPECT_EQ(preview.PreviewHeight(), room);
      EXPECT_EQ(preview.PreviewWidth(), Wp * room * Ry / (Hp * Rx));
    } else {
      EXPECT_EQ(preview.PreviewHeight(), height);
      EXPECT_EQ(preview.PreviewWidth(), width);
    }
    EXPECT_EQ(Child<QWidget>("PaintSurface")->geometry(),
              QRect(20, 20, preview.PreviewWidth(), preview.PreviewHeight()));
  }
}

TEST_F(PreviewTest, LandscapeFromPrinterSetupKeepsPageWidthAndLowersTheImage) {
  TPreview& preview = Open(2);
  const int width = preview.PreviewWidth();
  const int height = preview.PreviewHeight();
  QString dialogName;
  dialogs_->dialogActions.push_back([&](QDialog& dialog) {
    dialogName = dialog.objectName();
    auto* setup = qobject_cast<QPrintDialog*>(&dialog);
    EXPECT_NE(setup, nullptr);
    // A PDF file is offered beside the printers.
    if (setup != nullptr) {
      EXPECT_TRUE(setup->testOption(QAbstractPrintDialog::PrintToFile));
      // The setup dialog's printer is switched to landscape, which the preview must take on when
      // the dialog is accepted.
      setup->printer()->setPageOrientation(QPageLayout::Landscape);
    }
    return static_cast<int>(QDialog::Accepted);
  });
  QTest::mouseClick(Child<QPushButton>("btnPrinterSetup"), Qt::LeftButton);
  EXPECT_EQ(dialogName, "PrinterSetupDialog1");
  // Page width keeps the same width, and the landscape page is lower than the portrait one.
  EXPECT_EQ(preview.PreviewWidth(), width);
  EXPECT_LT(preview.PreviewHeight(), height);

  // A cancelled setup leaves the zoom alone.
  Child<QComboBox>("cbScale")->setCurrentIndex(1);
  const QSize before(preview.PreviewWidth(), preview.PreviewHeight());
  dialogs_->dialogActions.push_back([](QDialog& dialog) {
    // The orientation is changed on the dialog's printer and then rejected, yet the preview size
    // must stay as it was.
    qobject_cast<QPrintDialog*>(&dialog)->printer()->setPageOrientation(QPageLayout::Portrait);
    return static_cast<int>(QDialog::Rejected);
  });
  QTest::mouseClick(Child<QPushButton>("btnPrinterSetup"), Qt::LeftButton);
  EXPECT_EQ(QSize(preview.PreviewWidth(), preview.PreviewHeight()), before);
}

TEST_F(PreviewTest, PrinterSetupConfirmsWithOkAndPrintsNothing) {
  TPreview& preview = Open(2);
  QString title, confirm;
  dialogs_->dialogActions.push_back([&](QDialog& dialog) {
    dialog.show();
    QApplication::processEvents();
    title = dialog.windowTitle();
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    // Without an OK button, the action rejects, so title and confirm stay empty and the checks
    // fail.
    if (buttons == nullptr || buttons->button(QDialogButtonBox::Ok) == nullptr) return int(QDialog::Rejected);
    confirm = buttons->button(QDialogButtonBox::Ok)->text();
    dialog.hide();
    return int(QDialog::Accepted);
  });
  QTest::mouseClick(Child<QPushButton>("btnPrinterSetup"), Qt::LeftButton);
  EXPECT_EQ(title, QStringLiteral("Ustawienie drukarki"));
  EXPECT_EQ(confirm, QStringLiteral("OK"));
  // Accepting the setup must neither print nor close the preview.
  EXPECT_EQ(prints_, 0);
  EXPECT_TRUE(preview.isVisible());
}

TEST_F(PreviewTest, PrintButtonRunsThePrintRoutineAndIsDisabledWithoutOne) {
  Open(2);
  // A Space key press and a mouse click each run the print routine once, giving two.
  QTest::keyClick(Child<QPushButton>("btnPrint"), Qt::Key_Space);
  QTest::mouseClick(Child<QPushButton>("btnPrint"), Qt::LeftButton);
  EXPECT_EQ(prints_, 2);
  // The first preview is destroyed before the second is opened without a print routine.
  preview_.reset();
  Open(2, false);
  EXPECT_FALSE(Child<QPushButton>("btnPrint")->isEnabled());
}

TEST_F(PreviewTest, WheelScrollsTwoStepsPerNotchAndClicksFocusThePrintButton) {
  TPreview& preview = Open(1);
  Child<QComboBox>("cbScale")->setCurrentIndex(0);  // 150 %: taller than the window
  QApplication::processEvents();
  QScrollBar* bar = Child<QScrollArea>("ScrollBox1")->verticalScrollBar();
  // The bar needs room for more than two steps, so the two-step move is not clamped.
  ASSERT_GT(bar->maximum(), 4 * bar->singleStep());
  QWidget* viewport = Child<QScrollArea>("ScrollBox1")->viewport();
  const QPointF at(50, 50);
  // A delta of -120 is one notch downward, which must scroll by twice the bar's single step.
  QWheelEvent down(at, viewport->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &down);
  EXPECT_EQ(bar->value(), 2 * bar->singleStep());
  QWheelEvent up(at, viewport->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                 Qt::NoScrollPhase, false);
  // The upward notch is sent to the preview itself and not to the viewport, and it still scrolls
  // back to the top.
  QApplication::sendEvent(&preview, &up);
  EXPECT_EQ(bar->value(), 0);

  Child<QComboBox>("cbScale")->setFocus();
  // A click on the page image takes focus away from the zoom list and gives it to the print
  // button.
  QTest::mouseClick(Child<QWidget>("PaintSurface"), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(Child<QPushButton>("btnPrint")->hasFocus());
}

TEST_F(PreviewTest, EscapeClosesTheWindow) {
  TPreview& preview = Open(1);
  QTest::keyClick(&preview, Qt::Key_Escape);
  EXPECT_FALSE(preview.isVisible());
  // Escape closes the preview with Rejected.
  EXPECT_EQ(preview.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace tarvek
