#include "ui/editor/field_rules.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>

#include "ui/editor/exit_rule.h"
#include "ui/editor/key_rules.h"

namespace tarvek {

void AttachReportCodeRules(QLineEdit* field) {
  field->setMaxLength(160);
  InstallReportTextRule(field);
  SetExitRule(field, [](QWidget* w) {
    static_cast<QLineEdit*>(w)->setCursorPosition(0);
    return true;
  });
}

void AttachDescriptionRules(QLineEdit* field, std::function<void()> onExit) {
  field->setMaxLength(19);
  SetExitRule(field, [onExit = std::move(onExit)](QWidget*) {
    if (onExit) onExit();
    return true;
  });
}

namespace {

class GreenFocus : public QObject {
 public:
  explicit GreenFocus(QCheckBox* box) : QObject(box), box_(box) {
    box->setAutoFillBackground(true);
    box->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == box_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
      QPalette pal = box_->palette();
      pal.setColor(QPalette::Window, event->type() == QEvent::FocusIn
                                         ? QColor(Qt::green)
                                         : box_->parentWidget()->palette().color(QPalette::Button));
      box_->setPalette(pal);
    }
    return false;
  }

 private:
  QCheckBox* box_;
};

}  // namespace

void PaintGreenWhileFocused(QCheckBox* box) { new GreenFocus(box); }

bool OwnEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }
bool OwnVisible(const QWidget* w) {
  // Hidden by its own hide()/setVisible(false), not merely not shown yet.
  return !(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden));
}

}  // namespace tarvek
