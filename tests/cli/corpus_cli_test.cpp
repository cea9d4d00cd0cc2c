// The realistic configurations programmed into kt512-sim and read back with
// tarvek-cli over TCP, UDP and a pseudo-terminal: the memory holds the encoded
// image, the verify after writing passes and the read-back compares equal.
#include <gtest/gtest.h>

#include "config/config_file.h"
#include "config/image_codec.h"
#include "linked_sim.h"
#include "realistic_configuration.h"
#include "text/hex.h"

namespace tarvek {
namespace {

using test::Link;
using test::OperatingMode;
using test::RunResult;

constexpr std::size_t kAccessCodeAddress = 0x161C;
constexpr std::size_t kMemorySize = 0x1620;

class CorpusCliTest : public ::testing::TestWithParam<Link> {
 protected:
  void SetUp() override { testing::WriteAll(folder_ / "TARVEK.INI", "[Port]\nTimeout=3\n"); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  testing::TempDir folder_;
};

TEST_P(CorpusCliTest, EveryConfigurationProgramsVerifiesAndReadsBackEqual) {
  for (OperatingMode mode : {OperatingMode::Gprs, OperatingMode::ClipSms}) {
    for (std::uint32_t seed : test::CorpusSeeds()) {
      const std::string name = test::CorpusName(seed, mode);
      SCOPED_TRACE(name);
      const ValueList configuration = test::RealisticConfiguration(seed, mode);
      const std::string accessCode = configuration.ReadText("CACode");
      const std::string file = Path(name + ".TVK");
      ASSERT_TRUE(WriteConfigurationFile(file, configuration, {}).ok());
      // A new transmitter that knows the configuration's access code.
      test::SimConfig config;
      config.memory_file = Path(name + ".bin");
      config.extra = {"--access-code", accessCode};
      const test::LinkedSim device = test::StartOn(GetParam(), config, folder_.path());

      const RunResult programmed =
          device.Run({"program", file, "--no-backup", "-v", "--settings", Path("TARVEK.INI")}, folder_.path());
      ASSERT_EQ(programmed.code, 0) << programmed.err;
      EXPECT_NE(programmed.err.find("Dane w nadajniku zweryfikowane - zgodne z wysłanymi.\n"), std::string::npos)
          << programmed.err;

      // The memory holds the image byte for byte, and the access code behind it.
      const std::vector<std::uint8_t> image = *HexToBytes(EncodeImage(configuration));
      const std::string held = testing::ReadAll(config.memory_file);
      ASSERT_EQ(held.size(), kMemorySize);
      EXPECT_EQ(held.substr(0, image.size()), std::string(image.begin(), image.end()));
      EXPECT_EQ(held.substr(kAccessCodeAddress), accessCode);

      const std::string back = Path(name + "-odczyt.TVK");
      const RunResult read = device.Run({"read", back, "--code", accessCode, "--settings", Path("TARVEK.INI")}, folder_.path());
      ASSERT_EQ(read.code, 0) << read.err;
      const RunResult diff = test::RunCli({"diff", file, back}, folder_.path(), "/dev/null");
      EXPECT_EQ(diff.code, 0) << diff.out << diff.err;
      EXPECT_EQ(diff.out, "Liczba różnic: 0\n");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Links, CorpusCliTest, ::testing::Values(Link::Tcp, Link::Udp, Link::Pty),
                         [](const auto& info) { return test::LinkName(info.param); });

}  // namespace
}  // namespace tarvek
