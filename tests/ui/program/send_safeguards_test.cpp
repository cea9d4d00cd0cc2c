// Backup before a Send and verify after it, against kt512-sim: the backup
// reopens to what the transmitter held, a write the transmitter dropped is a
// failure naming its parameter, a clean Send ends with the verify line.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "config/builtin_values.h"
#include "config/config_file.h"
#include "config/parameter_map.h"
#include "program_fixture.h"
#include "text/hex.h"
#include "ui/compare/compare_form.h"
#include "ui/transmit/send_safeguards.h"

namespace tarvek::testing {
namespace {

using test::SimProcess;

std::string ImageBytesOf(const ValueList& list) {
  const std::vector<std::uint8_t> bytes = *HexToBytes(EncodeImage(list));
  return std::string(bytes.begin(), bytes.end());
}

const QString kVerified = QStringLiteral("Dane w nadajniku zweryfikowane - zgodne z wysłanymi.");

class SendSafeguardsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    App().skipSave = true;
  }
  void TearDown() override {
    App().skipSave = false;
    ProgramTest::TearDown();
  }

  // A simulator whose memory holds `previous`, as a configured transmitter does.
  test::SimConfig ConfiguredSim(const ValueList& previous, std::vector<std::string> extra = {}) {
    memoryFile_ = folder_.path().toStdString() + "/memory.bin";
    const std::vector<std::uint8_t> image = *HexToBytes(EncodeImage(previous));
    std::string memory(image.begin(), image.end());
    memory.resize(kAccessCodeAddress, '\0');
    std::ofstream(memoryFile_, std::ios::binary) << memory << kSimAccessCode;
    test::SimConfig config;
    config.memory_file = memoryFile_;
    config.extra = std::move(extra);
    return config;
  }

  // The editor's Konto 1111 over a transmitter that holds 2222: the
  // simulator for it (with `extra` options), the editor left at 1111.
  test::SimConfig KontoChangedSim(std::vector<std::string> extra = {}) {
    SetField("edKonto", QStringLiteral("2222"));
    test::SimConfig config = ConfiguredSim(Stored(), std::move(extra));
    SetField("edKonto", QStringLiteral("1111"));
    return config;
  }

  void SetField(const char* name, const QString& text) {
    window_->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
  }

  QStringList Log() const {
    QStringList lines;
    for (const std::string& line : TransmitWindow()->Session().Log()) lines << QString::fromStdString(line);
    return lines;
  }

  QStringList Backups() const {
    return QDir(folder_.path() + QStringLiteral("/Kopie"))
        .entryList({QStringLiteral("*.TVK")}, QDir::Files, QDir::Name);
  }

  // The Set chunk that carries the first byte of a parameter, as the simulator names it.
  static std::string ChunkOf(const char* name) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", FindParameterByName(name)->Address / 44 * 44);
    return text;
  }
};

TEST_F(SendSafeguardsTest, ASendOverAConfiguredDeviceLeavesABackupThatReopensToItsConfiguration) {
  OpenWindow();
  SetField("edKonto", QStringLiteral("9876"));
  SetField("edWeOpis3", QStringLiteral("Garaż"));
  const ValueList previous = Stored();
  SimProcess sim(ConfiguredSim(previous));
  SetField("edKonto", QStringLiteral("1111"));
  SetField("edWeOpis3", QStringLiteral("Brama"));
  window_->SetFinished(true);
  ASSERT_NO_FATAL_FAILURE(Connect(sim));
  const ValueList sent = Stored();

  Trigger("acSendAll");

  EXPECT_TRUE(dialogs_->questions.isEmpty()) << dialogs_->questions.join(u'|').toStdString();
  const QStringList backups = Backups();
  ASSERT_EQ(backups.size(), 1);
  EXPECT_TRUE(backups[0].startsWith(QStringLiteral("KT-512VM_"))) << backups[0].toStdString();
  EXPECT_TRUE(backups[0].endsWith(QStringLiteral("_9876.TVK"))) << backups[0].toStdString();
  const QString backup = QDir(folder_.path() + QStringLiteral("/Kopie")).filePath(backups[0]);
  const QStringList log = Log();
  const int where = static_cast<int>(log.indexOf(QStringLiteral("Kopia zapasowa konfiguracji zapisana w pliku:")));
  ASSERT_GE(where, 0) << log.join(u'\n').toStdString();
  EXPECT_EQ(QDir::cleanPath(log[where + 1]), QDir::cleanPath(backup));
  EXPECT_EQ(log.last(), kVerified);
  EXPECT_EQ(MemoryBytes().substr(0, ImageBytesOf(sent).size()), ImageBytesOf(sent));

  // The backup keeps the device's access code and opens to what the device held.
  ValueList file;
  ASSERT_TRUE(ReadConfigurationFile(backup.toStdString(), file).ok());
  EXPECT_EQ(file.ReadText("CACode"), kSimAccessCode);
  dialogs_->fileNames.push_back(backup);
  window_->State().ClearModified();
  Trigger("acFileOpen");
  EXPECT_TRUE(dialogs_->messages.empty()) << dialogs_->MessageTexts().join(u'|').toStdString();
  EXPECT_EQ(EncodeImage(Stored()), EncodeImage(previous));
  EXPECT_EQ(window_->findChild<QLineEdit*>(QStringLiteral("edWeOpis3"))->text(), QStringLiteral("Garaż"));
}

