#include "ui/common/title_width.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>

namespace tarvek {

namespace {
// Window managers draw captions in a bold face a little larger than the
// program's 12-pixel text, with the window icon on the left and up to three
// buttons on the right.
constexpr int kCaptionPixelSize = 14;
constexpr int kIconAndButtons = 110;
}  // namespace

int TitleBarWidth(const QString& caption) {
  QFont font = QApplication::font();
  font.setPixelSize(kCaptionPixelSize);
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(caption) + kIconAndButtons;
}

}  // namespace tarvek
