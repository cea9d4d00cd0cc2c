// The model's table of captions, pages and value lists against the real
// editor widgets, so that neither can change without the other.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>

#include "config/parameter_display.h"
#include "ui/editor/widgets/radio_group.h"
#include "window_fixture.h"

namespace tarvek::testing {
namespace {

using ParameterDisplayTest = WindowTest;

// Maps the model's page to the editor's page widget; InputsOutputs is the page with id We.
// PhoneList has no page in this editor and gives nullptr, so the test must handle those displays
// before it uses the result.
QWidget* PageWidget(TFDevice& w, EditorPage page) {
  switch (page) {
    case EditorPage::Mode:
      return w.Editor().Page(PageId::Mode);
    case EditorPage::Params:
      return w.Editor().Page(PageId::Params);
    case EditorPage::InputsOutputs:
      return w.Editor().Page(PageId::We);
    case EditorPage::PhoneList:
      return nullptr;
  }
  return nullptr;
}

// Every caption the page shows: labels (headings folded onto one line),
// group titles, check box texts.
QSet<QString> CaptionsOn(QWidget* page) {
  QSet<QString> texts;
  for (QLabel* label : page->findChildren<QLabel*>()) texts.insert(label->text().simplified());
  for (QGroupBox* group : page->findChildren<QGroupBox*>()) texts.insert(group->title());
  for (QCheckBox* box : page->findChildren<QCheckBox*>()) texts.insert(box->text());
  return texts;
}

// Returns the item texts of a combo box or RadioGroup in display order. Any other widget gives an
// empty list, which the default case uses to show that a field offers no fixed choices.
QStringList ItemTexts(QWidget* field) {
  QStringList texts;
  if (auto* combo = qobject_cast<QComboBox*>(field)) {
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
  } else if (auto* group = qobject_cast<RadioGroup*>(field)) {
    for (int i = 0; i < group->count(); ++i) texts << group->ItemText(i);
  }
  return texts;
}

TEST_F(ParameterDisplayTest, CaptionsPagesAndItemsAreThoseOfTheEditor) {
  TFDevice& w = OpenWindow();
  for (const ParameterDisplay& d : ParameterDisplays()) {
    // Names the display in every failure below, since one test walks the whole table.
    SCOPED_TRACE(d.name);
    // Phone list entries have no page widget to search, so only their shape is checked.
    if (d.page == EditorPage::PhoneList) {
      EXPECT_EQ(d.shape, ValueShape::Station);
      continue;
    }
    QWidget* page = PageWidget(w, d.page);
    // The field is found by its object name anywhere in the window, so the next check confirms it
    // sits on the page the model names.
    auto* field = w.findChild<QWidget*>(QString::fromStdString(d.name));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(page->isAncestorOf(field)) << "not on page " << EditorPageCaption(d.page);
    // A caption with several levels is split at ": ", and each part must appear as a label, group
    // title or check box text on that page; the last part is the field's own caption.
    const QStringList parts = QString::fromStdString(d.caption).split(QStringLiteral(": "));
    const QSet<QString> onPage = CaptionsOn(page);
    for (const QString& part : parts) {
      // Numbered rows are named by their number column; units in brackets
      // stand beside the field.
      if (part.contains(QRegularExpression(QStringLiteral("^(Wejście|Wyjście) [1-8]$")))) continue;
      QString plain = part;
      // A trailing " (godz.)" or " (min.)" is dropped before the lookup, so "Czas (min.)" must
      // appear on the page as "Czas".
      plain.remove(QRegularExpression(QStringLiteral(" \\((godz|min)\\.\\)$")));
      EXPECT_TRUE(onPage.contains(plain)) << part.toStdString();
    }
    switch (d.shape) {
      case ValueShape::Flag:
        ASSERT_NE(qobject_cast<QCheckBox*>(field), nullptr);
        // A flag's caption ends in the check box's own text.
        EXPECT_EQ(qobject_cast<QCheckBox*>(field)->text(), parts.last());
        break;
      case ValueShape::Items:
      case ValueShape::ItemCodes: {
        QStringList expected;
        // Model texts are UTF-8 spans converted by pointer and size, so they need no terminating
        // zero.
        for (const TCodeItem& item : d.items) expected << QString::fromUtf8(item.Text.data(), item.Text.size());
        // The lists are compared in order, so a reordered item fails as well as a renamed one.
        EXPECT_EQ(ItemTexts(field), expected);
        if (auto* group = qobject_cast<RadioGroup*>(field)) {
          EXPECT_EQ(group->title(), parts.last());
        }
        // Coded items must be a RadioGroup whose button at each index carries the model's code at
        // the same index.
        if (d.shape == ValueShape::ItemCodes) {
          auto* group = qobject_cast<RadioGroup*>(field);
          ASSERT_NE(group, nullptr);
          for (int i = 0; i < group->count(); ++i) EXPECT_EQ(group->ItemCode(i), d.items[i].Code);
        }
        break;
      }
      case ValueShape::Reaction:
        // Only the widget type is checked for a reaction, not its items.
        EXPECT_NE(qobject_cast<QComboBox*>(field), nullptr);
        break;
      default:
        // Every other shape must be neither a check box nor a fixed list.
        EXPECT_EQ(qobject_cast<QCheckBox*>(field), nullptr);
        EXPECT_TRUE(ItemTexts(field).isEmpty());
        break;
    }
  }
}

}  // namespace
}  // namespace tarvek::testing
