// Opening a configuration without widgets: the rules that depend only on the
// values, each shown on the smallest list that exercises it.
#include "config/opened_configuration.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/builtin_values.h"
#include "config/conversion_error.h"
#include "config/value_list.h"

namespace tarvek {
namespace {

using Changes = std::vector<std::pair<std::string, std::string>>;

// The factory list with some lines replaced (or added), empty values kept.
ValueList FactoryWith(const Changes& changes) {
  // Starts from the factory list's lines, so every name the factory list has is present before any
  // change is applied.
  std::vector<std::string> lines = FactoryValues().lines();
  for (const auto& [name, value] : changes) {
    // The list is rebuilt for each change so that a name appended by an earlier change is found by
    // a later one and replaced, not appended a second time.
    const ValueList current(lines);
    const std::ptrdiff_t at = current.IndexOfName(name);
    // A negative index means the name is absent, and the cast to size_t is done only after this
    // check.
    if (at >= 0) {
      // The whole line is overwritten, so the result spells the name as the change gives it,
      // whatever case the factory line used.
      lines[static_cast<std::size_t>(at)] = name + '=' + value;
    } else {
      lines.push_back(name + '=' + value);
    }
  }
  return ValueList(lines);
}

std::string ValueOf(const OpenedConfiguration& opened, const std::string& name) {
  const OpenedField* field = opened.Find(name);
  if (field == nullptr) return "<none>";
  return field->kind == OpenedKind::Text ? field->text : std::to_string(field->value);
}

// One row of the table below: `what` labels a failure through SCOPED_TRACE, `changes` go through
// FactoryWith, and `expected` is compared with ValueOf of `field`.
struct FieldCase {
  const char* what;
  Changes changes;
  const char* field;
  std::string expected;
};

TEST(OpenedConfiguration, EachFieldKindTakesTheListsValueAsTheEditorWouldShowIt) {
  // Worked examples: "1\t2\r3" becomes "1 2 3" once its tab and carriage return are blanks, and
  // keeping four characters leaves "1 2 ". For the address, 4294967296 - 1062731510 = 3232235786,
  // the same 32 bits read unsigned. The cipher key comes out as 29 zeros plus "ABC", 32 characters
  // in all.
  const std::vector<FieldCase> cases = {
      {"a flag is on for any number but 0", {{"cbRoaming", "7"}}, "cbRoaming", "1"},
      {"control characters become blanks; the PIN keeps 4", {{"edPIN", "1\t2\r3"}}, "edPIN", "1 2 "},
      {"an address from 128.0.0.0 up, in the image's negative spelling",
       {{"edRemoteIP1", "-1062731510"}},
       "edRemoteIP1",
       "3232235786"},
      {"a number beyond its bound is kept at the bound", {{"edLocalPort", "99999"}}, "edLocalPort", "65535"},
      {"a list position beyond the list chooses none", {{"cmAPNProto1", "5"}}, "cmAPNProto1", "-1"},
      {"an option group takes its nearest end", {{"rbAccessSrv", "7"}}, "rbAccessSrv", "2"},
      {"a negative option chooses none", {{"rbAccessSrv", "-3"}}, "rbAccessSrv", "-1"},
      {"a reaction no list has is none", {{"cmWeRR1", "5"}}, "cmWeRR1", "0"},
      {"the cipher key is filled with zeros from the left", {{"edCipherKey", "ABC"}}, "edCipherKey",
       std::string(29, '0') + "ABC"},
      {"an input line without reaction unticks its report and empties its code",
       {{"cmWeRR1", "0"}, {"cbAlarm1", "1"}, {"edSBLongWeA1", "X"}},
       "edSBLongWeA1",
       ""},
      {"a report that reaches phones takes the default code when its code is empty",
       {{"cmWeRR1", "20"}, {"cmSBOpis1", "64"}, {"edStacja1", "601"}, {"edSBLongWeA1", ""}},
       "edSBLongWeA1",
       ReadDefault("edSBLongWeA1")},
      {"the phone field lists the numbers of the report's entries",
       {{"cmWeRR1", "20"}, {"cmSBOpis1", "64"}, {"edStacja1", "601"}, {"cmSBOpis2", "64"}, {"edStacja2", "602"}},
       "edSBNumA1",
       "601, 602"},
      {"\"Bez zabezpieczeń\" sets the loosest protections",
       {{"cbBezZabezp", "1"}, {"edResetIlWyzw", "5"}, {"edMaxSMS", "3"}},
       "edMaxSMS",
       "255"},
      {"the SMS limit is never below an input's trigger count",
       {{"edMaxSMS", "2"}, {"edWeWyz3", "40"}},
       "edMaxSMS",
       "40"},
      {"a test every 0 hours comes at least every minute", {{"edHBGodz", "0"}, {"edHBMin", "0"}}, "edHBMin", "1"},
  };
  // Each case opens its own list from the factory values, so no case sees another case's changes.
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ValueOf(OpenConfiguration(FactoryWith(c.changes)), c.field), c.expected);
  }
}

