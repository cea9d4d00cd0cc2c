// Backup before a Send and verify after it, against kt512-sim: the backup
// reopens to what the transmitter held, a write the transmitter dropped is a
// failure naming its parameter, a clean Send ends with the verify line.
#include <QApplication>
#include <QFile>
#include <algorithm>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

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

// The hex text from EncodeImage is turned back into raw bytes and packed into a std::string, so it
// can be compared directly with a slice of MemoryBytes().
std::string ImageBytesOf(const ValueList& list) {
  const std::vector<std::uint8_t> bytes = *HexToBytes(EncodeImage(list));
  return std::string(bytes.begin(), bytes.end());
}

// The outcome line a Send ends with when the read-back matched what was written; the tests compare
// Outcome(log) against it.
const QString kVerified = QStringLiteral("Dane w nadajniku zweryfikowane - zgodne z wysłanymi.");

class SendSafeguardsTest : public ProgramTestWithoutSaveQuestion {
 protected:
  // A simulator whose memory holds `previous`, as a configured transmitter does.
  test::SimConfig ConfiguredSim(const ValueList& previous, std::vector<std::string> extra = {}) {
    // The simulator's memory lives in a file inside the test folder, so the tests can rewrite it
    // before the simulator starts and read it afterwards.
    memoryFile_ = folder_.path().toStdString() + "/memory.bin";
    const std::vector<std::uint8_t> image = *HexToBytes(EncodeImage(previous));
    std::string memory(image.begin(), image.end());
    // resize pads the image with zero bytes up to kAccessCodeAddress, so the access code written
    // next starts exactly at that address; an image longer than that would be cut there.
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
    // Order matters: the device snapshot is taken while the field reads 2222, then the editor goes
    // back to 1111, so editor and device differ only in edKonto.
    SetField("edKonto", QStringLiteral("2222"));
    test::SimConfig config = ConfiguredSim(Stored(), std::move(extra));
    SetField("edKonto", QStringLiteral("1111"));
    return config;
  }

  void SetField(const char* name, const QString& text) {
    // The name must be the objectName of a QLineEdit in the window.
    window_->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
  }

  QStringList Log() const {
    QStringList lines;
    // Copies the transmit session's log rows, which are std::string, into a QStringList so they
    // can be searched with Qt calls.
    for (const std::string& line : TransmitWindow()->Session().Log()) lines << QString::fromStdString(line);
    return lines;
  }

  QStringList Backups() const {
    // Only regular *.TVK files in the Kopie subfolder count as backups, sorted by name so the
    // result is stable.
    return QDir(folder_.path() + QStringLiteral("/Kopie"))
        .entryList({QStringLiteral("*.TVK")}, QDir::Files, QDir::Name);
  }

  // A finished configuration sent to `sim`, and No to going on without a
  // backup: the question comes and nothing is written.
  void SendDecliningToGoOnWithoutBackup(const SimProcess& sim) {
    OpenWindow();
    window_->SetFinished(true);
    ASSERT_NO_FATAL_FAILURE(Connect(sim));
    // The single queued No answers the question about going on without a backup.
    dialogs_->answers.assign({Answer::No});
    Trigger("acSendAll");
    // Exactly that one question is asked, and no Set reaches the simulator afterwards.
    EXPECT_EQ(dialogs_->questions, QStringList{QString::fromUtf8(kNoBackupQuestion)});
    EXPECT_TRUE(Of(sim, "Set").empty());
  }

  // The Set chunk that carries the first byte of a parameter, as the simulator names it.
  static std::string ChunkOf(const char* name) {
    char text[8];
    // Chunks are 44 bytes, so the integer divide-then-multiply rounds down to the chunk start:
    // edKonto at 0x04AE (1198) gives 1198 / 44 = 27, 27 * 44 = 1188 = 0x04A4. "%04X" prints four
    // upper-case hex digits, which fits the 8-byte buffer.
    std::snprintf(text, sizeof text, "%04X", FindParameterByName(name)->Address / 44 * 44);
    return text;
  }
};

