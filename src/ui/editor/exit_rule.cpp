#include "ui/editor/exit_rule.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace tarvek {

namespace {

// Child object of the field: holds its rule and watches its focus-out.
class ExitRuleHolder : public QObject {
 public:
  ExitRuleHolder(QWidget* field, ExitRule rule)
      : QObject(field), field_(field), rule_(std::move(rule)) {
    setObjectName(QStringLiteral("tarvekExitRule"));
    field->installEventFilter(this);
  }

  bool Run() {
    // A rule may show a message box, which takes the focus away again;
    // the guard keeps that from re-entering the rule.
    if (running_) return true;
    running_ = true;
    const bool accepted = rule_(field_);
    running_ = false;
    return accepted;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == field_ && event->type() == QEvent::FocusOut) {
      Run();
    }
    return false;
  }

 private:
  QWidget* field_;
  ExitRule rule_;
  bool running_ = false;
};

ExitRuleHolder* FindHolder(const QWidget* field) {
  return field->findChild<ExitRuleHolder*>(QStringLiteral("tarvekExitRule"),
                                           Qt::FindDirectChildrenOnly);
}

}  // namespace

void SetExitRule(QWidget* field, ExitRule rule) {
  delete FindHolder(field);
  if (rule) new ExitRuleHolder(field, std::move(rule));
}

bool HasExitRule(const QWidget* field) { return FindHolder(field) != nullptr; }

bool RunExitRule(QWidget* field) {
  ExitRuleHolder* holder = FindHolder(field);
  return holder ? holder->Run() : true;
}

}  // namespace tarvek