TEST(OpenedConfiguration, AReactionTheModeDoesNotOfferIsOpenedAsNoChoice) {
  // With rgTrybKom 0 the mode is not GPRS, as the next line expects. Code 16 appears only in the
  // GPRS reaction list (see CodeListsAreWhole), so the field keeps code 0 but points at no entry
  // of the list it is shown with.
  const OpenedConfiguration opened = OpenConfiguration(FactoryWith({{"rgTrybKom", "0"}, {"cmWeRR1", "16"}}));
  EXPECT_FALSE(opened.gprs);
  const OpenedField* reaction = opened.Find("cmWeRR1");
  ASSERT_NE(reaction, nullptr);
  EXPECT_EQ(reaction->kind, OpenedKind::Code);
  EXPECT_EQ(reaction->value, 0);
  EXPECT_EQ(reaction->index, -1);  // not the "Brak" entry that carries code 0
}

TEST(OpenedConfiguration, MissingLinesTakeFactoryValuesAndLeaveItUnfinished) {
  // Only two lines are given, so every other field falls back to the factory list, and the names
  // that are missing are recorded as warnings, which leaves the configuration marked unfinished.
  ValueList cut({"Valid=1", "edLocalPort=9000"});
  const OpenedConfiguration opened = OpenConfiguration(cut);
  EXPECT_EQ(ValueOf(opened, "edLocalPort"), "9000");
  EXPECT_EQ(ValueOf(opened, "edUser1Port"), FactoryValues().ReadText("edUser1Port"));
  EXPECT_EQ(opened.accessCode, FactoryValues().ReadText("CACode"));
  EXPECT_FALSE(opened.warnings.missing.empty());
  EXPECT_FALSE(opened.finished);
}

TEST(OpenedConfiguration, PhoneEntriesWithAnUnknownReportAreUnusedAndNamed) {
  // Report 300 is unknown, so station 5 (index 4) gets report 0, and its number 605 is reported as
  // unassigned.
  const OpenedConfiguration opened =
      OpenConfiguration(FactoryWith({{"cmSBOpis5", "300"}, {"edStacja5", "605"}, {"edSBNazwa5", "Kowalski"}}));
  ASSERT_EQ(opened.stations.size(), static_cast<std::size_t>(kPhoneListSize));
  EXPECT_EQ(opened.stations[4].reportId, 0);
  EXPECT_EQ(opened.warnings.unassignedNumbers, std::vector<std::string>{"605"});
  EXPECT_EQ(ValueOf(opened, "cmSBOpis5"), "0");
}

TEST(OpenedConfiguration, ANonNumberRefusesTheWholeList) {
  try {
    // The PIN change is valid, so the error must come from edLocalPort's "abc". The whole open
    // fails with no configuration returned.
    OpenConfiguration(FactoryWith({{"edPIN", "1111"}, {"edLocalPort", "abc"}}));
    FAIL() << "no conversion error";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.value(), "abc");
  }
}

TEST(OpenedConfiguration, TheAccessCodeIsTheListsAsTheCodeFieldHoldsIt) {
  // The access code follows the same rules the PIN case shows: a tab becomes a blank and only four
  // characters are kept, so "123456" gives "1234".
  EXPECT_EQ(OpenConfiguration(FactoryWith({{"CACode", "A\tB"}})).accessCode, "A B");
  EXPECT_EQ(OpenConfiguration(FactoryWith({{"CACode", "123456"}})).accessCode, "1234");
}

}  // namespace
}  // namespace tarvek
