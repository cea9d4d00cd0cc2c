// The realistic configurations are ones the editor keeps: opened through the
// menu, stored again line for line, and walked to the finish page without a
// complaint about a mandatory field, a code or a phone number.
#include <QAction>

#include "config/config_file.h"
#include "config/configuration_header.h"
#include "editor_fixture.h"
#include "realistic_configuration.h"

namespace tarvek::testing {
namespace {

using test::CorpusName;
using test::CorpusSeeds;
using test::OperatingMode;
using test::RealisticConfiguration;

class CorpusEditorTest : public EditorTest, public ::testing::WithParamInterface<OperatingMode> {
 protected:
  ValueList Stored() {
    ValueList list;
    EXPECT_TRUE(Window().StoreConfiguration(list));
    AddFileHeader(list, Window().IsFinished());
    return list;
  }
  // The first line in which two lists differ, for a readable failure.
  static std::string FirstDifference(const ValueList& expected, const ValueList& actual) {
    for (std::size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
      const std::string e = i < expected.size() ? expected.lines()[i] : "(none)";
      const std::string a = i < actual.size() ? actual.lines()[i] : "(none)";
      if (e != a) return "line " + std::to_string(i) + ": expected " + e + "\n  editor holds " + a;
    }
    return {};
  }
};

TEST_P(CorpusEditorTest, OpenedStoredAndWalkedToTheFinishUnchanged) {
  for (std::uint32_t seed : CorpusSeeds()) {
    SCOPED_TRACE(CorpusName(seed, GetParam()));
    const ValueList configuration = RealisticConfiguration(seed, GetParam());
    const QString file = DataPath(QString::fromStdString(CorpusName(seed, GetParam()) + ".TVK"));
    ASSERT_TRUE(WriteConfigurationFile(file.toStdString(), configuration, {}).ok());

    Window().State().ClearModified();
    dialogs_->fileNames.push_back(file);
    Window().Action(QStringLiteral("acFileOpen"))->trigger();
    ASSERT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
    EXPECT_TRUE(Window().IsFinished());
    EXPECT_EQ(FirstDifference(configuration, Stored()), "");

    // The pages' checks pass: the installer could have finished it.
    EXPECT_EQ(Page(), PageId::Params);
    ClickForward();
    ClickForward();
    EXPECT_EQ(Page(), PageId::Finish);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
    EXPECT_EQ(FirstDifference(configuration, Stored()), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, CorpusEditorTest, ::testing::Values(OperatingMode::Gprs, OperatingMode::ClipSms),
                         [](const auto& info) { return info.param == OperatingMode::Gprs ? "Gprs" : "ClipSms"; });

}  // namespace
}  // namespace tarvek::testing