TEST_F(SendSafeguardsTest, ASendOverAConfiguredDeviceLeavesABackupThatReopensToItsConfiguration) {
  OpenWindow();
  // The device is configured with account 9876 and "Garaż", while the editor is then changed to
  // 1111 and "Brama".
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
  // The backup name ends in the device's account 9876, not in the editor's 1111, which shows it
  // was taken from the transmitter before writing.
  EXPECT_TRUE(backups[0].startsWith(QStringLiteral("KT-512VM_"))) << backups[0].toStdString();
  EXPECT_TRUE(backups[0].endsWith(QStringLiteral("_9876.TVK"))) << backups[0].toStdString();
  const QString backup = QDir(folder_.path() + QStringLiteral("/Kopie")).filePath(backups[0]);
  const QStringList log = Log();
  // The log puts the backup path on the row after this header, so the row at where + 1 is compared
  // with the file's path.
  const int where = static_cast<int>(log.indexOf(QStringLiteral("Kopia zapasowa konfiguracji zapisana w pliku:")));
  ASSERT_GE(where, 0) << log.join(u'\n').toStdString();
  EXPECT_EQ(QDir::cleanPath(log[where + 1]), QDir::cleanPath(backup));
  EXPECT_EQ(Outcome(log), kVerified);
  // Only the image's length is compared, because the memory also holds the access code beyond the
  // image.
  EXPECT_EQ(MemoryBytes().substr(0, ImageBytesOf(sent).size()), ImageBytesOf(sent));

  // The backup keeps the device's access code and opens to what the device held.
  ValueList file;
  ASSERT_TRUE(ReadConfigurationFile(backup.toStdString(), file).ok());
  // The backup carries the access code the simulator was given, not anything from the editor.
  EXPECT_EQ(file.ReadText("CACode"), kSimAccessCode);
  // The queued file name answers the open dialog, so acFileOpen loads the backup.
  dialogs_->fileNames.push_back(backup);
  window_->State().ClearModified();
  Trigger("acFileOpen");
  EXPECT_TRUE(dialogs_->messages.empty()) << dialogs_->MessageTexts().join(u'|').toStdString();
  EXPECT_EQ(EncodeImage(Stored()), EncodeImage(previous));
  EXPECT_EQ(window_->findChild<QLineEdit*>(QStringLiteral("edWeOpis3"))->text(), QStringLiteral("Garaż"));
}

