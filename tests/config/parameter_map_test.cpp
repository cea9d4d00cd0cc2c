/*
 * Checks the parameter table that places each configuration name in the device image. It checks
 * the table's size and its counts per kind, then each row against a compact description of the
 * table in families of numbered rows, then that no two rows claim the same bit. It also checks
 * lookup by name regardless of case, which rows carry item codes, and the contents of the code
 * lists. `kMapLines` is expanded in order and must come to exactly `kParameterCount` rows.
 * `Footprint` turns one row into the (byte, bit) cells that the overlap test collects in a single
 * map.
 */
#include "config/parameter_map.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include <map>
#include <set>
#include <string>

namespace tarvek {
namespace {

TEST(ParameterMap, TableFacts) {
  const auto map = ParameterMap();
  // Row 145 is edPIN, the one row of kind 5 (see the counts below).
  ASSERT_EQ(map.size(), 221u);
  EXPECT_EQ(map.front().Name, "cmWeRR1");
  EXPECT_EQ(map.back().Name, "edNrTech");
  EXPECT_EQ(map.back().Address, 0x1608);
  EXPECT_EQ(map[145].Name, "edPIN");
  EXPECT_EQ(map[145].Kind, 5);
  // Bit holds the character '0', that is 48, the same value kMapLines gives edPIN's bit.
  EXPECT_EQ(map[145].Bit, '0');
  EXPECT_EQ(map[145].Size, 4);

  // Counts rows per kind and collects names to catch duplicates. The set compares names exactly,
  // so two names that differ only in case would not count as duplicates here.
  std::map<int, int> kinds;
  std::set<std::string, std::less<>> names;
  for (const auto& row : map) {
    ++kinds[row.Kind];
    EXPECT_TRUE(names.emplace(row.Name).second) << "duplicate " << row.Name;
  }
  // The counts add up to the table's size: 11+14+59+4+1+110+2+2+9+4+4+1 = 221.
  const std::map<int, int> expected = {{0, 11}, {1, 14}, {2, 59}, {3, 4},  {5, 1},  {7, 110},
                                       {8, 2},  {9, 2},  {12, 9}, {13, 4}, {14, 4}, {17, 1}};
  EXPECT_EQ(kinds, expected);
}

// The map as its description gives it: one line per row or numbered family
// (n = first..last), the address growing by `step` per member, the bit
// either fixed or n - first (bit = -1).
struct FamilyLine {
  // The index the line's first row must have. It is checked while expanding, so a line with a
  // wrong member count is caught at the next line.
  std::size_t firstRow;
  const char* name;  // the stem of a family
  int first, last;   // 0, 0 for a single row
  // address is that of the first member and step is added per member. For edStacja1..36 at 0x0048
  // step 20, edStacja36 is at 0x0048 + 35*20 = 0x0304 and ends at 0x0317, just before edNazwaAPN
  // at 0x0318.
  int kind, address, step, bit, size;
};

// clang-format off
const FamilyLine kMapLines[] = {
    {0, "cmWeRR", 1, 8, 12, 0x0000, 1, 0, 5},
    {8, "cmWeTyp", 1, 8, 1, 0x0000, 1, 6, 2},
    {16, "edOpRapZas", 0, 0, 2, 0x0008, 0, 0, 0},
    {17, "cmSBOpis", 1, 36, 2, 0x0010, 1, 0, 0},
    {53, "cbUzyjAPN2", 0, 0, 2, 0x0034, 0, 0, 1},
    {54, "cmAPNProto", 1, 2, 0, 0x0035, 0, -1, 0},
    {56, "cbUseCipher", 1, 2, 0, 0x0036, 0, -1, 0},
    {58, "rbAccessSrv", 0, 0, 1, 0x0037, 0, 0, 4},
    {59, "rbAccessCln", 0, 0, 1, 0x0037, 0, 4, 4},
    {60, "edStacja", 1, 36, 7, 0x0048, 20, 0, 20},
    {96, "edNazwaAPN", 1, 2, 7, 0x0318, 101, 0, 101},
    {98, "edUzytkownikAPN", 1, 2, 7, 0x03E2, 51, 0, 51},
    {100, "edHasloAPN", 1, 2, 7, 0x0448, 51, 0, 51},
    {102, "edKonto", 0, 0, 7, 0x04AE, 0, 0, 15},
    {103, "edCipherKey", 0, 0, 17, 0x04BD, 0, 0, 16},
    {104, "edWeWyz", 1, 8, 2, 0x04CD, 1, 0, 0},
    {112, "edHBIlPow", 0, 0, 2, 0x04D5, 0, 0, 0},
    {113, "cmRodzPow", 0, 0, 1, 0x04D6, 0, 0, 3},
    {114, "cmDlugoscCLIP", 0, 0, 1, 0x04D6, 0, 3, 2},
    {115, "cbTestOnRing", 0, 0, 1, 0x04D6, 0, 5, 1},
    {116, "cmRodzPowGPRS", 0, 0, 1, 0x04D6, 0, 6, 2},
    {117, "edResetIlWyzw", 0, 0, 2, 0x04D7, 0, 0, 0},
    {118, "edWePob", 1, 8, 2, 0x04D8, 1, 0, 0},
    {126, "edCzestSMS", 0, 0, 2, 0x04E0, 0, 0, 0},
    {127, "cmWyMonoBi", 1, 4, 0, 0x04E1, 0, -1, 0},
    {131, "cbSN", 0, 0, 0, 0x04E1, 0, 6, 0},
    {132, "edWyCzas", 1, 4, 3, 0x04E2, 2, 0, 0},
    {136, "edHBGodz", 0, 0, 8, 0x04EA, 0, 0, 0},
    {137, "edHBMin", 0, 0, 9, 0x04EA, 0, 0, 0},
    {138, "edHBGodzGPRS", 0, 0, 8, 0x04EC, 0, 0, 0},
    {139, "edHBMinGPRS", 0, 0, 9, 0x04EC, 0, 0, 0},
    {140, "edMaxSMS", 0, 0, 2, 0x04EE, 0, 0, 0},
    {141, "rgTrybKom", 0, 0, 12, 0x04EF, 0, 0, 2},
    {142, "cbMSISDN", 0, 0, 0, 0x04F0, 0, 0, 1},
    {143, "cbRoaming", 0, 0, 0, 0x04F0, 0, 1, 1},
    {144, "edIntGPRS", 0, 0, 2, 0x04F1, 0, 0, 1},
    {145, "edPIN", 0, 0, 5, 0x04F6, 0, 48, 4},
    {146, "edSMSCenter", 0, 0, 7, 0x04FA, 0, 0, 20},
    {147, "edLocalPort", 0, 0, 13, 0x050E, 0, 0, 5},
    {148, "edRemotePort", 1, 2, 13, 0x0513, 5, 0, 5},
    {150, "edUser1Port", 0, 0, 13, 0x051D, 0, 0, 5},
    {151, "edRemoteIP", 1, 2, 14, 0x0527, 15, 0, 15},
    {153, "edUser1IP", 0, 0, 14, 0x0545, 0, 0, 15},
    {154, "edUser2IP", 0, 0, 14, 0x0554, 0, 0, 15},
    {155, "edSBKod8", 0, 0, 7, 0x0563, 0, 0, 161},
    {156, "edSBKodLong", 4, 5, 7, 0x0604, 161, 0, 161},
    {158, "edSBLongWeA", 1, 8, 7, 0x0746, 161, 0, 161},
    {166, "edSBLongWeP", 1, 8, 7, 0x0C4E, 161, 0, 161},
    {174, "edSBBrak230", 0, 0, 7, 0x1156, 0, 0, 161},
    {175, "edSBPowrot230", 0, 0, 7, 0x11F7, 0, 0, 161},
    {176, "edWeOpis", 1, 8, 7, 0x1298, 20, 0, 20},
    {184, "edSBNazwa", 1, 36, 7, 0x1338, 20, 0, 20},
    {220, "edNrTech", 0, 0, 7, 0x1608, 0, 0, 20},

};
// clang-format on

TEST(ParameterMap, EveryRowFollowsItsLineOfTheTable) {
  std::vector<TDataRec> expected;
  // The expected rows keep referring to these strings. Reserving kParameterCount up front means
  // the pushes below never move the strings already added, as long as the count assertions hold.
  std::vector<std::string> names;  // owns the expanded names
  names.reserve(kParameterCount);
  for (const FamilyLine& line : kMapLines) {
    ASSERT_EQ(expected.size(), line.firstRow) << line.name;
    for (int n = line.first; n <= line.last; ++n) {
      // A single row (first == 0) keeps its name as written, while a family appends the member
      // number, e.g. edSBKodLong 4..5 gives edSBKodLong4 and edSBKodLong5.
      names.push_back(line.first == 0 ? std::string(line.name) : line.name + std::to_string(n));
      const int member = n - line.first;
      // With bit -1 each member takes its own offset as its bit: cmWyMonoBi1..4 share byte 0x04E1
      // on bits 0-3, and cbSN on bit 6 of that byte is its own line.
      expected.push_back({names.back(), static_cast<std::uint8_t>(line.kind),
                          static_cast<std::uint16_t>(line.address + line.step * member),
                          static_cast<std::uint16_t>(line.bit < 0 ? member : line.bit),
                          static_cast<std::uint16_t>(line.size)});
    }
  }
  // Both the expansion and the real table must reach the same count before rows are compared by
  // index.
  ASSERT_EQ(expected.size(), kParameterCount);
  const auto map = ParameterMap();
  ASSERT_EQ(map.size(), kParameterCount);
  for (std::size_t i = 0; i < kParameterCount; ++i) {
    SCOPED_TRACE(::testing::Message() << "row " << i << " " << expected[i].Name);
    EXPECT_EQ(map[i].Name, expected[i].Name);
    EXPECT_EQ(map[i].Kind, expected[i].Kind);
    EXPECT_EQ(map[i].Address, expected[i].Address);
    EXPECT_EQ(map[i].Bit, expected[i].Bit);
    EXPECT_EQ(map[i].Size, expected[i].Size);
  }
}

// Every bit a row may occupy, by the capacity of its kind.
std::vector<std::pair<int, int>> Footprint(const TDataRec& row) {  // (byte, bit)
  std::vector<std::pair<int, int>> bits;
  auto whole = [&](int bytes) {
    for (int b = 0; b < bytes; ++b)
      for (int bit = 0; bit < 8; ++bit) bits.emplace_back(row.Address + b, bit);
  };
  // Kind 0 is one bit. Kinds 1 and 12 take Size bits from Bit, e.g. at 0x04D6 cmRodzPow takes bits
  // 0-2, cmDlugoscCLIP 3-4, cbTestOnRing 5 and cmRodzPowGPRS 6-7, filling the byte without
  // overlap.
  switch (row.Kind) {
    case 0: bits.emplace_back(row.Address, row.Bit); break;
    case 1:
    case 12:
      for (int bit = row.Bit; bit < row.Bit + row.Size; ++bit) bits.emplace_back(row.Address, bit);
      break;
    case 2: whole(1); break;
    case 3:
    case 8:
    // Kinds 8 and 9 take two whole bytes, so edHBGodz and edHBMin, both at 0x04EA, claim the same
    // cells. This is the one overlap the test accepts.
    case 9: whole(2); break;
    case 14: whole(15); break;
    // Kinds not listed take Size whole bytes, e.g. edPIN (kind 5, size 4) covers 0x04F6-0x04F9.
    default: whole(row.Size); break;
  }
  return bits;
}

TEST(ParameterMap, FieldsStayInsideTheImageAndNeverOverlap) {
  std::map<std::pair<int, int>, std::string> owner;
  for (const auto& row : ParameterMap()) {
    for (const auto& bit : Footprint(row)) {
      // The last byte is edNrTech's end: 0x1608 + 20 - 1 = 0x161B.
      EXPECT_LE(bit.first, 0x161B) << row.Name;
      EXPECT_LT(bit.second, 8) << row.Name;
      // emplace fails when an earlier row already owns the cell and returns that owner. Rows are
      // visited in table order, so the hours row is always the one found.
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
  // Bytes 0-7 hold cmWeRR on bits 0-4 (kind 12, size 5) and cmWeTyp on bits 6-7, so bit 5 must
  // stay free.
  for (int a = 0; a < 8; ++a) EXPECT_FALSE(owner.count({a, 5}));
  EXPECT_FALSE(owner.count({0x04E1, 7}));
  // At 0x04F0 cbMSISDN and cbRoaming use bits 0 and 1, and the checks here require bit 2 to stay
  // free.
  EXPECT_FALSE(owner.count({0x04F0, 2}));
}

TEST(ParameterMap, LookupIgnoresCase) {
  // Lookup must return the address of the table row itself, so the pointers are compared, not the
  // contents.
  const TDataRec* pin = &ParameterMap()[145];
  EXPECT_EQ(FindParameterByName("edPIN"), pin);
  EXPECT_EQ(FindParameterByName("EDPIN"), pin);
  EXPECT_EQ(FindParameterByName("edpin"), pin);
  EXPECT_EQ(FindParameterByName("cbAlarm1"), nullptr);
  // A trailing blank is not trimmed, and the empty name matches nothing.
  EXPECT_EQ(FindParameterByName("edPIN "), nullptr);
  EXPECT_EQ(FindParameterByName(""), nullptr);
}

TEST(ParameterMap, ItemCodeParametersAreTheCodedChoices) {
  std::vector<std::string> marked;
  for (const auto& row : ParameterMap())
    if (IsItemCodeParameter(row.Name)) marked.emplace_back(row.Name);
  const std::vector<std::string> expected = {"cmWeRR1", "cmWeRR2", "cmWeRR3", "cmWeRR4", "cmWeRR5",
                                             "cmWeRR6", "cmWeRR7", "cmWeRR8", "rgTrybKom"};
  // The marked names come out in table order: the eight reaction rows, then the mode.
  EXPECT_EQ(marked, expected);
  EXPECT_TRUE(IsItemCodeParameter("RGTRYBKOM"));
  EXPECT_FALSE(IsItemCodeParameter("cmWeTyp1"));
  EXPECT_FALSE(IsItemCodeParameter("cbAlarm1"));
}

TEST(ParameterMap, CodeListsAreWhole) {
  using List = std::vector<std::pair<std::string_view, int>>;
  const auto whole = [](std::span<const TCodeItem> items) {
    List list;
    for (const TCodeItem& item : items) list.emplace_back(item.Text, item.Code);
    return list;
  };
  // The mode list puts code 2 before code 0, so an entry's position in the list and its code
  // differ.
  EXPECT_EQ(whole(CommunicationModeList()), (List{{"GPRS", 2}, {"CLIP/SMS", 0}}));
  EXPECT_EQ(whole(ClipSmsReactionList()),
            (List{{"Brak", 0}, {"CLIP", 1}, {"CLIP+SMS", 2}, {"CLIP/SMS", 3}, {"SMS", 4}}));
  EXPECT_EQ(whole(GprsReactionList()),
            (List{{"Brak", 0}, {"Tylko GPRS", 16}, {"GPRS/CLIP", 17}, {"GPRS/CLIP+SMS", 18},
                  {"GPRS/CLIP/SMS", 19}, {"GPRS/SMS", 20}, {"GPRS+CLIP", 9}, {"GPRS+CLIP+SMS", 10},
                  {"GPRS+CLIP/SMS", 11}, {"GPRS+SMS", 12}, {"Tylko CLIP", 1}, {"Tylko CLIP+SMS", 2},
                  {"Tylko CLIP/SMS", 3}, {"Tylko SMS", 4}}));
  // Every code fits the 5-bit field of the reaction rows.
  for (const auto& list : {GprsReactionList(), ClipSmsReactionList()})
    for (const auto& item : list) EXPECT_LT(item.Code, 32) << item.Text;
}

}  // namespace
}  // namespace tarvek
