/*
 * Checks the two built-in value lists. The factory list is compared line for line with
 * kFactoryLines expanded, and its access code and cipher key come from the arguments of
 * InitValueLists. The default list holds report codes. InitValueLists sets lists that later calls
 * read, so a test that changes them puts the default arguments back afterwards.
 */
#include "config/builtin_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/factory_secrets.h"
#include "config/parameter_map.h"

namespace tarvek {
namespace {

// The factory list as its description gives it, in order: one line per name
// or numbered family (n = first..last, all with the same value; nullptr is
// "ALARM n").
struct FactoryLine {
  const char* name;
  // A first of 0 is the only thing that selects a single unnumbered line, so a numbered family
  // starts at 1 or higher, as edSBKodLong does at 4.
  int first, last;
  const char* value;
};

// clang-format off
const FactoryLine kFactoryLines[] = {
    {"CACode", 0, 0, "7C3A"},
    {"edWeOpis", 1, 8, ""},
    {"edWePob", 1, 8, "4"},
    {"edWeWyz", 1, 8, "10"},
    {"cmWeTyp", 1, 8, "1"},
    {"edOpRapZas", 0, 0, "30"},
    {"cbSN", 0, 0, "0"},
    {"edResetIlWyzw", 0, 0, "1"},
    {"edWyCzas", 1, 4, "10"},
    {"cmWyMonoBi", 1, 2, "1"},
    {"cmWyMonoBi", 3, 4, "0"},
    {"cmRodzPow", 0, 0, "0"},
    {"cmRodzPowGPRS", 0, 0, "0"},
    {"edSBKod8", 0, 0, "FF"},
    {"edHBGodz", 0, 0, "0"},
    {"edHBMin", 0, 0, "30"},
    {"edHBGodzGPRS", 0, 0, "0"},
    {"edHBMinGPRS", 0, 0, "10"},
    {"edHBIlPow", 0, 0, "3"},
    {"edMaxSMS", 0, 0, "20"},
    {"cmDlugoscCLIP", 0, 0, "0"},
    {"cbTestOnRing", 0, 0, "0"},
    {"edCzestSMS", 0, 0, "1"},
    {"edPIN", 0, 0, "    "},
    {"edSMSCenter", 0, 0, "+48501200777"},
    {"cmWeRR", 1, 8, "0"},
    {"cbAlarm", 1, 8, "0"},
    {"cbPowrot", 1, 8, "0"},
    {"cbAlarmV", 0, 0, "0"},
    {"cbPowrotV", 0, 0, "0"},
    {"edSBKodLong", 4, 5, ""},
    {"edSBLongWeA", 1, 8, nullptr},
    {"edSBLongWeP", 1, 8, ""},
    {"edKonto", 0, 0, ""},
    {"edIntGPRS", 0, 0, "30"},
    {"edLocalPort", 0, 0, "8082"},
    {"edRemoteIP1", 0, 0, "0"},
    {"edRemotePort1", 0, 0, "8083"},
    {"edRemoteIP2", 0, 0, "0"},
    {"edRemotePort2", 0, 0, "8083"},
    {"edUser1IP", 0, 0, "0"},
    {"edUser2IP", 0, 0, "0"},
    {"edUser1Port", 0, 0, "8085"},
    {"rbAccessCln", 0, 0, "0"},
    {"rbAccessSrv", 0, 0, "1"},
    {"cbUseCipher", 1, 2, "0"},
    {"edCipherKey", 0, 0, "5A3C9E17B2D4460F8A1C7E3B9D205F64"},
    {"edNazwaAPN1", 0, 0, ""},
    {"edUzytkownikAPN1", 0, 0, ""},
    {"edHasloAPN1", 0, 0, ""},
    {"edNazwaAPN2", 0, 0, ""},
    {"edUzytkownikAPN2", 0, 0, ""},
    {"edHasloAPN2", 0, 0, ""},
    {"rgTrybKom", 0, 0, "2"},
    {"cmAPNProto", 1, 2, "1"},
    {"cbRoaming", 0, 0, "0"},
    {"cbUzyjAPN2", 0, 0, "0"},
    {"edSBBrak230", 0, 0, ""},
    {"edSBPowrot230", 0, 0, ""},
    {"cbMSISDN", 0, 0, "0"},
    {"edNrTech", 0, 0, ""},

};
// clang-format on

TEST(BuiltinValues, FactoryLines) {
  InitValueLists(kDefaultFactoryAccessCode, kDefaultFactoryCipherKey);
  std::vector<std::string> expected;
  for (const FactoryLine& line : kFactoryLines) {
    for (int n = line.first; n <= line.last; ++n) {
      // For example, {edWePob, 1, 8, 4} gives edWePob1=4 through edWePob8=4, and the nullptr value
      // of edSBLongWeA gives edSBLongWeA3=ALARM 3.
      const std::string name = line.first == 0 ? line.name : line.name + std::to_string(n);
      expected.push_back(name + "=" + (line.value ? line.value : "ALARM " + std::to_string(n)));
    }
  }
  // 46 single lines plus 86 lines from the fifteen numbered families make 132.
  ASSERT_EQ(expected.size(), 132u);
  // The comparison covers the order of the lines as well as their content.
  EXPECT_EQ(FactoryValues().lines(), expected);
  // Every factory name except the access code and the report enable boxes is a map row.
  for (const auto& line : FactoryValues().lines()) {
    const std::string name = line.substr(0, line.find('='));
    // rfind at position 0 is a prefix test, so cbAlarmV and cbPowrotV are skipped together with
    // the numbered boxes.
    if (name == "CACode" || name.rfind("cbAlarm", 0) == 0 || name.rfind("cbPowrot", 0) == 0) continue;
    EXPECT_NE(FindParameterByName(name), nullptr) << name;
  }
}

TEST(BuiltinValues, SecretsComeFromTheCaller) {
  // The caller's two values replace the matching lines in place, which is why the count stays at
  // 132.
  InitValueLists("ABCD", "00112233445566778899AABBCCDDEEFF");
  EXPECT_EQ(FactoryValues().ReadText("CACode"), "ABCD");
  EXPECT_EQ(FactoryValues().ReadText("edCipherKey"), "00112233445566778899AABBCCDDEEFF");
  EXPECT_EQ(FactoryValues().size(), 132u);
  // Restores the usual factory list for the tests that follow.
  InitValueLists(kDefaultFactoryAccessCode, kDefaultFactoryCipherKey);
  EXPECT_EQ(FactoryValues().ReadText("CACode"), "7C3A");
}

TEST(BuiltinValues, DefaultReportCodes) {
  // The order is the two long codes, the short code, the eight alarm codes 1n, the eight return
  // codes 5n, then edSBBrak230 and edSBPowrot230. For example, edSBLongWeA3 is 13.
  std::vector<std::string> expected = {"edSBKodLong4=E3", "edSBKodLong5=E8", "edSBKod8=FF"};
  for (int n = 1; n <= 8; ++n) expected.push_back("edSBLongWeA" + std::to_string(n) + "=1" + std::to_string(n));
  for (int n = 1; n <= 8; ++n) expected.push_back("edSBLongWeP" + std::to_string(n) + "=5" + std::to_string(n));
  expected.insert(expected.end(), {"edSBBrak230=E2", "edSBPowrot230=E7"});
  EXPECT_EQ(DefaultValues().lines(), expected);
  // Read by name, in any case; a name it lacks has no default.
  EXPECT_EQ(ReadDefault("EDSBPOWROT230"), "E7");
  EXPECT_EQ(ReadDefault("edPIN"), "");
}

}  // namespace
}  // namespace tarvek
