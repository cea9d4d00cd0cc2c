// Reprogramming a transmitter that already holds a configuration: after the
// backup only the chunks that differ are written and verified, a repeat goes
// on among them, and nothing is written when nothing differs.
#include <gtest/gtest.h>

#include <set>

#include "config/config_file.h"
#include "config/image_codec.h"
#include "linked_sim.h"
#include "realistic_configuration.h"
#include "text/hex.h"

namespace tarvek {
namespace {

using test::Link;
using test::RunResult;

constexpr std::size_t kAccessCodeAddress = 0x161C;
constexpr std::size_t kChunks = 129;

// Every digit moved on by one: a number of the same length that differs in
// every digit.
std::string OtherDigits(std::string number) {
  for (char& c : number) {
    if (c >= '0' && c <= '9') c = static_cast<char>('0' + (c - '0' + 1) % 10);
  }
  return number;
}

class ChangedChunksTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::WriteAll(folder_ / "TARVEK.INI", "[Port]\nTimeout=3\n"); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  // A transmitter whose memory holds `held` and its access code.
  test::LinkedSim DeviceHolding(const ValueList& held, std::vector<std::string> faults = {}) {
    const std::vector<std::uint8_t> image = *HexToBytes(EncodeImage(held));
    std::string memory(image.begin(), image.end());
    memory.resize(kAccessCodeAddress, '\0');
    memory += held.ReadText("CACode");
    testing::WriteAll(Path("memory.bin"), memory);
    test::SimConfig config;
    config.memory_file = Path("memory.bin");
    config.extra = std::move(faults);
    return test::StartOn(Link::Tcp, config, folder_.path());
  }

  RunResult Program(const test::LinkedSim& device, const ValueList& configuration, std::vector<std::string> extra) {
    EXPECT_TRUE(WriteConfigurationFile(Path("nowa.TVK"), configuration, {}).ok());
    std::vector<std::string> args = {"program", Path("nowa.TVK"), "-v", "--settings", Path("TARVEK.INI"),
                                     "--backup-dir", Path("Kopie")};
    args.insert(args.end(), extra.begin(), extra.end());
    return device.Run(args, folder_.path());
  }

  // The addresses of the Set sessions, in order (failed ones included).
  static std::vector<std::string> SetAddresses(const test::LinkedSim& device) {
    std::vector<std::string> addresses;
    for (const std::string& line : device.sim->lines_starting("session")) {
      const auto at = line.find(" Set ");
      if (at != std::string::npos) addresses.push_back(line.substr(at + 5, 4));
    }
    return addresses;
  }

  static std::size_t Count(const test::LinkedSim& device, const std::string& operation) {
    std::size_t n = 0;
    for (const std::string& line : device.sim->lines_starting("session")) n += line.find(operation) != std::string::npos;
    return n;
  }

  // The memory holds the image byte for byte (a text shorter than before
  // leaves the bytes after the image as they were: no Send writes there).
  bool HoldsImageOf(const ValueList& list) const {
    const std::string image = ImageOf(list);
    return Memory().substr(0, image.size()) == image;
  }

  std::string Memory() const { return testing::ReadAll((folder_ / "memory.bin").string()).substr(0, kAccessCodeAddress); }

  static std::string ImageOf(const ValueList& list) {
    const std::vector<std::uint8_t> image = *HexToBytes(EncodeImage(list));
    return std::string(image.begin(), image.end());
  }

