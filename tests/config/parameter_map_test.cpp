#include "config/parameter_map.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace tarvek {
namespace {

TEST(ParameterMap, TableFacts) {
  const auto map = ParameterMap();
  ASSERT_EQ(map.size(), 221u);
  EXPECT_EQ(map.front().Name, "cmWeRR1");
  EXPECT_EQ(map.back().Name, "edNrTech");
  EXPECT_EQ(map.back().Address, 0x1608);
  EXPECT_EQ(map[145].Name, "edPIN");
  EXPECT_EQ(map[145].Kind, 5);
  EXPECT_EQ(map[145].Bit, '0');
  EXPECT_EQ(map[145].Size, 4);

  std::map<int, int> kinds;
  std::set<std::string, std::less<>> names;
  for (const auto& row : map) {
    ++kinds[row.Kind];
    EXPECT_TRUE(names.emplace(row.Name).second) << "duplicate " << row.Name;
  }
  const std::map<int, int> expected = {{0, 11}, {1, 14}, {2, 59}, {3, 4},  {5, 1},  {7, 110},
                                       {8, 2},  {9, 2},  {12, 9}, {13, 4}, {14, 4}, {17, 1}};
  EXPECT_EQ(kinds, expected);
}

TEST(ParameterMap, SpotRows) {
  struct Row {
    std::size_t index;
    const char* name;
    int kind, address, bit, size;
  };
  const Row rows[] = {
      {8, "cmWeTyp1", 1, 0x0000, 6, 2},         {16, "edOpRapZas", 2, 0x0008, 0, 0},
      {52, "cmSBOpis36", 2, 0x0033, 0, 0},      {55, "cmAPNProto2", 0, 0x0035, 1, 0},
      {59, "rbAccessCln", 1, 0x0037, 4, 4},     {95, "edStacja36", 7, 0x0304, 0, 20},
      {97, "edNazwaAPN2", 7, 0x037D, 0, 101},   {101, "edHasloAPN2", 7, 0x047B, 0, 51},
      {103, "edCipherKey", 17, 0x04BD, 0, 16},  {116, "cmRodzPowGPRS", 1, 0x04D6, 6, 2},
      {135, "edWyCzas4", 3, 0x04E8, 0, 0},      {139, "edHBMinGPRS", 9, 0x04EC, 0, 0},
      {141, "rgTrybKom", 12, 0x04EF, 0, 2},     {149, "edRemotePort2", 13, 0x0518, 0, 5},
      {152, "edRemoteIP2", 14, 0x0536, 0, 15},  {157, "edSBKodLong5", 7, 0x06A5, 0, 161},
      {165, "edSBLongWeA8", 7, 0x0BAD, 0, 161}, {173, "edSBLongWeP8", 7, 0x10B5, 0, 161},
      {183, "edWeOpis8", 7, 0x1324, 0, 20},     {219, "edSBNazwa36", 7, 0x15F4, 0, 20},
  };
  for (const auto& r : rows) {
    const TDataRec& row = ParameterMap()[r.index];
    EXPECT_EQ(row.Name, r.name) << r.index;
    EXPECT_EQ(row.Kind, r.kind) << r.name;
    EXPECT_EQ(row.Address, r.address) << r.name;
    EXPECT_EQ(row.Bit, r.bit) << r.name;
    EXPECT_EQ(row.Size, r.size) << r.name;
  }
}

// Every bit a row may occupy, by the capacity of its kind.
std::vector<std::pair<int, int>> Footprint(const TDataRec& row) {  // (byte, bit)
  std::vector<std::pair<int, int>> bits;
  auto whole = [&](int bytes) {
    for (int b = 0; b < bytes; ++b)
      for (int bit = 0; bit < 8; ++bit) bits.emplace_back(row.Address + b, bit);
  };
  switch (row.Kind) {
    case 0: bits.emplace_back(row.Address, row.Bit); break;
    case 1:
    case 12:
      for (int bit = row.Bit; bit < row.Bit + row.Size; ++bit) bits.emplace_back(row.Address, bit);
      break;
    case 2: whole(1); break;
    case 3:
    case 8:
    case 9: whole(2); break;
    case 14: whole(15); break;
    default: whole(row.Size); break;
  }
  return bits;
}

TEST(ParameterMap, FieldsStayInsideTheImageAndNeverOverlap) {
  std::map<std::pair<int, int>, std::string> owner;
  for (const auto& row : ParameterMap()) {
    for (const auto& bit : Footprint(row)) {
      EXPECT_LE(bit.first, 0x161B) << row.Name;
      EXPECT_LT(bit.second, 8) << row.Name;
      auto [it, fresh] = owner.emplace(bit, std::string(row.Name));
      if (!fresh) {
        // Only the hours/minutes rows share one word.
        const bool minutesWord = (it->second == "edHBGodz" && row.Name == "edHBMin") ||
                                 (it->second == "edHBGodzGPRS" && row.Name == "edHBMinGPRS");
        EXPECT_TRUE(minutesWord) << row.Name << " overlaps " << it->second;
      }
    }
  }
  // Documented gaps stay unowned.
  for (int a : {0x0009, 0x000F, 0x0038, 0x0047, 0x04F2, 0x04F5, 0x0522, 0x0526})
    EXPECT_FALSE(owner.count({a, 0})) << std::hex << a;
  for (int a = 0; a < 8; ++a) EXPECT_FALSE(owner.count({a, 5}));
  EXPECT_FALSE(owner.count({0x04E1, 7}));
  EXPECT_FALSE(owner.count({0x04F0, 2}));
}

TEST(ParameterMap, LookupIgnoresCase) {
  const TDataRec* pin = &ParameterMap()[145];
  EXPECT_EQ(FindParameterByName("edPIN"), pin);
  EXPECT_EQ(FindParameterByName("EDPIN"), pin);
  EXPECT_EQ(FindParameterByName("edpin"), pin);
  EXPECT_EQ(FindParameterByName("cbAlarm1"), nullptr);
  EXPECT_EQ(FindParameterByName("edPIN "), nullptr);
  EXPECT_EQ(FindParameterByName(""), nullptr);
}

TEST(ParameterMap, ItemCodeParametersAreTheCodedChoices) {
  std::vector<std::string> marked;
  for (const auto& row : ParameterMap())
    if (IsItemCodeParameter(row.Name)) marked.emplace_back(row.Name);
  const std::vector<std::string> expected = {"cmWeRR1", "cmWeRR2", "cmWeRR3", "cmWeRR4", "cmWeRR5",
                                             "cmWeRR6", "cmWeRR7", "cmWeRR8", "rgTrybKom"};
  EXPECT_EQ(marked, expected);
  EXPECT_TRUE(IsItemCodeParameter("RGTRYBKOM"));
  EXPECT_FALSE(IsItemCodeParameter("cmWeTyp1"));
  EXPECT_FALSE(IsItemCodeParameter("cbAlarm1"));
}

TEST(ParameterMap, CodeListsFitTheirFields) {
  const auto gprs = GprsReactionList();
  ASSERT_EQ(gprs.size(), 14u);
  EXPECT_EQ(gprs[1].Text, "Tylko GPRS");
  EXPECT_EQ(gprs[1].Code, 16);
  EXPECT_EQ(gprs[13].Text, "Tylko SMS");
  EXPECT_EQ(gprs[13].Code, 4);
  const auto clip = ClipSmsReactionList();
  ASSERT_EQ(clip.size(), 5u);
  EXPECT_EQ(clip[4].Text, "SMS");
  for (const auto& list : {gprs, clip})
    for (const auto& item : list) EXPECT_LT(item.Code, 32) << item.Text;  // 5-bit field
  const auto modes = CommunicationModeList();
  ASSERT_EQ(modes.size(), 2u);
  EXPECT_EQ(modes[0].Code, 2);
  EXPECT_EQ(modes[1].Text, "CLIP/SMS");
  EXPECT_EQ(modes[1].Code, 0);
}

}  // namespace
}  // namespace tarvek