TEST_F(SendSafeguardsTest, AWriteTheDeviceDroppedIsAFailureNamingTheParameterAndTheCompareWindowShowsIt) {
  OpenWindow();
  SimProcess sim(KontoChangedSim({"--fault", "Set@" + ChunkOf("edKonto") + ":unstored"}));
  window_->SetFinished(true);
  ASSERT_NO_FATAL_FAILURE(Connect(sim));
  dialogs_->answers.assign({Answer::No});

  Trigger("acSendAll");

  ASSERT_EQ(dialogs_->questions.size(), 1);
  EXPECT_EQ(dialogs_->questions[0],
            QStringLiteral("Dane zapisane w nadajniku różnią się od wysłanych:\n- Konto (Parametry) [edKonto]\n"
                           "Programowanie nie powiodło się.\nPowtórzyć transmisję?"));
  const QStringList log = Log();
  EXPECT_TRUE(log.contains(QStringLiteral("Różni się: Konto (Parametry) [edKonto]"))) << log.join(u'\n').toStdString();
  EXPECT_EQ(log.last(),
            QStringLiteral("Weryfikacja nie powiodła się: dane w nadajniku różnią się od wysłanych."));
  EXPECT_FALSE(log.contains(kVerified));
  EXPECT_TRUE(TransmitWindow()->Session().ErrorFlag());

  auto* form = window_->findChild<TCompareForm*>();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  ASSERT_EQ(form->Rows().size(), 1u);
  EXPECT_EQ(form->Rows()[0].names, "edKonto");
  EXPECT_EQ(form->Rows()[0].left, "1111");
  EXPECT_EQ(form->Rows()[0].right, "2222");
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SendSafeguardsTest, ARepeatAfterAFailedVerifyWritesEverythingAgainAndEndsVerified) {
  OpenWindow();
  SimProcess sim(KontoChangedSim({"--fault", "Set@" + ChunkOf("edKonto") + ":unstored"}));
  window_->SetFinished(true);
  ASSERT_NO_FATAL_FAILURE(Connect(sim));
  dialogs_->answers.assign({Answer::Yes});

  Trigger("acSendAll");

  EXPECT_EQ(dialogs_->questions.size(), 1);
  EXPECT_EQ(Of(sim, "Set").size(), 2u * kChunks);
  EXPECT_EQ(Log().last(), kVerified);
  EXPECT_EQ(window_->findChild<TCompareForm*>(), nullptr);
}

