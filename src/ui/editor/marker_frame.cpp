/*
 * Wraps one field in a thin frame that, while marked, is filled with the button colour and
 * outlined in red; frames start marked, and SetMarked repaints only when the state changes.
 */
#include "ui/editor/marker_frame.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tarvek {

MarkerFrame::MarkerFrame(const QString& name, QWidget* field, QWidget* parent) : QFrame(parent) {
  setObjectName(name);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(0);
  field->setParent(this);
  layout->addWidget(field);
}

void MarkerFrame::SetMarked(bool marked) {
  if (marked_ == marked) return;
  marked_ = marked;
  update();
}

void MarkerFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!marked_) return;
  painter.fillRect(rect(), palette().button());
  painter.setPen(QPen(Qt::red, 1));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace tarvek
