/*
 * Draws the phone button pictures in code on a 21×21 transparent pixmap: one handset, or two
 * overlapping handsets. Each picture gets a greyed, half-transparent copy that the icon uses in
 * its disabled state. SetPhoneGlyph builds both icons once, on its first call. It records which
 * one it set in a dynamic property, which PhoneGlyphOf reads back as 0 or 1.
 */
#include "ui/editor/phone_glyph.h"

#include <QAbstractButton>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QVariant>

namespace tarvek {

namespace {

void DrawHandset(QPainter& p, QRectF body) {
  p.setPen(QPen(QColor(30, 30, 30), 1));
  p.setBrush(QColor(60, 90, 160));
  p.drawRoundedRect(body, 2, 2);
  // For a 9×15 body the screen starts 1.5 in and 2 down, and is 6 wide and 6 high; the 2×2 keys
  // sit 2 below it, 3 apart across and 2.5 apart down.
  const QRectF screen(body.left() + 1.5, body.top() + 2, body.width() - 3, body.height() * 0.4);
  p.setBrush(QColor(200, 230, 255));
  p.drawRect(screen);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 2; ++col) {
      p.drawRect(QRectF(body.left() + 2 + col * 3, screen.bottom() + 2 + row * 2.5, 2, 1.5));
    }
  }
}

QPixmap Picture(bool several) {
  QPixmap pixmap(21, 21);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  if (several) {
    DrawHandset(p, QRectF(2.5, 2.5, 9, 15));
    // The second handset is 7 right and 2 down of the first and is drawn over it.
    DrawHandset(p, QRectF(9.5, 4.5, 9, 15));
  } else {
    DrawHandset(p, QRectF(6.5, 2.5, 9, 16));
  }
  return pixmap;
}

constexpr const char* kGlyphProperty = "phoneGlyph";

// A disabled button shows its picture grey and faint, clearly apart from
// an enabled one.
QPixmap Faded(const QPixmap& picture) {
  QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      // The colour is squeezed into a light grey band: black gives 150 and white gives 150 + 85 =
      // 235, while alpha 255 becomes 127.
      const int grey = 150 + qGray(c) / 3;
      image.setPixel(x, y, qRgba(grey, grey, grey, qAlpha(c) / 2));
    }
  }
  return QPixmap::fromImage(image);
}

QIcon Glyph(bool several) {
  const QPixmap picture = Picture(several);
  QIcon icon(picture);
  icon.addPixmap(Faded(picture), QIcon::Disabled);
  return icon;
}

}  // namespace

void SetPhoneGlyph(QAbstractButton* button, bool several) {
  // Both icons are built once and shared by every button.
  static const QIcon one = Glyph(false);
  static const QIcon two = Glyph(true);
  button->setIcon(several ? two : one);
  button->setProperty(kGlyphProperty, several ? 1 : 0);
}

int PhoneGlyphOf(const QAbstractButton* button) {
  return button->property(kGlyphProperty).toInt();
}

}  // namespace tarvek
