// TPreview: the print preview window. Shows one page of a built document at
// a chosen zoom, moves between pages, sets up the printer and prints; it
// knows nothing of the markup (the engine hands it paint and print routines).
#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPrinter;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace tarvek {

// Horizontal up-down arrows whose position is a page number.
class PageUpDown : public QWidget {
  Q_OBJECT
 public:
  explicit PageUpDown(QWidget* parent = nullptr);
  int Position() const { return position_; }
  void SetPosition(int position);  // kept within 1 .. maximum
  void SetMaximum(int maximum);
  int Maximum() const { return maximum_; }

 signals:
  // The user clicked an arrow.
  void clicked();

 private:
  int position_ = 1;
  int maximum_ = 1;
};

class TPreview : public QDialog {
  Q_OBJECT
 public:
  // Draws page `page` scaled to the whole surface.
  using PaintRoutine = std::function<void(QPainter& painter, int page, QSize surface)>;
  using PrintRoutine = std::function<void(TPreview& preview)>;

  TPreview(QPrinter& printer, QWidget* parent = nullptr);

  void SetPageCount(int count);
  int PageCount() const { return pageCount_; }
  void SetPaintRoutine(PaintRoutine paint) { paint_ = std::move(paint); }
  void SetPrintRoutine(PrintRoutine print) { print_ = std::move(print); }

  int CurrentPage() const;
  int PreviewWidth() const { return previewWidth_; }
  int PreviewHeight() const { return previewHeight_; }
  QPrinter& Printer() const { return printer_; }

  // Sizes the page image for the zoom chosen in cbScale.
  void ApplyZoom();
  void UpdatePageStatus();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Open();
  void GoToPage(int page);
  void PrinterSetup();
  void PaintSurfaceNow(QPainter& painter);

  QPrinter& printer_;
  int pageCount_ = 1;
  PaintRoutine paint_;
  PrintRoutine print_;
  int previewWidth_ = 0;
  int previewHeight_ = 0;
  bool opened_ = false;

  QComboBox* cbScale_ = nullptr;
  QLineEdit* edPage_ = nullptr;
  PageUpDown* udPage_ = nullptr;
  QToolButton* sbLastpage_ = nullptr;
  QPushButton* btnPrint_ = nullptr;
  QPushButton* btnPrinterSetup_ = nullptr;
  QPushButton* btnClose_ = nullptr;
  QScrollArea* scrollBox_ = nullptr;
  QWidget* canvas_ = nullptr;
  QWidget* pcBackground_ = nullptr;
  QWidget* paintSurface_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace tarvek
