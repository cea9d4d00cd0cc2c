#include "ui/editor/key_rules.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <functional>

namespace tarvek {

bool IsDigitChar(QChar c) { return c >= u'0' && c <= u'9'; }

bool IsHexDigitChar(QChar c) {
  return IsDigitChar(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

bool IsPrintableChar(QChar c) { return c.unicode() >= 32; }

bool IsReportTextChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 32 && u <= 90) || u == u'_' || (u >= u'a' && u <= u'z');
}

namespace {

// Whether character c may stand at `position` of the field's text.
using CharOk = std::function<bool(QChar c, qsizetype position)>;

// A validator is the Qt form of a key filter for whole texts: a paste that
// would give a refused text is dropped without a word. The program's own
// setText() is not validated, so loaded values stay as they were.
class RuleValidator : public QValidator {
 public:
  RuleValidator(CharOk ok, int maxLength, QObject* parent)
      : QValidator(parent), ok_(std::move(ok)), maxLength_(maxLength) {}
  State validate(QString& input, int&) const override {
    if (input.size() > maxLength_) return Invalid;
    for (qsizetype i = 0; i < input.size(); ++i) {
      if (!ok_(input[i], i)) return Invalid;
    }
    return Acceptable;
  }

 private:
  CharOk ok_;
  int maxLength_;
};

// The key filter proper: a typed character is judged by itself, where it
// lands, so a field holding a value the rule would not accept (a loaded one)
// still refuses wrong keys. Control characters always pass.
class KeyFilter : public QObject {
 public:
  KeyFilter(QLineEdit* edit, CharOk ok, int maxLength)
      : QObject(edit), edit_(edit), ok_(std::move(ok)), maxLength_(maxLength) {
    edit->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != edit_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    const QString text = key->text();
    if (text.isEmpty() || text[0].unicode() < 32) return false;
    // Where the character lands: at the caret, or in place of the selection.
    const qsizetype at = edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
    const qsizetype length = edit_->text().size() - edit_->selectedText().size() + text.size();
    if (length > maxLength_) return true;  // swallowed without a word
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (!ok_(text[i], at + i)) return true;
    }
    return false;
  }

 private:
  QLineEdit* edit_;
  CharOk ok_;
  int maxLength_;
};

void Install(QLineEdit* edit, const CharOk& ok, int maxLength) {
  edit->setValidator(new RuleValidator(ok, maxLength, edit));
  new KeyFilter(edit, ok, maxLength);
}

}  // namespace

void InstallReportTextRule(QLineEdit* edit, int maxLength) {
  Install(edit, [](QChar c, qsizetype) { return IsReportTextChar(c); }, maxLength);
}

void InstallPhoneNumberRule(QLineEdit* edit, int maxLength) {
  Install(edit, [](QChar c, qsizetype at) { return IsDigitChar(c) || (c == u'+' && at == 0); },
          maxLength);
}

void InstallDigitsRule(QLineEdit* edit, int maxDigits) {
  Install(edit, [](QChar c, qsizetype) { return IsDigitChar(c); }, maxDigits);
}

void InstallLengthRule(QLineEdit* edit, int maxLength) {
  Install(edit, [](QChar, qsizetype) { return true; }, maxLength);
}

}  // namespace tarvek
