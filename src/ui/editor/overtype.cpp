#include "ui/editor/overtype.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>

#include "text/cp1250.h"

namespace tarvek {

bool OvertypeKey(QLineEdit& field, QChar key, const QString& allowed, bool upperCase) {
  // The key lands on the first highlighted character: entering a field by
  // Tab highlights all of it with the caret after the end, where nothing
  // could be written, and a click after the last character means the same.
  int p = field.hasSelectedText() ? field.selectionStart() : field.cursorPosition();
  if (p >= field.maxLength()) p = 0;
  field.deselect();
  field.setCursorPosition(p);
  if (key == u'\b') {
    if (p > 0) field.setCursorPosition(p - 1);
    return false;
  }
  // Without a set of its own, a field takes what the transmitter can hold:
  // printable characters of Windows-1250, the encoding every session uses.
  const bool accepted =
      allowed.isEmpty() ? key.unicode() >= 32 && ToCp1250Exact(QString(key)).has_value() : allowed.contains(key);
  if (!accepted) return false;
  if (upperCase && key >= u'a' && key <= u'z') key = QChar(key.unicode() - u'a' + u'A');

  const int maxLength = field.maxLength();
  QString text = field.text();
  // A field filled shorter than its length: blanks up to the caret, so the
  // character lands where the caret stands.
  if (text.size() <= p) text = text.leftJustified(p + 1, u' ');
  const bool changed = text[p] != key;
  text[p] = key;
  if (changed) field.setText(text);
  field.setCursorPosition(p + 1 == maxLength ? 0 : p + 1);
  return changed;
}

void PadLeftWithZeros(QLineEdit& field) {
  const int missing = field.maxLength() - static_cast<int>(field.text().size());
  if (missing > 0) field.setText(QString(missing, u'0') + field.text());
}

namespace {

class OvertypeFilter : public QObject {
 public:
  OvertypeFilter(QLineEdit* field, QString allowed, bool upperCase,
                 std::function<void(QLineEdit&)> afterKey)
      : QObject(field),
        field_(field),
        allowed_(std::move(allowed)),
        upperCase_(upperCase),
        afterKey_(std::move(afterKey)) {
    setObjectName(QStringLiteral("tarvekOvertype"));
    field->setContextMenuPolicy(Qt::NoContextMenu);
    field->setDragEnabled(false);
    field->setAcceptDrops(false);
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    field->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != field_) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
        return Key(static_cast<QKeyEvent*>(event));
      case QEvent::InputMethod:
        return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
        // The middle button pastes the selection on some desktops.
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
      default:
        return false;
    }
  }

 private:
  bool Key(QKeyEvent* key) {
    switch (key->key()) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Home:
      case Qt::Key_End:
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Escape:
        return false;  // caret, focus and dialog keys keep their meaning
      case Qt::Key_Backspace:
        Handle(u'\b');
        return true;
      case Qt::Key_Delete:
        return true;  // no delete; its DEL text is no character to write
      default:
        break;
    }
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) return false;
    const QString text = key->text();
    const bool control = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    // Other control characters (Delete, paste, cut, undo ...) are ignored.
    if (!control && text.size() == 1 && text[0].unicode() >= 32) Handle(text[0]);
    return true;
  }

  void Handle(QChar c) {
    OvertypeKey(*field_, c, allowed_, upperCase_);
    if (afterKey_) afterKey_(*field_);
  }

  QLineEdit* field_;
  QString allowed_;
  bool upperCase_;
  std::function<void(QLineEdit&)> afterKey_;
};

}  // namespace

void InstallOvertype(QLineEdit* field, QString allowed, bool upperCase,
                     std::function<void(QLineEdit&)> afterKey) {
  new OvertypeFilter(field, std::move(allowed), upperCase, std::move(afterKey));
}

}  // namespace tarvek
