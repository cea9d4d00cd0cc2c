#include "ui/editor/field_rules.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>

#include "ui/editor/exit_rule.h"
#include "ui/editor/key_rules.h"

namespace tarvek {

void AttachReportCodeRules(QLineEdit* field) {
  InstallReportTextRule(field, 160);
  SetExitRule(field, [](QWidget* w) {
    static_cast<QLineEdit*>(w)->setCursorPosition(0);
    return true;
  });
}

namespace {

// Remembers the text a field had when the user entered it.
class EntryText : public QObject {
 public:
  explicit EntryText(QLineEdit* field) : QObject(field), field_(field) {
    field->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == field_ && event->type() == QEvent::FocusIn) {
      text_ = field_->text();
      entered_ = true;
    }
    return false;
  }
  // True once per real edit: the text differs from the one at entry.
  bool TakeChange() {
    const bool changed = entered_ && field_->text() != text_;
    text_ = field_->text();
    return changed;
  }

 private:
  QLineEdit* field_;
  QString text_;
  bool entered_ = false;
};

class GreenFocus : public QObject {
 public:
  explicit GreenFocus(QCheckBox* box) : QObject(box), box_(box) {
    box->setAutoFillBackground(true);
    box->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == box_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
      const bool focused = event->type() == QEvent::FocusIn;
      const QPalette& around = box_->parentWidget()->palette();
      QPalette pal = box_->palette();
      // A button's background is filled in its background role (the button
      // face), which is not the window colour.
      for (QPalette::ColorRole face : {QPalette::Window, box_->backgroundRole()}) {
        pal.setColor(face, focused ? QColor(Qt::green) : around.color(QPalette::Button));
      }
      // A box without a caption is all tick square: the square itself turns
      // green, or nothing would show.
      pal.setColor(QPalette::Base, focused ? QColor(Qt::green) : around.color(QPalette::Base));
      box_->setPalette(pal);
    }
    return false;
  }

 private:
  QCheckBox* box_;
};

}  // namespace

void AttachDescriptionRules(QLineEdit* field, std::function<void()> onExit) {
  InstallLengthRule(field, 19);
  auto* entry = new EntryText(field);
  // Only a real edit marks the configuration: the binding runs this rule
  // for every field when saving, which must not clear the finished flag.
  SetExitRule(field, [entry, onExit = std::move(onExit)](QWidget* w) {
    if (entry->TakeChange() && onExit) onExit();
    // The beginning of the description is what stays in view, after
    // loading as after leaving.
    static_cast<QLineEdit*>(w)->setCursorPosition(0);
    return true;
  });
}

void PaintGreenWhileFocused(QCheckBox* box) { new GreenFocus(box); }

bool OwnEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }
bool OwnVisible(const QWidget* w) {
  // Hidden by its own hide()/setVisible(false), not merely not shown yet.
  return !(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden));
}

}  // namespace tarvek
