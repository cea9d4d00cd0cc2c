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

// A validator is the Qt form of a key filter: a typed key or a paste that
// would give a refused text is dropped without a word. The program's own
// setText() is not validated, so loaded values stay as they were.
class CharRuleValidator : public QValidator {
 public:
  using Rule = std::function<bool(const QString&)>;
  CharRuleValidator(Rule rule, QObject* parent) : QValidator(parent), rule_(std::move(rule)) {}
  State validate(QString& input, int&) const override {
    return rule_(input) ? Acceptable : Invalid;
  }

 private:
  Rule rule_;
};

// The key filter proper: a typed character is judged by itself, where it
// lands, so a field holding a value the rule would not accept (a loaded one)
// still refuses wrong keys. Control characters always pass.
class KeyFilter : public QObject {
 public:
  using Rule = std::function<bool(const QLineEdit&, QChar)>;
  KeyFilter(QLineEdit* edit, Rule rule) : QObject(edit), edit_(edit), rule_(std::move(rule)) {
    edit->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != edit_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    const QString text = key->text();
    if (text.isEmpty() || text[0].unicode() < 32) return false;
    for (QChar c : text) {
      if (!rule_(*edit_, c)) return true;  // swallowed without a word
    }
    return false;
  }

 private:
  QLineEdit* edit_;
  Rule rule_;
};

// Where a typed character lands: at the caret, or in place of the selection.
int InsertPosition(const QLineEdit& edit) {
  return edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
}
int LengthAfterTyping(const QLineEdit& edit) {
  return static_cast<int>(edit.text().size() - edit.selectedText().size()) + 1;
}

void Install(QLineEdit* edit, CharRuleValidator::Rule rule, KeyFilter::Rule key) {
  edit->setValidator(new CharRuleValidator(std::move(rule), edit));
  new KeyFilter(edit, std::move(key));
}

}  // namespace

void InstallReportTextRule(QLineEdit* edit) {
  Install(
      edit,
      [](const QString& text) {
        for (QChar c : text) {
          if (!IsReportTextChar(c)) return false;
        }
        return true;
      },
      [](const QLineEdit&, QChar c) { return IsReportTextChar(c); });
}

void InstallPhoneNumberRule(QLineEdit* edit) {
  Install(
      edit,
      [](const QString& text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
          if (!IsDigitChar(text[i]) && !(i == 0 && text[i] == u'+')) return false;
        }
        return true;
      },
      [](const QLineEdit& e, QChar c) { return IsDigitChar(c) || (c == u'+' && InsertPosition(e) == 0); });
}

void InstallDigitsRule(QLineEdit* edit, int maxDigits) {
  Install(
      edit,
      [maxDigits](const QString& text) {
        if (text.size() > maxDigits) return false;
        for (QChar c : text) {
          if (!IsDigitChar(c)) return false;
        }
        return true;
      },
      [maxDigits](const QLineEdit& e, QChar c) { return IsDigitChar(c) && LengthAfterTyping(e) <= maxDigits; });
}

}  // namespace tarvek
