// Realistic configurations through the window: opened from their files,
// programmed into kt512-sim over TCP and read back, as an installer does it.
#include <QLineEdit>

#include "config/config_file.h"
#include "config/configuration_compare.h"
#include "program_fixture.h"
#include "realistic_configuration.h"
#include "text/cp1250.h"
#include "text/hex.h"

namespace tarvek::testing {
namespace {

using test::OperatingMode;

struct CorpusCase {
  std::uint32_t seed;
  OperatingMode mode;
};

// Deriving from ProgramTestWithoutSaveQuestion keeps a SaveQuestionSkipped alive from SetUp to
// TearDown, so the Send in every instance goes on without asking where to save the file first.
class CorpusWindowTest : public ProgramTestWithoutSaveQuestion, public ::testing::WithParamInterface<CorpusCase> {
 protected:
  // A simulator with empty memory that knows the configuration's access code.
  test::SimConfig SimWithCode(const std::string& accessCode) {
    // The file is kAccessCodeAddress (0x161C) zero bytes followed by the access code; with a
    // four-character code it is 0x1620 bytes, the kMemorySize that the size check after the Send
    // expects.
    memoryFile_ = folder_.path().toStdString() + "/memory.bin";
    std::ofstream(memoryFile_, std::ios::binary) << std::string(kAccessCodeAddress, '\0') << accessCode;
    test::SimConfig config;
    config.memory_file = memoryFile_;
    return config;
  }

  // Turns the transmission session's log into a QStringList, so that Outcome can pick the row that
  // states how the Send ended.
  QStringList Log() const {
    QStringList lines;
    for (const std::string& line : TransmitWindow()->Session().Log()) lines << QString::fromStdString(line);
    return lines;
  }
};

TEST_P(CorpusWindowTest, OpenedProgrammedAndReadBackEqual) {
  const ValueList configuration = test::RealisticConfiguration(GetParam().seed, GetParam().mode);
  const std::string accessCode = configuration.ReadText("CACode");
  code_ = accessCode;
  test::SimProcess sim(SimWithCode(accessCode));
  OpenWindow();
  const QString file = DataPath(QStringLiteral("instalacja.TVK"));
  ASSERT_TRUE(WriteConfigurationFile(file.toStdString(), configuration, {}).ok());
  dialogs_->fileNames.push_back(file);
  window_->State().ClearModified();
  Trigger("acFileOpen");
  ASSERT_TRUE(dialogs_->messages.empty()) << dialogs_->MessageTexts().join(u'|').toStdString();
  ASSERT_TRUE(window_->IsFinished());
  ASSERT_NO_FATAL_FAILURE(Connect(sim));

  Trigger("acSendAll");

  EXPECT_TRUE(dialogs_->messages.empty()) << dialogs_->MessageTexts().join(u'|').toStdString();
  EXPECT_TRUE(dialogs_->questions.isEmpty()) << dialogs_->questions.join(u'|').toStdString();
  EXPECT_EQ(Outcome(Log()), QStringLiteral("Dane w nadajniku zweryfikowane - zgodne z wysłanymi."));
  // Only the image's own length is compared; between its end and the access code the memory keeps
  // the zeros the file started with.
  const std::vector<std::uint8_t> image = *HexToBytes(EncodeImage(configuration));
  const std::string memory = MemoryBytes();
  ASSERT_EQ(memory.size(), static_cast<std::size_t>(kMemorySize));
  EXPECT_EQ(memory.substr(0, image.size()), std::string(image.begin(), image.end()));
  // The access code bytes must still hold the code the simulator was started with.
  EXPECT_EQ(memory.substr(kAccessCodeAddress), accessCode);

  // Something else in the editor, then the transmitter's configuration.
  ASSERT_TRUE(window_->LoadConfiguration(nullptr));
  window_->State().ClearModified();
  Trigger("acGetAll");

  EXPECT_TRUE(dialogs_->messages.empty()) << dialogs_->MessageTexts().join(u'|').toStdString();
  // Text values are compared after Cp1250ToUtf8; the streamed message is built only when the
  // expectation fails, so differences[0] exists whenever it is read.
  const auto differences = CompareConfigurations(configuration, Stored(), Cp1250ToUtf8);
  EXPECT_TRUE(differences.empty()) << differences.size() << " differences, first: " << differences[0].names;
  EXPECT_EQ(window_->findChild<QLineEdit*>(QStringLiteral("edNazwaAPN1"))->text().toStdString(),
            Cp1250ToUtf8(configuration.ReadText("edNazwaAPN1")));
}

// Two instances, one GPRS and one CLIP/SMS configuration, each named by test::CorpusName from its
// seed and mode.
INSTANTIATE_TEST_SUITE_P(Corpus, CorpusWindowTest,
                         ::testing::Values(CorpusCase{2, OperatingMode::Gprs}, CorpusCase{5, OperatingMode::ClipSms}),
                         [](const auto& info) { return test::CorpusName(info.param.seed, info.param.mode); });

}  // namespace
}  // namespace tarvek::testing
