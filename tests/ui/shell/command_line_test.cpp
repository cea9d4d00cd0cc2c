/*
 * Tests the start-up choice made from the command line. DecideStartup takes the argument list and
 * a test for existing files, and returns an action, a file name and a flag for a disabled open. A
 * table of argument lists shows that the first argument that decides anything wins, and that
 * unknown switches are passed over. HasDontSave is checked on its own for its switch, in any case
 * and any position.
 */
#include <gtest/gtest.h>

#include "ui/shell/command_line.h"

namespace tarvek {
namespace {

// One row: the arguments, then the action, file name and disabled-open flag expected from them.
struct DecisionCase {
  QStringList arguments;
  StartAction action;
  QString fileName;
  bool openDisabled;
};

class StartupDecisionTest : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(StartupDecisionTest, FirstDecidingArgumentWins) {
  const DecisionCase& c = GetParam();
  // Only "/srv/dom.TVK" exists, so an existing absolute path can be told apart from a switch that
  // also begins with "/".
  const auto isFile = [](const QString& name) { return name == QStringLiteral("/srv/dom.TVK"); };
  const StartupDecision decision = DecideStartup(c.arguments, isFile);
  EXPECT_EQ(decision.action, c.action) << c.arguments.join(u' ').toStdString();
  EXPECT_EQ(decision.fileName, c.fileName);
  EXPECT_EQ(decision.openDisabled, c.openDisabled);
}

// Switches ignore case ("/get", "/GET"). /NOOPEN only marks a file that comes after it, /NEW wins
// over a later file, and /dontsave with unknown switches such as "/xyz" decides nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, StartupDecisionTest,
    ::testing::Values(
        DecisionCase{{}, StartAction::New, {}, false},
        DecisionCase{{"dom.TVK"}, StartAction::Open, "dom.TVK", false},
        DecisionCase{{"dom.TVK", "biuro.TVK"}, StartAction::Open, "dom.TVK", false},
        DecisionCase{{"/NOOPEN", "dom.TVK"}, StartAction::Open, "dom.TVK", true},
        DecisionCase{{"/NEW", "dom.TVK"}, StartAction::New, {}, false},
        DecisionCase{{"/get"}, StartAction::ReadDevice, {}, false},
        DecisionCase{{"/RConnect", "/GET"}, StartAction::RemoteConnect, {}, false},
        DecisionCase{{"/dontsave"}, StartAction::New, {}, false},
        DecisionCase{{"/dontsave", "/xyz", "dom.TVK"}, StartAction::Open, "dom.TVK", false},
        DecisionCase{{"dom.TVK", "/NOOPEN"}, StartAction::Open, "dom.TVK", false},
        // Absolute paths begin with "/" too: the first one is opened, found
        // or not, so that a missing one is reported like a relative name.
        DecisionCase{{"/nothing/here.TVK", "/srv/dom.TVK"}, StartAction::Open,
                     "/nothing/here.TVK", false},
        DecisionCase{{"/xyz", "/srv/dom.TVK"}, StartAction::Open, "/srv/dom.TVK", false},
        DecisionCase{{"/NOOPEN", "/tmp/x/missing"}, StartAction::Open, "/tmp/x/missing", true}),
    [](const ::testing::TestParamInfo<DecisionCase>& info) {
      return "Case" + std::to_string(info.index);
    });

TEST(DontSaveSwitch, IsFoundAnywhereWithoutRegardToCase) {
  EXPECT_TRUE(HasDontSave({"dom.TVK", "/dontsave"}));
  EXPECT_TRUE(HasDontSave({"/DONTSAVE"}));
  // Only the whole switch with its slash counts: "/DONTSAVE2" and a bare "dontsave" do not.
  EXPECT_FALSE(HasDontSave({"/DONTSAVE2", "dontsave"}));
}

}  // namespace
}  // namespace tarvek
