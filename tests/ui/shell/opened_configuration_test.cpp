// The editor and the opening model give one result: each configuration of
// the table, opened in the real window through "Otwórz", holds exactly the
// model's values in its controls, says the model's warnings and is finished
// when the model says so.
#include <QAction>
#include <QLineEdit>

#include "config/config_file.h"
#include "config/opened_configuration.h"
#include "config/value_list.h"
#include "opening_cases.h"
#include "text/cp1250.h"
#include "window_fixture.h"

namespace tarvek::testing {
namespace {

class OpenedConfigurationTest : public WindowTest {};

TEST_F(OpenedConfigurationTest, TheEditorHoldsWhatTheModelOpens) {
  TFDevice& window = OpenWindow();
  int index = 0;
  for (const OpeningCase& c : OpeningCases()) {
    SCOPED_TRACE(c.name);
    ValueList file({"Valid=1"});
    for (const std::string& line : c.list.lines()) file.Add(line);
    if (!file.Contains("Application")) file.Add("Application=Tarvek2009");
    if (!file.Contains("CfgVersion")) file.Add("CfgVersion=1");
    if (!file.Contains("Device")) file.Add("Device=45");
    const QString path = DataPath(QStringLiteral("przypadek%1.TVK").arg(++index));
    ASSERT_TRUE(WriteConfigurationFile(path.toStdString(), file, [](const std::string&) { return true; }).ok());
    const OpenedConfiguration opened = OpenConfiguration(file);

    dialogs_->messages.clear();
    dialogs_->fileNames.push_back(path);
    window.Action(QStringLiteral("acFileOpen"))->trigger();

    const std::string warning =
        OpeningWarningText(opened.warnings, [](std::string_view text) { return Cp1250ToUtf8(text); });
    if (warning.empty()) {
      EXPECT_TRUE(dialogs_->messages.empty()) << dialogs_->MessageTexts().join(u'|').toStdString();
    } else {
      ASSERT_EQ(dialogs_->messages.size(), 1u);
      EXPECT_EQ(dialogs_->messages[0].text.toStdString(), warning);
    }
    EXPECT_EQ(window.IsFinished(), opened.finished);
    ValueList stored;
    ASSERT_TRUE(window.StoreConfiguration(stored));
    // What the editor stores, and the fields it only shows (the phone
    // fields made from the phone list) as their controls show them.
    const ValueList values = opened.Values();
    for (const std::string& line : values.lines()) {
      const std::string name = line.substr(0, line.find('='));
      if (stored.Contains(name)) {
        EXPECT_EQ(stored.ReadText(name), values.ReadText(name)) << name;
      } else {
        const auto* shown = window.findChild<QLineEdit*>(QString::fromStdString(name));
        ASSERT_NE(shown, nullptr) << name;
        EXPECT_EQ(ToCp1250(shown->text()), values.ReadText(name)) << name;
      }
    }
  }
}

}  // namespace
}  // namespace tarvek::testing