  testing::TempDir folder_;
};

TEST_F(ChangedChunksTest, OnlyTheChunksHoldingAChangeAreWrittenAndVerified) {
  const ValueList held = test::RealisticConfiguration(3, test::OperatingMode::Gprs);
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> changes;
    std::vector<std::string> sets;  // the chunks written, in order
  };
  const Case cases[] = {
      // edWeOpis1 lies at 1298-12AB, inside the chunk from 1290.
      {"an input's description", {{"edWeOpis1", "Brama garażowa"}}, {"1290"}},
      // edNrTech lies at 1608-161B, in the last chunk, which is partial.
      {"the last, partial chunk", {{"edNrTech", "Serwis 24h"}}, {"1600"}},
      // A phone entry at 0048-005B crosses from the chunk at 002C into the one at 0058.
      {"one phone entry", {{"edStacja1", OtherDigits(held.ReadText("edStacja1"))}}, {"002C", "0058"}},
      {"two places far apart", {{"edWeOpis1", "Brama"}, {"edNrTech", "Serwis"}}, {"1290", "1600"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ValueList changed = held;
    for (const auto& [name, value] : c.changes) changed.SetValue(name, value);
    const test::LinkedSim device = DeviceHolding(held);
    const RunResult programmed = Program(device, changed, {});
    ASSERT_EQ(programmed.code, 0) << programmed.err;
    EXPECT_EQ(SetAddresses(device), c.sets);
    EXPECT_TRUE(HoldsImageOf(changed));
    EXPECT_NE(programmed.err.find("Zapisano " + std::to_string(c.sets.size()) + " z 129 pakietów."), std::string::npos)
        << programmed.err;
    EXPECT_NE(programmed.err.find("Dane w nadajniku zweryfikowane - zgodne z wysłanymi."), std::string::npos)
        << programmed.err;
    // The verify read back what was written, not the whole memory: the
    // backup's 129 reads and one a written chunk.
    EXPECT_EQ(Count(device, " Get "), kChunks + c.sets.size());
  }
}

TEST_F(ChangedChunksTest, NothingDifferentWritesNothingAndAllChunksWritesEverything) {
  const ValueList held = test::RealisticConfiguration(4, test::OperatingMode::ClipSms);
  {
    const test::LinkedSim device = DeviceHolding(held);
    const RunResult same = Program(device, held, {"--trace", Path("trace.txt")});
    ASSERT_EQ(same.code, 0) << same.err;
    EXPECT_NE(testing::ReadAll(Path("trace.txt")).find("Konfiguracja w nadajniku jest już taka sama"), std::string::npos);
    EXPECT_TRUE(SetAddresses(device).empty());
    EXPECT_NE(same.err.find("Konfiguracja w nadajniku jest już taka sama – nic nie wysłano."), std::string::npos)
        << same.err;
    EXPECT_NE(same.out.find("\tOK: Konfiguracja w nadajniku jest już taka sama – nic nie wysłano.\t"),
              std::string::npos)
        << same.out;
  }
  {
    const test::LinkedSim device = DeviceHolding(held);
    const RunResult all = Program(device, held, {"--all-chunks", "--verify-all", "--trace", Path("all.txt")});
    ASSERT_EQ(all.code, 0) << all.err;
    EXPECT_NE(testing::ReadAll(Path("all.txt")).find("Zapisano 129 z 129 pakietów."), std::string::npos);
    const std::vector<std::string> sets = SetAddresses(device);
    EXPECT_EQ(sets.size(), kChunks);
    EXPECT_EQ(std::set<std::string>(sets.begin(), sets.end()).size(), kChunks);
    EXPECT_NE(all.err.find("Zapisano 129 z 129 pakietów."), std::string::npos) << all.err;
  }
}

TEST_F(ChangedChunksTest, AnUnstoredChangedChunkFailsTheVerifyAndARepeatGoesOnAmongTheChangedOnes) {
  const ValueList held = test::RealisticConfiguration(5, test::OperatingMode::Gprs);
  ValueList changed = held;
  changed.SetValue("edWeOpis1", "Brama");
  changed.SetValue("edNrTech", "Serwis");
  {
    const test::LinkedSim device = DeviceHolding(held, {"--fault", "Set@1290:unstored"});
    const RunResult unstored = Program(device, changed, {});
    EXPECT_EQ(unstored.code, 1) << unstored.err;
    EXPECT_NE(unstored.err.find("Weryfikacja nie powiodła się"), std::string::npos) << unstored.err;
  }
  {
    // The second changed chunk fails once; the repeat writes it and only it.
    const test::LinkedSim device = DeviceHolding(held, {"--fault", "Set@1600:fail=5"});
    const RunResult repeated = Program(device, changed, {"--repeat", "1"});
    ASSERT_EQ(repeated.code, 0) << repeated.err;
    EXPECT_EQ(SetAddresses(device), (std::vector<std::string>{"1290", "1600", "1600"}));
    EXPECT_TRUE(HoldsImageOf(changed));
  }
}

}  // namespace
}  // namespace tarvek
