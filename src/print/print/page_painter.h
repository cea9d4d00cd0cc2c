// Drawing built pages: one page of markup onto a vector page picture, the
// picture scaled onto a printer page, a PDF page or the preview surface.
#pragma once

#include <QPicture>
#include <QRectF>
#include <QSize>
#include <QString>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace tarvek {

class TUniPrinter;

// The screen resolution the grid lines are measured in: the usual screen's,
// so that every length comes from the page and the printer alone.
inline constexpr int kGridScreenDpi = 96;

// What drawing needs of the target: page size in its pixels, its
// resolution, and the screen resolution the grid lines are measured in.
struct PageMetrics {
  int widthPx = 0;
  int heightPx = 0;
  int dpiX = 300;
  int dpiY = 300;
  int screenDpi = kGridScreenDpi;
};
PageMetrics MetricsOf(const QPaintDevice& device);

// The page picture: 300 units per inch of the page.
QSize PictureSize(const PageMetrics& metrics);

// Arial, Tahoma and Courier New come out in their metric twins.
void InstallPrintFontSubstitutes();
// The font face shared by every drawing of the program ("Arial" at start).
QString PrinterFontFace();
void SetPrinterFontFace(const QString& face);

// Draws page n (1-based; nothing for a page the document lacks) in picture
// units onto any canvas.
void DrawPage(const TUniPrinter& printer, int n, QPainter& canvas, const PageMetrics& metrics);
QPicture PagePicture(const TUniPrinter& printer, int n, const PageMetrics& metrics);
// Draws the picture scaled into `target` (the painter's device coordinates).
void PlayPicture(QPainter& painter, const QPicture& picture, QSize pictureSize, const QRectF& target);
// The printing rectangle of a device inside the document's margins.
QRectF MarginRect(const TUniPrinter& printer, const PageMetrics& metrics);

// Every page onto a paged device (a printer or a PDF writer), a new sheet
// before every page but the first. False when the device cannot be painted.
bool RenderPages(const TUniPrinter& printer, QPagedPaintDevice& device);

}  // namespace tarvek
