// The checks around tarvek-cli program against kt512-sim: a verify that
// finds a byte or a bit no parameter owns, and a backup that cannot be
// written, which stops the Send before anything is written.
#include <gtest/gtest.h>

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

class SendChecksCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteAll(folder_ / "TARVEK.INI", "[Port]\nTimeout=3\n");
    ASSERT_TRUE(WriteConfigurationFile(Path("obiekt.TVK"), configuration_, {}).ok());
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  // A memory file holding the configuration's image with `change` applied.
  std::string MemoryWith(const std::function<void(std::string&)>& change) {
    const std::vector<std::uint8_t> image = *HexToBytes(EncodeImage(configuration_));
    std::string memory(image.begin(), image.end());
    memory.resize(kAccessCodeAddress, '\0');
    memory += configuration_.ReadText("CACode");
    change(memory);
    testing::WriteAll(folder_ / "memory.bin", memory);
    return Path("memory.bin");
  }
  size_t Sets(const test::LinkedSim& device) const {
    std::size_t sets = 0;
    for (const std::string& line : device.sim->lines_starting("session ")) sets += line.find(" Set ") != std::string::npos;
    return sets;
  }

  testing::TempDir folder_;
  const ValueList configuration_ = test::RealisticConfiguration(3, test::OperatingMode::Gprs);
};

TEST_F(SendChecksCliTest, VerifyFailsWhenOnlyAByteOrABitNoParameterOwnsDiffers) {
  struct Case {
    const char* what;
    std::size_t offset;
    std::uint8_t bits;
  };
  // A byte between the input lines and the phone codes; bit 5 of input
  // line 3's byte, between its reaction and its type.
  for (const Case& c : {Case{"byte 000A", 0x000A, 0xFF}, Case{"bit 5 of 0002", 0x0002, 0x20}}) {
    SCOPED_TRACE(c.what);
    test::SimConfig config;
    config.memory_file = MemoryWith([&](std::string& memory) { memory[c.offset] ^= static_cast<char>(c.bits); });
    // The first chunk is acknowledged but not stored: the memory keeps what it had.
    config.extra = {"--fault", "Set@0000:unstored"};
    const test::LinkedSim device = test::StartOn(Link::Tcp, config, folder_.path());
    const RunResult programmed = device.Run(
        {"program", Path("obiekt.TVK"), "--no-backup", "-v", "--settings", Path("TARVEK.INI")}, folder_.path());
    EXPECT_EQ(programmed.code, 1) << programmed.err;
    char offsets[64];
    std::snprintf(offsets, sizeof offsets, "Różnią się bajty pod adresami: %04zX\n", c.offset);
    EXPECT_NE(programmed.err.find(offsets), std::string::npos) << programmed.err;
    EXPECT_NE(programmed.err.find("Weryfikacja nie powiodła się: dane w nadajniku różnią się od wysłanych."),
              std::string::npos);
    // No parameter is blamed for it.
    EXPECT_EQ(programmed.err.find("Różni się: "), std::string::npos) << programmed.err;
    EXPECT_EQ(programmed.err.find("zgodne z wysłanymi"), std::string::npos);
  }
}

TEST_F(SendChecksCliTest, ABackupThatCannotBeWrittenStopsTheSendAndNamesNoBackup) {
  // The backup folder's name is taken by a file: no folder, no backup.
  testing::WriteAll(folder_ / "Kopie", "nie folder");
  test::SimConfig config;
  config.extra = {"--access-code", configuration_.ReadText("CACode")};
  const test::LinkedSim device = test::StartOn(Link::Tcp, config, folder_.path());
  const RunResult programmed = device.Run({"program", Path("obiekt.TVK"), "--backup-dir", Path("Kopie"), "-v",
                                           "--settings", Path("TARVEK.INI")},
                                          folder_.path());
  EXPECT_EQ(programmed.code, 1) << programmed.err;
  EXPECT_NE(programmed.err.find("Nie udało się zapisać kopii zapasowej: "), std::string::npos) << programmed.err;
  EXPECT_EQ(programmed.err.find("Kopia zapasowa konfiguracji zapisana w pliku:"), std::string::npos);
  EXPECT_EQ(Sets(device), 0u);
  // The summary's backup column says there is none.
  const std::string row = programmed.out.substr(programmed.out.find('\n') + 1);
  EXPECT_EQ(row.substr(row.rfind('\t')), "\t-\n") << programmed.out;
  EXPECT_NE(row.find("\tbłąd: "), std::string::npos) << programmed.out;
  EXPECT_EQ(testing::ReadAll(folder_ / "Kopie"), "nie folder");
}

}  // namespace
}  // namespace tarvek