// A transmitter that already holds the configuration but for one account
// number: the Send writes the one chunk that holds it and verifies that chunk.
TEST_F(SendSafeguardsTest, ASmallChangeWritesAndVerifiesOnlyItsChunk) {
  // With SendChangedOnly on, a Send writes only the chunks that differ from the device.
  Settings().WriteInteger("Application", "SendChangedOnly", 1);
  OpenWindow();
  SimProcess sim(KontoChangedSim());
  window_->SetFinished(true);
  ASSERT_NO_FATAL_FAILURE(Connect(sim));
  // The installer types the new account over the old one.
  auto* konto = window_->findChild<QLineEdit*>(QStringLiteral("edKonto"));
  window_->Editor().SelectPage(PageId::Params);
  // Real clicks and keystrokes: Ctrl+A selects the old text, the typed 5555 replaces it, and Tab
  // leaves the field so the edit is taken.
  QTest::mouseClick(konto, Qt::LeftButton);
  QTest::keyClick(konto, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(konto, QStringLiteral("5555"));
  QTest::keyClick(konto, Qt::Key_Tab);
  window_->SetFinished(true);
  const ValueList sent = Stored();

  Trigger("acSendAll");

  // edKonto lies at 04AE-04BC, inside the chunk from 04A4.
  EXPECT_EQ(Of(sim, "Set"), std::vector<std::string>{"04A4+44 0"});
  const QStringList log = Log();
  EXPECT_TRUE(log.contains(QStringLiteral("Zapisano 1 z 129 pakietów."))) << log.join(u'\n').toStdString();
  EXPECT_EQ(Outcome(log), kVerified);
  EXPECT_TRUE(log.last().startsWith(QStringLiteral("Czas całej operacji: "))) << log.last().toStdString();
  EXPECT_EQ(MemoryBytes().substr(0, ImageBytesOf(sent).size()), ImageBytesOf(sent));

  // Sent again, nothing differs and nothing is written.
  Trigger("acSendAll");
  // The Set record is cumulative, so a count that stays at 1 means the second Send wrote nothing.
  EXPECT_EQ(Of(sim, "Set").size(), 1u);
  EXPECT_EQ(Outcome(Log()), QStringLiteral("Konfiguracja w nadajniku jest już taka sama – nic nie wysłano."));
}

TEST_F(SendSafeguardsTest, AWriteTheDeviceDroppedIsAFailureNamingTheParameterAndTheCompareWindowShowsIt) {
  OpenWindow();
  // The fault makes the simulator acknowledge the write to edKonto's chunk without storing it, so
  // the device keeps 2222 while the editor sent 1111.
  SimProcess sim(KontoChangedSim({"--fault", "Set@" + ChunkOf("edKonto") + ":unstored"}));
  window_->SetFinished(true);
  ASSERT_NO_FATAL_FAILURE(Connect(sim));
  // No answers the question about repeating the transmission.
  dialogs_->answers.assign({Answer::No});

  Trigger("acSendAll");

  ASSERT_EQ(dialogs_->questions.size(), 1);
  EXPECT_EQ(dialogs_->questions[0],
            QStringLiteral("Dane zapisane w nadajniku różnią się od wysłanych:\n- Konto (strona Parametry) [edKonto]\n"
                           "Programowanie nie powiodło się.\nPowtórzyć transmisję?"));
  const QStringList log = Log();
  EXPECT_TRUE(log.contains(QStringLiteral("Różni się: Konto (strona Parametry) [edKonto]"))) << log.join(u'\n').toStdString();
  EXPECT_EQ(log.last(),
            QStringLiteral("Weryfikacja nie powiodła się: dane w nadajniku różnią się od wysłanych."));
  EXPECT_FALSE(log.contains(kVerified));
  EXPECT_TRUE(TransmitWindow()->Session().ErrorFlag());

  auto* form = window_->findChild<TCompareForm*>();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  ASSERT_EQ(form->Rows().size(), 1u);
  // The compare window's single row puts the editor's value on the left and the device's value on
  // the right.
  EXPECT_EQ(form->Rows()[0].names, "edKonto");
  EXPECT_EQ(form->Rows()[0].left, "1111");
  EXPECT_EQ(form->Rows()[0].right, "2222");
  // After the failure the main window is enabled again and no busy cursor is left behind.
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
  // Without SendChangedOnly the first Send writes every chunk and the repeat writes every chunk
  // again; the repeat ends verified, so the dropped write affects only the first attempt.
  EXPECT_EQ(Of(sim, "Set").size(), 2u * kChunks);
  EXPECT_EQ(Outcome(Log()), kVerified);
  EXPECT_EQ(window_->findChild<TCompareForm*>(), nullptr);
}

TEST_F(SendSafeguardsTest, AFailedBackupReadAsksWhetherToGoOnWithoutIt) {
  // The fault makes reading the chunk at 0000 fail, so the backup cannot be read; commands lets
  // the test send the simulator further commands while it runs.
  test::SimConfig config = ZeroMemorySim({"--fault", "Get@0000:fail=5"});
  config.commands = true;
  SimProcess sim(config);
  // No: nothing is written.
  ASSERT_NO_FATAL_FAILURE(SendDecliningToGoOnWithoutBackup(sim));
  EXPECT_TRUE(Backups().isEmpty());

  // Yes: the Send goes on without a backup and is verified.
  ASSERT_TRUE(sim.send_command("fault Get@0000:fail=5"));
  ASSERT_TRUE(sim.wait_for_lines("ok fault", 1, std::chrono::seconds(5)));
  dialogs_->questions.clear();
  dialogs_->answers.assign({Answer::Yes});
  Trigger("acSendAll");
  EXPECT_EQ(dialogs_->questions, QStringList{QString::fromUtf8(kNoBackupQuestion)});
  // All kChunks Sets come from this Send, because the declined one wrote nothing.
  EXPECT_EQ(Of(sim, "Set").size(), static_cast<std::size_t>(kChunks));
  EXPECT_TRUE(Backups().isEmpty());
  EXPECT_EQ(Outcome(Log()), kVerified);
}

TEST_F(SendSafeguardsTest, AVerifyThatFindsOnlyAByteOrBitNoParameterOwnsFails) {
  struct Case {
    // Offset into the memory file, the bits XORed there, and the address text the failure reports.
    std::size_t offset;
    char bits;
    const char* named;
  };
  // A byte between the input lines and the phone codes; bit 5 of input line
  // 3's byte, between its reaction and its type.
  for (const Case& c : {Case{0x000A, '\xFF', "000A"}, Case{0x0002, '\x20', "0002"}}) {
    SCOPED_TRACE(c.named);
    OpenWindow();
    window_->SetFinished(true);
    const ValueList sent = Stored();
    // The transmitter holds the image but for that byte or bit, and keeps it:
    // the first chunk is acknowledged but not stored.
    test::SimConfig config = ConfiguredSim(sent, {"--fault", "Set@0000:unstored"});
    // The file ConfiguredSim wrote is read back, altered and written again before the simulator
    // starts and loads it.
    std::string memory = MemoryBytes();
    memory[c.offset] ^= c.bits;
    std::ofstream(memoryFile_, std::ios::binary) << memory;
    SimProcess sim(config);
    ASSERT_NO_FATAL_FAILURE(Connect(sim));
    dialogs_->questions.clear();
    dialogs_->answers.assign({Answer::No});

    Trigger("acSendAll");

    ASSERT_EQ(dialogs_->questions.size(), 1);
    EXPECT_EQ(dialogs_->questions[0], QStringLiteral("Dane zapisane w nadajniku różnią się od wysłanych:\n"
                                                     "- bajty spoza parametrów: ") +
                                          QLatin1String(c.named) +
                                          QStringLiteral("\nProgramowanie nie powiodło się.\nPowtórzyć transmisję?"));
    const QStringList log = Log();
    EXPECT_TRUE(log.contains(QStringLiteral("Różnią się bajty pod adresami: ") + QLatin1String(c.named)))
        << log.join(u'\n').toStdString();
    EXPECT_EQ(log.last(), QStringLiteral("Weryfikacja nie powiodła się: dane w nadajniku różnią się od wysłanych."));
    EXPECT_FALSE(log.contains(kVerified));
    // No parameter-named "Różni się: " row appears, because the differing address belongs to no
    // parameter.
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const QString& row) {
      return row.startsWith(QStringLiteral("Różni się: "));
    }));
    EXPECT_TRUE(TransmitWindow()->Session().ErrorFlag());
    // Each iteration tears down its connection, its compare windows and the main window, so the
    // next OpenWindow starts from nothing.
    CloseDeviceConnection();
    window_->State().ClearModified();
    for (QWidget* form : QApplication::topLevelWidgets()) {
      if (qobject_cast<TCompareForm*>(form)) form->close();
    }
    window_.reset();
  }
}

