#include "ui/editor/key_rules.h"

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

void Install(QLineEdit* edit, CharRuleValidator::Rule rule) {
  edit->setValidator(new CharRuleValidator(std::move(rule), edit));
}

}  // namespace

void InstallReportTextRule(QLineEdit* edit) {
  Install(edit, [](const QString& text) {
    for (QChar c : text) {
      if (!IsReportTextChar(c)) return false;
    }
    return true;
  });
}

void InstallPhoneNumberRule(QLineEdit* edit) {
  Install(edit, [](const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (!IsDigitChar(text[i]) && !(i == 0 && text[i] == u'+')) return false;
    }
    return true;
  });
}

void InstallDigitsRule(QLineEdit* edit, int maxDigits) {
  Install(edit, [maxDigits](const QString& text) {
    if (text.size() > maxDigits) return false;
    for (QChar c : text) {
      if (!IsDigitChar(c)) return false;
    }
    return true;
  });
}

}  // namespace tarvek