TEST_F(SendSafeguardsTest, AFailedBackupReadAsksWhetherToGoOnWithoutIt) {
  test::SimConfig config = ZeroMemorySim({"--fault", "Get@0000:fail=5"});
  config.commands = true;
  SimProcess sim(config);
  OpenWindow();
  window_->SetFinished(true);
  ASSERT_NO_FATAL_FAILURE(Connect(sim));

  // No: nothing is written.
  dialogs_->answers.assign({Answer::No});
  Trigger("acSendAll");
  EXPECT_EQ(dialogs_->questions, QStringList{QString::fromUtf8(kNoBackupQuestion)});
  EXPECT_TRUE(Of(sim, "Set").empty());
  EXPECT_TRUE(Backups().isEmpty());

  // Yes: the Send goes on without a backup and is verified.
  ASSERT_TRUE(sim.send_command("fault Get@0000:fail=5"));
  ASSERT_TRUE(sim.wait_for_lines("ok fault", 1, std::chrono::seconds(5)));
  dialogs_->questions.clear();
  dialogs_->answers.assign({Answer::Yes});
  Trigger("acSendAll");
  EXPECT_EQ(dialogs_->questions, QStringList{QString::fromUtf8(kNoBackupQuestion)});
  EXPECT_EQ(Of(sim, "Set").size(), static_cast<std::size_t>(kChunks));
  EXPECT_TRUE(Backups().isEmpty());
  EXPECT_EQ(Log().last(), kVerified);
}

TEST_F(SendSafeguardsTest, SettingsTurnBackupAndVerifyOff) {
  Settings().WriteInteger("Application", "BackupBeforeSend", 0);
  Settings().WriteInteger("Application", "VerifyAfterSend", 0);
  SimProcess sim(ZeroMemorySim());
  OpenWindow();
  window_->SetFinished(true);
  ASSERT_NO_FATAL_FAILURE(Connect(sim));

  Trigger("acSendAll");

  EXPECT_EQ(Of(sim, "Set").size(), static_cast<std::size_t>(kChunks));
  EXPECT_TRUE(Of(sim, "Get").empty());
  EXPECT_TRUE(Backups().isEmpty());
  EXPECT_FALSE(Log().contains(kVerified));
}

TEST_F(SendSafeguardsTest, AReadBackThatDiffersFromTheLastOpenedFileOpensTheCompareWindow) {
  OpenWindow();
  SimProcess sim(KontoChangedSim());
  window_->SetFinished(true);
  const QString path = DataPath(QStringLiteral("obiekt.TVK"));
  ASSERT_TRUE(window_->SaveConfigurationFile(path, true));
  window_->SetCurrentFile(path);
  ASSERT_NO_FATAL_FAILURE(Connect(sim));

  Trigger("acGetAll");

  auto* form = window_->findChild<TCompareForm*>();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  ASSERT_EQ(form->Rows().size(), 1u);
  EXPECT_EQ(DifferenceLine(form->Rows()[0]), "Parametry\tKonto\tedKonto\t1111\t2222");
  EXPECT_EQ(window_->findChild<QLineEdit*>(QStringLiteral("edKonto"))->text(), QStringLiteral("2222"));

  // Read again with the transmitter's configuration as the file: no window.
  form->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(window_->SaveConfigurationFile(path, true));
  window_->SetCurrentFile(path);
  Trigger("acGetAll");
  EXPECT_EQ(window_->findChild<TCompareForm*>(), nullptr);
}

TEST_F(SendSafeguardsTest, TheCompareWindowReadsTheTransmitterThroughTheOpenConnection) {
  OpenWindow();
  SimProcess sim(KontoChangedSim());
  auto* compare = window_->findChild<QAction*>(QStringLiteral("acCompare"));
  ASSERT_NE(compare, nullptr);
  compare->trigger();
  auto* form = window_->findChild<TCompareForm*>();
  ASSERT_NE(form, nullptr);
  auto* fromDevice = form->findChild<QPushButton*>(QStringLiteral("bbDevice2"));
  EXPECT_FALSE(fromDevice->isEnabled());

  ASSERT_NO_FATAL_FAILURE(Connect(sim));
  form->hide();
  compare->trigger();
  ASSERT_TRUE(fromDevice->isEnabled());
  QTest::mouseClick(fromDevice, Qt::LeftButton);

  EXPECT_EQ(Of(sim, "Get").size(), static_cast<std::size_t>(kChunks));
  ASSERT_EQ(form->Rows().size(), 1u);
  EXPECT_EQ(DifferenceLine(form->Rows()[0]), "Parametry\tKonto\tedKonto\t1111\t2222");
  // Only compared: the editor keeps its own configuration.
  EXPECT_EQ(window_->findChild<QLineEdit*>(QStringLiteral("edKonto"))->text(), QStringLiteral("1111"));
  EXPECT_TRUE(dialogs_->messages.empty()) << dialogs_->MessageTexts().join(u'|').toStdString();
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace tarvek::testing
