// The program's printer, printing all pages and the preview.
#include "ui/print/print_output.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "print/page_painter.h"
#include "print/uni_printer.h"
#include "ui/print/tpreview.h"
#include "ui/common/busy_cursor.h"
#include "ui/common/dialog_service.h"
#include "ui/common/message_boxes.h"

namespace tarvek {

// The printer is made once and never deleted, so every caller shares its page size, orientation
// and output file. With no printer installed it starts out as an A4 PDF file.
QPrinter& ProgramPrinter() {
  static QPrinter* printer = [] {
    auto* p = new QPrinter(QPrinter::HighResolution);
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
      p->setOutputFormat(QPrinter::PdfFormat);
      p->setPageSize(QPageSize(QPageSize::A4));
    }
    return p;
  }();
  return *printer;
}

bool NeedsPdfFileName(const QPrinter& printer) {
  // Without a printer every print asks where its file goes.
  return QPrinterInfo::availablePrinterNames().isEmpty() ||
         (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty());
}

bool PrintPages(const TUniPrinter& printer, QPrinter& target, int copies) {
  // A copy count of zero or less returns false before any dialog or output.
  if (copies <= 0) return false;
  if (NeedsPdfFileName(target)) {
    FileDialogRequest request;
    request.title = QStringLiteral("Drukuj do pliku PDF");
    request.filter = QStringLiteral("Pliki PDF (*.pdf)");
    request.defaultSuffix = QStringLiteral("pdf");
    request.confirmOverwrite = true;
    // The last output file name is offered again as the dialog's starting point. It is empty on
    // the first print.
    request.folder = target.outputFileName();
    const QString file = Dialogs().SaveFileName(request);
    // Cancelling the file dialog returns false with no error box.
    if (file.isEmpty()) return false;
    target.setOutputFormat(QPrinter::PdfFormat);
    target.setOutputFileName(file);
  }
  BusyCursor hourglass;
  target.setDocName(QString::fromStdString(printer.Title));
  target.setCopyCount(copies);
  // A printer that cannot make copies itself gets the pages `copies` times.
  const int passes = target.supportsMultipleCopies() ? 1 : copies;
  bool ok = true;
  if (passes == 1) {
    ok = RenderPages(printer, target);
  } else {
    // One job: every pass starts on a new sheet.
    QPainter painter;
    ok = painter.begin(&target);
    const PageMetrics metrics = MetricsOf(target);
    for (int pass = 0; ok && pass < passes; ++pass) {
      for (int i = 1; ok && i <= printer.PageCount(); ++i) {
        // Only the first page of the first pass goes without newPage. For 2 pages and 2 passes
        // that is three newPage calls.
        if ((pass > 0 || i > 1) && !target.newPage()) ok = false;
        if (ok) {
          PlayPicture(painter, PagePicture(printer, i, metrics), PictureSize(metrics),
                      MarginRect(printer, metrics));
        }
      }
    }
    // end() runs only if begin succeeded. A failed end, begin, newPage or pass leaves ok false.
    if (painter.isActive()) ok = painter.end() && ok;
  }
  if (!ok) {
    ShowError(QStringLiteral("Nie udało się wydrukować dokumentu na drukarce \"%1\".")
                  .arg(target.outputFileName().isEmpty() ? target.printerName() : target.outputFileName()));
  }
  return ok;
}

void ShowPreview(const TUniPrinter& printer, QWidget* parent) {
  QPrinter& target = ProgramPrinter();
  TPreview preview(target, parent);
  preview.SetPageCount(printer.PageCount());
  // Metrics are read on every paint, so changes made in printer setup show at the next repaint.
  // The printer and the target are captured by reference and outlive the modal preview.
  preview.SetPaintRoutine([&printer, &target](QPainter& painter, int page, QSize surface) {
    const PageMetrics metrics = MetricsOf(target);
    PlayPicture(painter, PagePicture(printer, page, metrics), PictureSize(metrics),
                QRectF(QPointF(0, 0), QSizeF(surface)));
  });
  // Printing from the preview always makes one copy on the preview's printer, which is
  // ProgramPrinter.
  preview.SetPrintRoutine([&printer](TPreview& window) { PrintPages(printer, window.Printer(), 1); });
  Dialogs().Exec(preview);
}

}  // namespace tarvek
