// Drawing built pages onto a page picture and the picture onto a device.
#include "print/page_painter.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <map>
#include <tuple>

#include "print/page_layout.h"
#include "print/uni_printer.h"

namespace tarvek {

namespace {

QString& FontFace() {
  // A function-local static, so the face is created on first use and shared by every drawing.
  static QString face = QStringLiteral("Arial");
  return face;
}

// Qt fonts for the markup's font specifications, made once per face/spec:
// a Windows-style cell height and an average character width forced by
// stretching the face.
class FontCache {
 public:
  // The face is part of the key, so a changed face builds new fonts. Returned references stay
  // valid because std::map never moves its nodes.
  const QFont& Get(const FontSpec& spec, const QString& face) {
    const auto key = std::make_tuple(face, spec.height, spec.width, spec.weight, spec.italic,
                                     spec.underline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    QFont font(face);
    font.setStyleStrategy(QFont::PreferOutline);
    font.setKerning(false);
    QFont probe = font;
    probe.setPixelSize(100);
    const QFontMetricsF m(probe);
    const double cell = m.ascent() + m.descent();
    // The pixel size is chosen so that ascent plus descent equals spec.height. For example, a face
    // measuring 115 at 100 px with height 40 gives lround(34.78) = 35 px.
    const int pixels = std::max(1, static_cast<int>(std::lround(spec.height * 100.0 / cell)));
    font.setPixelSize(pixels);
    font.setWeight(static_cast<QFont::Weight>(std::clamp(spec.weight, 100, 900)));
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    const double natural = QFontMetricsF(font).averageCharWidth();
    if (natural > 0) {
      // The stretch percentage makes the average character width equal spec.width: a natural width
      // of 20 for a width of 25 gives 125. It is clamped to 1..4000.
      font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * spec.width / natural)), 1, 4000));
    }
    return fonts_.emplace(key, font).first->second;
  }

 private:
  std::map<std::tuple<QString, int, int, int, bool, bool>, QFont> fonts_;
};

FontCache& Fonts() {
  static FontCache cache;
  return cache;
}

}  // namespace

PageMetrics MetricsOf(const QPaintDevice& device) {
  PageMetrics m;
  m.widthPx = device.width();
  m.heightPx = device.height();
  // A resolution of at least 1 keeps the later divisions by dpi from dividing by zero.
  m.dpiX = std::max(1, device.logicalDpiX());
  m.dpiY = std::max(1, device.logicalDpiY());
  // The grid keeps the usual screen's 96 pixels per inch whatever screen
  // the program runs on: measured with a denser screen, 60 lines would be
  // taller than the 300-units-per-inch page picture and its last lines and
  // footer would fall off the page.
  m.screenDpi = kGridScreenDpi;
  return m;
}

QSize PictureSize(const PageMetrics& m) {
  // Pixels are converted to 300 units per inch: a 4960-pixel width at 600 dpi gives 2480 units.
  return {m.widthPx * 300 / std::max(1, m.dpiX), m.heightPx * 300 / std::max(1, m.dpiY)};
}

void InstallPrintFontSubstitutes() {
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

QString PrinterFontFace() { return FontFace(); }
void SetPrinterFontFace(const QString& face) { FontFace() = face; }

void DrawPage(const TUniPrinter& printer, int n, QPainter& canvas, const PageMetrics& metrics) {
  // A page number outside 1..PageCount draws nothing.
  if (n < 1 || n > printer.PageCount()) return;
  // Arial is replaced by Tahoma when that family is installed, and the change is stored in the
  // shared face for all later drawing.
  if (FontFace() == QLatin1String("Arial") && QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
    FontFace() = QStringLiteral("Tahoma");
  }
  const QString face = FontFace();
  const double pageInches = static_cast<double>(metrics.heightPx) / metrics.dpiY;
  const int L = GridLineHeight(pageInches, metrics.screenDpi, printer.LinesPerPage);
  // Measuring uses the same cached fonts as drawing, so the alignment offsets match the drawn
  // widths.
  const TextMeasure measure = [&face](const std::string& text, const FontSpec& spec) {
    return static_cast<int>(QFontMetricsF(Fonts().Get(spec, face))
                                .horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
  };
  canvas.save();
  canvas.setBackgroundMode(Qt::TransparentMode);
  canvas.setPen(QPen(Qt::black, 2));
  canvas.setBrush(Qt::NoBrush);
  for (const DrawCommand& command : LayoutPage(printer.Page(n), L, measure)) {
    if (const auto* text = std::get_if<TextCommand>(&command)) {
      const QFont& font = Fonts().Get(text->font, face);
      canvas.setFont(font);
      // A TextCommand's y is the top of the text, while drawText takes the baseline, so the ascent
      // is added.
      const double ascent = QFontMetricsF(font).ascent();
      canvas.drawText(QPointF(text->x, text->y + ascent),
                      QString::fromUtf8(text->text.data(), static_cast<qsizetype>(text->text.size())));
    } else {
      const auto& line = std::get<LineCommand>(command);
      canvas.drawLine(line.x1, line.y1, line.x2, line.y2);
    }
  }
  canvas.restore();
}

QPicture PagePicture(const TUniPrinter& printer, int n, const PageMetrics& metrics) {
  QPicture picture;
  const QSize size = PictureSize(metrics);
  picture.setBoundingRect(QRect(QPoint(0, 0), size));
  QPainter painter(&picture);
  DrawPage(printer, n, painter, metrics);
  painter.end();
  // Drawing may leave the bounding rectangle smaller than the page.
  picture.setBoundingRect(QRect(QPoint(0, 0), size));
  return picture;
}

void PlayPicture(QPainter& painter, const QPicture& picture, QSize pictureSize, const QRectF& target) {
  if (pictureSize.isEmpty()) return;
  painter.save();
  painter.translate(target.topLeft());
  // Maps picture units onto the target; e.g. a 2480-unit-wide picture into a 2400-pixel target
  // scales by about 0.968.
  painter.scale(target.width() / pictureSize.width(), target.height() / pictureSize.height());
  // drawPicture scales by device DPI / picture DPI on top of the transform.
  if (const QPaintDevice* device = painter.device()) {
    // This cancels the extra DPI scaling of drawPicture, so only the transform above applies.
    painter.scale(static_cast<double>(picture.logicalDpiX()) / device->logicalDpiX(),
                  static_cast<double>(picture.logicalDpiY()) / device->logicalDpiY());
  }
  painter.drawPicture(0, 0, picture);
  painter.restore();
}

QRectF MarginRect(const TUniPrinter& printer, const PageMetrics& m) {
  // Margins in hundredths of an inch become device pixels: 50 at 300 dpi gives 150 pixels.
  const int left = m.dpiX * printer.MariginLeft / 100;
  const int top = m.dpiY * printer.MariginTop / 100;
  const int right = m.widthPx - m.dpiX * printer.MariginRight / 100;
  const int bottom = m.heightPx - m.dpiY * printer.MariginBottom / 100;
  return QRectF(left, top, right - left, bottom - top);
}

bool RenderPages(const TUniPrinter& printer, QPagedPaintDevice& device) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const PageMetrics metrics = MetricsOf(device);
  const QSize size = PictureSize(metrics);
  const QRectF target = MarginRect(printer, metrics);
  for (int i = 1; i <= printer.PageCount(); ++i) {
    // A new sheet precedes every page after the first; if the device refuses one, rendering stops
    // and returns false.
    if (i > 1 && !device.newPage()) return false;
    PlayPicture(painter, PagePicture(printer, i, metrics), size, target);
  }
  // The result of ending the painter is the overall result.
  return painter.end();
}

}  // namespace tarvek
