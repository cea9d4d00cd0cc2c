#include "ui/shell/program_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace tarvek {

QIcon ProgramIcon() {
  // Rendered here rather than through Qt's SVG icon plug-in, so the icon
  // does not depend on a plug-in being installed.
  QSvgRenderer renderer(QStringLiteral(":/tarvek/tarvek.svg"));
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace tarvek
