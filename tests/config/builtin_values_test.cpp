#include "config/builtin_values.h"

#include <gtest/gtest.h>

#include "config/factory_secrets.h"
#include "config/parameter_map.h"

namespace tarvek {
namespace {

TEST(BuiltinValues, FactoryLines) {
  InitValueLists(kDefaultFactoryAccessCode, kDefaultFactoryCipherKey);
  const ValueList& f = FactoryValues();
  ASSERT_EQ(f.size(), 132u);
  EXPECT_EQ(f.lines().front(), "CACode=7C3A");
  EXPECT_EQ(f.lines().back(), "edNrTech=");
  struct Spot {
    const char* name;
    const char* value;
  };
  const Spot spots[] = {
      {"edWeOpis1", ""},       {"edWeOpis8", ""},           {"edWePob8", "4"},
      {"edWeWyz1", "10"},      {"cmWeTyp5", "1"},           {"cmWyMonoBi2", "1"},
      {"cmWyMonoBi3", "0"},    {"edSBKod8", "FF"},          {"edHBMin", "30"},
      {"edHBMinGPRS", "10"},   {"edPIN", "    "},           {"edSMSCenter", "+48501200777"},
      {"cmWeRR8", "0"},        {"cbPowrot8", "0"},          {"edSBLongWeA1", "ALARM 1"},
      {"edSBLongWeA8", "ALARM 8"}, {"edSBLongWeP8", ""},    {"edLocalPort", "8082"},
      {"edRemotePort2", "8083"},   {"edUser1Port", "8085"}, {"rbAccessSrv", "1"},
      {"rbAccessCln", "0"},    {"edCipherKey", "5A3C9E17B2D4460F8A1C7E3B9D205F64"},
      {"edHasloAPN2", ""},     {"rgTrybKom", "2"},          {"cmAPNProto2", "1"},
  };
  for (const auto& s : spots) {
    EXPECT_TRUE(f.Contains(s.name)) << s.name;
    EXPECT_EQ(f.ReadText(s.name, "<missing>"), s.value) << s.name;
  }
  // Fields the factory values leave alone, and the phone list.
  for (const char* name : {"cbBrak230", "cbPowrot230", "cbBezZabezp", "cmSBOpis1", "edStacja1"})
    EXPECT_FALSE(f.Contains(name)) << name;
  // Every factory name except the access code and the report enable boxes is a map row.
  for (const auto& line : f.lines()) {
    const std::string name = line.substr(0, line.find('='));
    if (name == "CACode" || name.rfind("cbAlarm", 0) == 0 || name.rfind("cbPowrot", 0) == 0) continue;
    EXPECT_NE(FindParameterByName(name), nullptr) << name;
  }
}

TEST(BuiltinValues, SecretsComeFromTheCaller) {
  InitValueLists("ABCD", "00112233445566778899AABBCCDDEEFF");
  EXPECT_EQ(FactoryValues().ReadText("CACode"), "ABCD");
  EXPECT_EQ(FactoryValues().ReadText("edCipherKey"), "00112233445566778899AABBCCDDEEFF");
  EXPECT_EQ(FactoryValues().size(), 132u);
  InitValueLists(kDefaultFactoryAccessCode, kDefaultFactoryCipherKey);
  EXPECT_EQ(FactoryValues().ReadText("CACode"), "7C3A");
}

TEST(BuiltinValues, DefaultReportCodes) {
  ASSERT_EQ(DefaultValues().size(), 21u);
  struct Spot {
    const char* name;
    const char* value;
  };
  const Spot spots[] = {{"edSBKodLong4", "E3"}, {"edSBKodLong5", "E8"}, {"edSBKod8", "FF"},
                        {"edSBLongWeA1", "11"}, {"edSBLongWeA8", "18"}, {"edSBLongWeP1", "51"},
                        {"edSBLongWeP8", "58"}, {"edSBBrak230", "E2"},  {"EDSBPOWROT230", "E7"},
                        {"edPIN", ""}};
  for (const auto& s : spots) EXPECT_EQ(ReadDefault(s.name), s.value) << s.name;
}

}  // namespace
}  // namespace tarvek
