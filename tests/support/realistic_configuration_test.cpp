// The realistic configuration corpus covers what it promises: complete
// files, values that survive encoding, the address edges, texts at their
// longest, every phone slot and every list item.
#include "realistic_configuration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "comm/encoding_check.h"
#include "config/config_file.h"
#include "config/configuration_header.h"
#include "config/file_field_order.h"
#include "text/cp1250.h"

namespace tarvek::test {
namespace {

// One list per seed, in the order CorpusSeeds gives, which is six lists for each mode.
std::vector<ValueList> Corpus(OperatingMode mode) {
  std::vector<ValueList> corpus;
  for (std::uint32_t seed : CorpusSeeds()) corpus.push_back(RealisticConfiguration(seed, mode));
  return corpus;
}

const std::vector<OperatingMode> kModes = {OperatingMode::Gprs, OperatingMode::ClipSms};

std::string Name(const char* stem, int n) { return stem + std::to_string(n); }

// The generator's Polish letters are all Windows-1250 bytes of 0x80 or above, while its other
// letters are ASCII. A single high byte therefore shows that a Polish letter was drawn.
bool HasPolishLetter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Comparing whole lists shows that the output depends only on the seed and the mode. The mode
// changes the random stream because it adds 1 or 2 to the scrambled seed.
TEST(RealisticConfiguration, SameSeedGivesTheSameListAndSeedsDiffer) {
  EXPECT_EQ(RealisticConfiguration(4, OperatingMode::Gprs), RealisticConfiguration(4, OperatingMode::Gprs));
  EXPECT_NE(RealisticConfiguration(4, OperatingMode::Gprs), RealisticConfiguration(5, OperatingMode::Gprs));
  EXPECT_NE(RealisticConfiguration(4, OperatingMode::Gprs), RealisticConfiguration(4, OperatingMode::ClipSms));
  EXPECT_EQ(CorpusName(3, OperatingMode::ClipSms), "clip_sms_3");
}

TEST(RealisticConfiguration, IsACompleteFinishedFileWhoseValuesProgrammingKeeps) {
  for (OperatingMode mode : kModes) {
    for (std::uint32_t seed : CorpusSeeds()) {
      SCOPED_TRACE(CorpusName(seed, mode));
      const ValueList list = RealisticConfiguration(seed, mode);
      // 4 header lines, 134 field lines and 108 slot lines (36 slots × report, number and name).
      // The description and CACode come on top of these, so only a lower bound is checked.
      ASSERT_GE(list.size(), 4u + 134u + 108u);
      // The header comes in this fixed order, followed by rgTrybKom as the first field in file
      // order: 2 in GPRS mode and 0 in CLIP/SMS mode.
      EXPECT_EQ(std::vector<std::string>(list.lines().begin(), list.lines().begin() + 5),
                (std::vector<std::string>{"Valid=1", "Application=Tarvek2009", "CfgVersion=1", "Device=45",
                                          "rgTrybKom=" + std::string(mode == OperatingMode::Gprs ? "2" : "0")}));
      EXPECT_TRUE(MissingStoredLines(list).empty());
      EXPECT_EQ(CheckOpenedConfiguration(list), std::nullopt);
      EXPECT_EQ(list.ReadText("CACode").size(), 4u);
      // FindEncodingChange reports a field whose value differs after encoding; a complete corpus
      // list must have none.
      const auto change = FindEncodingChange(list);
      EXPECT_FALSE(change.has_value()) << change->Name << ": " << change->Value << " -> " << change->Encoded;
      // Written and read back as a file, nothing changes.
      ValueList read;
      // Scrambling the list and reading it back as a named file must give an identical list, line
      // for line.
      ASSERT_TRUE(ReadConfigurationText(ScrambleConfiguration(list), "x.TVK", read).ok());
      EXPECT_EQ(read, list);
    }
  }
}

TEST(RealisticConfiguration, TextsAreAtTheLongestTheEditorTakesWithPolishLetters) {
  // Ties the generator's byte table to the letters its comment names, so HasPolishLetter checks
  // real Polish letters.
  EXPECT_EQ(Cp1250ToUtf8("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"),
            "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
  // The longest values the editor takes. For numbered fields, the first and the last are checked.
  const std::map<std::string, std::size_t> longest = {
      {"edNazwaAPN1", 100}, {"edNazwaAPN2", 100},     {"edUzytkownikAPN1", 50}, {"edUzytkownikAPN2", 50},
      {"edHasloAPN1", 50},  {"edHasloAPN2", 50},      {"edWeOpis1", 19},        {"edWeOpis8", 19},
      {"edSBNazwa1", 19},   {"edSBNazwa36", 19}};
  for (OperatingMode mode : kModes) {
    for (const ValueList& list : Corpus(mode)) {
      for (const auto& [name, length] : longest) {
        const std::string text = list.ReadText(name);
        EXPECT_EQ(text.size(), length) << name;
        EXPECT_TRUE(HasPolishLetter(text)) << name;
      }
      // 19 characters is the longest phone number the generator makes: "+48" with 16 digits, or 19
      // digits.
      for (const char* name : {"edSMSCenter", "edNrTech", "edStacja1", "edStacja36"}) {
        EXPECT_EQ(list.ReadText(name).size(), 19u) << name;
      }
      EXPECT_EQ(list.ReadText("edKonto").size(), 14u);
      EXPECT_EQ(list.ReadText("edCipherKey").size(), 32u);
      for (const std::string& line : list.lines()) {
        // Each line is split at its first '=': the name comes before it and the value after it.
        const std::string name = line.substr(0, line.find('='));
        const std::string value = line.substr(line.find('=') + 1);
        const bool report = name.starts_with("edSBLongWe") || name.starts_with("edSBKodLong") ||
                            name == "edSBBrak230" || name == "edSBPowrot230" || name == "edSBKod8";
        // Empty report texts are allowed. The generator leaves a code blank where the report is
        // unticked or its reaction sends neither GPRS nor SMS.
        if (report && !value.empty()) {
          EXPECT_EQ(value.size(), 160u) << name;
        }
      }
    }
  }
}

// Each mode on its own must reach 0, 2^32 - 1, 2^31 and 2^31 - 1 over its six seeds.
TEST(RealisticConfiguration, AddressesReachBothEdgesInEachMode) {
  for (OperatingMode mode : kModes) {
    std::set<std::string> addresses;
    for (const ValueList& list : Corpus(mode)) {
      for (const char* name : {"edRemoteIP1", "edRemoteIP2", "edUser1IP", "edUser2IP"}) {
        addresses.insert(list.ReadText(name));
      }
      if (mode == OperatingMode::Gprs) {
        // In GPRS mode the main station address is mandatory, so the generator replaces 0 with an
        // address of the form 0x01xxxxxx.
        EXPECT_NE(list.ReadText("edRemoteIP1"), "0");
      }
    }
    for (const char* edge : {"0", "4294967295", "2147483648", "2147483647"}) {
      EXPECT_TRUE(addresses.count(edge)) << edge;
    }
  }
}

// Report ids are collected over both modes together. In each list every slot must serve a report,
// and no number may appear twice for the same report.
TEST(RealisticConfiguration, EverySlotServesAReportAndEveryReportReachesPhonesSomewhere) {
  std::set<int> reports;
  for (OperatingMode mode : kModes) {
    for (const ValueList& list : Corpus(mode)) {
      std::map<int, std::set<std::string>> numbersOf;
      for (int n = 1; n <= 36; ++n) {
        const int report = static_cast<int>(list.ReadInteger(Name("cmSBOpis", n)));
        EXPECT_NE(report, 0) << n;
        // One number once per report.
        EXPECT_TRUE(numbersOf[report].insert(list.ReadText(Name("edStacja", n))).second) << n;
        reports.insert(report);
      }
    }
  }
  // 5 power and test reports plus 8 × 2 input reports make 21 ids.
  std::set<int> every = {0x5E, 0x5F, 0x7E, 0x7F, 0x80};
  for (int n = 0; n < 8; ++n) every.insert({0x40 + n, 0x60 + n});
  EXPECT_EQ(reports, every);
}

TEST(RealisticConfiguration, EveryListItemIsChosenSomewhereInEachMode) {
  // Item counts of the lists, stored by index (item code for the reactions).
  const std::map<std::string, int> lists = {{"cmAPNProto1", 2}, {"cmAPNProto2", 2}, {"rbAccessSrv", 3},
                                            {"rbAccessCln", 3}, {"cmRodzPow", 5},   {"cmDlugoscCLIP", 3},
                                            {"cmWyMonoBi1", 2}, {"cmWyMonoBi4", 2}, {"cmWeTyp1", 2},
                                            {"cmWeTyp8", 2}};
  for (OperatingMode mode : kModes) {
    std::map<std::string, std::set<std::int64_t>> chosen;
    std::set<std::int64_t> reactions;
    for (const ValueList& list : Corpus(mode)) {
      for (const auto& [name, count] : lists) chosen[name].insert(list.ReadInteger(name));
      chosen["cmRodzPowGPRS"].insert(list.ReadInteger("cmRodzPowGPRS"));
      for (int n = 1; n <= 8; ++n) reactions.insert(list.ReadInteger(Name("cmWeRR", n)));
    }
    // Counting distinct values shows that every item was chosen, as long as the values stay in
    // range. For example, rbAccessSrv is seed % 3, so seeds 1-6 give 1, 2 and 0.
    for (const auto& [name, count] : lists) EXPECT_EQ(chosen[name].size(), static_cast<std::size_t>(count)) << name;
    if (mode == OperatingMode::Gprs) {
      EXPECT_EQ(chosen["cmRodzPowGPRS"], (std::set<std::int64_t>{0, 1, 2}));
      // Line n takes item (seed × 8 + n - 1) % 14. Over seeds 1-6 that runs through indices 8 to
      // 55, which covers all 14 GPRS codes.
      EXPECT_EQ(reactions, (std::set<std::int64_t>{0, 16, 17, 18, 19, 20, 9, 10, 11, 12, 1, 2, 3, 4}));
    } else {
      // The GPRS test is "NIE" whenever the mode has no GPRS.
      EXPECT_EQ(chosen["cmRodzPowGPRS"], (std::set<std::int64_t>{0}));
      EXPECT_EQ(reactions, (std::set<std::int64_t>{0, 1, 2, 3, 4}));
    }
  }
}

}  // namespace
}  // namespace tarvek::test