TEST_F(SendSafeguardsTest, ABackupThatCannotBeWrittenStopsTheSendWhenTheUserSaysNo) {
  // The backup folder's name is taken by a file: no folder, no backup.
  {
    // A plain file named Kopie stops the backup folder from being created.
    QFile blocker(folder_.path() + QStringLiteral("/Kopie"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("nie folder");
  }
  SimProcess sim(ZeroMemorySim());
  ASSERT_NO_FATAL_FAILURE(SendDecliningToGoOnWithoutBackup(sim));
  // The device is still read in full; only saving the backup fails.
  EXPECT_EQ(Of(sim, "Get").size(), static_cast<std::size_t>(kChunks));
  const QStringList log = Log();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QString& row) {
    return row.startsWith(QStringLiteral("Nie udało się zapisać kopii zapasowej: "));
  })) << log.join(u'\n').toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("Kopia zapasowa konfiguracji zapisana w pliku:")));
  EXPECT_FALSE(log.contains(kVerified));
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SendSafeguardsTest, SettingsTurnBackupAndVerifyOff) {
  // With both settings at 0 there is no read before the Send and none after it, so no Get at all.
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
  // The editor's 1111 configuration is saved and made the current file, while the device holds
  // 2222.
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
  // Reading the device also loads its configuration into the editor.
  EXPECT_EQ(window_->findChild<QLineEdit*>(QStringLiteral("edKonto"))->text(), QStringLiteral("2222"));

  // Read again with the transmitter's configuration as the file: no window.
  form->close();
  // Posted deletions are run so that a form deleted on close is gone before the later findChild
  // check.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // This save now stores the editor's 2222, which matches the device, so the next read finds no
  // difference.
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
  // Reading from the device is offered only while a connection is open.
  EXPECT_FALSE(fromDevice->isEnabled());

  ASSERT_NO_FATAL_FAILURE(Connect(sim));
  // Hiding the form and triggering acCompare again shows it anew, and the button is then enabled
  // because a connection now exists.
  form->hide();
  compare->trigger();
  ASSERT_TRUE(fromDevice->isEnabled());
  QTest::mouseClick(fromDevice, Qt::LeftButton);

  // Clicking reads every chunk from the device.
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
