/*
 * Tests configuration files: per-line scrambling keyed by each line's index, splitting a file at
 * any kind of line break, the header and description lines added around stored values, and
 * writing, reading and updating the access code. ConfigFileTest writes dom.TVK in a temporary
 * folder and watches dom.bak. Each write moves the previous content to dom.bak, and when that
 * backup cannot be made the ask_ callback decides whether the write goes on. Reading refuses text
 * whose first Application line does not match, and CheckOpenedConfiguration then checks the
 * version and the device.
 */
#include "config/config_file.h"

#include <gtest/gtest.h>

#include "config/configuration_header.h"
#include "config/conversion_error.h"
#include "config/line_scrambling.h"
#include "temp_dir.h"

#include <sys/stat.h>

namespace tarvek {
namespace {

using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;

TEST(LineScrambling, DocumentedExamples) {
  // Each input byte becomes two letters from A to P, so abc gives six. Index 1 gives different
  // letters for the same text, so a line reads back correctly only with its own index.
  EXPECT_EQ(ScrambleLine("abc", 0), "BGCGDG");
  EXPECT_EQ(ScrambleLine("abc", 1), "AGDGCG");
  EXPECT_EQ(ScrambleLine("abc", 257), "BGCGDG");
  // This is the first stored line of a finished file, checked again when a file is written.
  EXPECT_EQ(ScrambleLine("Valid=1", 0), "GFBGMGJGEGNDBD");
  EXPECT_EQ(UnscrambleLine("GFBGMGJGEGNDBD", 0), "Valid=1");
  // An odd last character is ignored.
  EXPECT_EQ(UnscrambleLine("BGCGDGX", 0), "abc");
  EXPECT_EQ(UnscrambleLine("", 5), "");
}

TEST(LineScrambling, EveryByteAtEveryKeyRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // Covers every byte value at keys around the 256 and 65536 boundaries. 256 bytes always give 512
  // letters, all from A to P.
  for (std::size_t index : {0u, 1u, 2u, 255u, 256u, 257u, 4660u, 65535u, 65536u, 70000u}) {
    const std::string stored = ScrambleLine(all, index);
    ASSERT_EQ(stored.size(), 512u);
    EXPECT_EQ(stored.find_first_not_of("ABCDEFGHIJKLMNOP"), std::string::npos);
    EXPECT_EQ(UnscrambleLine(stored, index), all) << index;
  }
  // The key only depends on the low 16 bits of the index.
  EXPECT_EQ(ScrambleLine(all, 65536 + 3), ScrambleLine(all, 3));
}

TEST(LineScrambling, SplitAtEveryKindOfBreak) {
  struct Case {
    const char* content;
    std::vector<std::string> lines;
  };
  // CRLF, a lone CR and a lone LF each end a line. A final break adds no empty line, LF followed
  // by CR is two breaks (a, empty, b), and CR followed by CRLF gives two empty lines.
  const Case cases[] = {
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\r\n", {"a"}},
      {"a\r\n\r\n", {"a", ""}},
      {"a\n\rb", {"a", "", "b"}},
      {"\r\r\n", {"", ""}},
      {"", {}},
      {"abc", {"abc"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitFileLines(c.content), c.lines) << c.content;
}

ValueList SampleFile(bool finished) {
  // The body lines include bytes above 0x7F, a line without '=', an empty line and an ALARM value,
  // all of which must be stored unchanged.
  ValueList list({"edPIN=1234", "edWeOpis1=Wej\xB6\x63ie \xB3\xF3\x9F", "loose line without equals",
                  "", "edSBLongWeA1=ALARM 1"});
  // Adds the description count, its texts and the access code. AddFileHeader then puts four header
  // lines in front, with Valid taken from finished.
  CompleteStoredConfiguration(list, {"pierwsza", "", "trzecia"}, "7C3A");
  AddFileHeader(list, finished);
  return list;
}

TEST(ConfigurationHeader, LinesAndOrder) {
  const ValueList list = SampleFile(true);
  // The header comes first and the body lines stay as given. The empty second description text is
  // left out, while InfoCount=3 keeps its slot, and the access code comes last.
  const std::vector<std::string> expected = {
      "Valid=1", "Application=Tarvek2009", "CfgVersion=1", "Device=45", "edPIN=1234",
      "edWeOpis1=Wej\xB6\x63ie \xB3\xF3\x9F", "loose line without equals", "", "edSBLongWeA1=ALARM 1",
      "InfoCount=3", "InfoText0=pierwsza", "InfoText2=trzecia", "CACode=7C3A"};
  EXPECT_EQ(list.lines(), expected);
  EXPECT_EQ(ReadDescription(list), (std::vector<std::string>{"pierwsza", "", "trzecia"}));

  // An empty access code adds no CACode line, and an unfinished file starts with Valid=0.
  ValueList noCode;
  CompleteStoredConfiguration(noCode, {}, "");
  AddFileHeader(noCode, false);
  EXPECT_EQ(noCode.lines(),
            (std::vector<std::string>{"Valid=0", "Application=Tarvek2009", "CfgVersion=1", "Device=45", "InfoCount=0"}));
}

TEST(ConfigurationHeader, DescriptionReading) {
  // InfoCount decides the size, and absent texts read as empty. Texts without a count, or with a
  // negative count, give no lines at all.
  EXPECT_EQ(ReadDescription(ValueList({"InfoCount=3", "InfoText1=x"})), (std::vector<std::string>{"", "x", ""}));
  EXPECT_TRUE(ReadDescription(ValueList({"InfoText0=x"})).empty());
  EXPECT_TRUE(ReadDescription(ValueList({"InfoCount=-4"})).empty());
  // A damaged count cannot make the reader allocate without bound.
  EXPECT_EQ(ReadDescription(ValueList({"InfoCount=9223372036854775807"})).size(),
            static_cast<std::size_t>(kMaxDescriptionLines));
}

// Every test writes dom.TVK in its own temporary folder; dom.bak is where the previous content is
// expected to go.
class ConfigFileTest : public ::testing::Test {
 protected:
  TempDir dir_;
  std::filesystem::path file_ = dir_ / "dom.TVK";
  std::filesystem::path bak_ = dir_ / "dom.bak";
  int asked_ = 0;
  bool answer_ = false;
  // Counts the backup questions, checks their text and answers with answer_, which a test sets
  // before writing.
  ConfirmQuestion ask_ = [this](const std::string& question) {
    ++asked_;
    EXPECT_EQ(question, kBackupQuestion);
    return answer_;
  };

  void Write(const ValueList& list) { ASSERT_TRUE(WriteConfigurationFile(file_, list, ask_).ok()); }
};

TEST_F(ConfigFileTest, WriteAndReopenKeepsEveryLine) {
  const ValueList list = SampleFile(true);
  Write(list);
  const std::string content = ReadAll(file_);
  // A stored file holds only the letters A to P and CRLF breaks. The 14 letters for Valid=1 plus
  // the break make up the first 16 characters.
  EXPECT_EQ(content.find_first_not_of("ABCDEFGHIJKLMNOP\r\n"), std::string::npos);
  EXPECT_EQ(content.substr(0, 16), "GFBGMGJGEGNDBD\r\n");
  EXPECT_EQ(content.substr(content.size() - 2), "\r\n");

  ValueList read;
  const FileResult result = ReadConfigurationFile(file_, read);
  ASSERT_TRUE(result.ok()) << result.message;
  // Reading back gives exactly the lines written, the non-key lines included, and the header check
  // passes.
  EXPECT_EQ(read, list);
  EXPECT_FALSE(CheckOpenedConfiguration(read));
  EXPECT_TRUE(read.ReadFlag("Valid"));
  // A first write makes no backup, leaves no temporary file beside the target and asks nothing.
  EXPECT_FALSE(std::filesystem::exists(bak_));
  EXPECT_FALSE(testing::TemporaryLeftIn(file_.parent_path()));
  EXPECT_EQ(asked_, 0);
}

TEST_F(ConfigFileTest, PreviousContentMovesToTheBackup) {
  Write(ValueList({"Application=Tarvek2009", "v=1"}));
  const std::string first = ReadAll(file_);
  Write(ValueList({"Application=Tarvek2009", "v=2"}));
  const std::string second = ReadAll(file_);
  // Each write moves the content it replaces into the .bak file, replacing any older backup.
  EXPECT_EQ(ReadAll(bak_), first);
  Write(ValueList({"Application=Tarvek2009", "v=3"}));
  EXPECT_EQ(ReadAll(bak_), second);  // an older backup is replaced
  ValueList read;
  ASSERT_TRUE(ReadConfigurationFile(file_, read).ok());
  EXPECT_EQ(read.ReadText("v"), "3");
  EXPECT_EQ(asked_, 0);
}

TEST_F(ConfigFileTest, FailedWriteLeavesTheOldFileIntact) {
  Write(ValueList({"Application=Tarvek2009", "v=1"}));
  const std::string old = ReadAll(file_);
  // A folder that is missing cannot take the new content.
  const FileResult missing = WriteConfigurationFile(dir_ / "nie-ma" / "x.TVK", ValueList({"v=2"}), ask_);
  EXPECT_EQ(missing.status, FileStatus::Failed);
  EXPECT_NE(missing.message.find("x.TVK"), std::string::npos) << missing.message;
  EXPECT_NE(missing.message.find("nie ma takiego pliku ani katalogu"), std::string::npos) << missing.message;
  EXPECT_EQ(ReadAll(file_), old);
  EXPECT_FALSE(std::filesystem::exists(bak_));
  EXPECT_FALSE(testing::TemporaryLeftIn(dir_.path()));
}

TEST_F(ConfigFileTest, SavingKeepsPermissionsAndNeverTouchesAUsersFile) {
  // Files named like the old fixed temporary name belong to the user.
  WriteAll(dir_ / "dom.TVK.tmp", "user data");
  Write(ValueList({"Application=Tarvek2009", "v=1"}));
  // The replacement file takes over the 0640 permissions of the file it replaces.
  std::filesystem::permissions(file_, std::filesystem::perms(0640));
  Write(ValueList({"Application=Tarvek2009", "v=2"}));
  EXPECT_EQ(std::filesystem::status(file_).permissions() & std::filesystem::perms::mask,
            std::filesystem::perms(0640));
  EXPECT_EQ(ReadAll(dir_ / "dom.TVK.tmp"), "user data");
  std::filesystem::remove(dir_ / "dom.TVK.tmp");
  EXPECT_FALSE(testing::TemporaryLeftIn(dir_.path()));
  // A new file gets the ordinary permissions of a created file, not 0600.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ASSERT_TRUE(WriteConfigurationFile(dir_ / "nowy.TVK", ValueList({"v=1"}), ask_).ok());
  EXPECT_EQ(std::filesystem::status(dir_ / "nowy.TVK").permissions() & std::filesystem::perms::mask,
            std::filesystem::perms(0666 & ~mask));
}

TEST_F(ConfigFileTest, BackupThatCannotBeMadeAsksFirst) {
  Write(ValueList({"Application=Tarvek2009", "v=1"}));
  const std::string old = ReadAll(file_);
  // A non-empty folder named like the backup cannot be replaced.
  std::filesystem::create_directories(bak_ / "inside");

  answer_ = false;
  // Answering no cancels the write; the old file stays and no temporary file is left.
  EXPECT_EQ(WriteConfigurationFile(file_, ValueList({"v=2"}), ask_).status, FileStatus::Cancelled);
  EXPECT_EQ(asked_, 1);
  EXPECT_EQ(ReadAll(file_), old);
  EXPECT_FALSE(testing::TemporaryLeftIn(file_.parent_path()));
  // No question handler counts as no.
  EXPECT_EQ(WriteConfigurationFile(file_, ValueList({"v=2"}), {}).status, FileStatus::Cancelled);

  answer_ = true;
  // Answering yes writes the file without a backup; the handler has now been asked twice in total.
  EXPECT_TRUE(WriteConfigurationFile(file_, ValueList({"Application=Tarvek2009", "v=2"}), ask_).ok());
  EXPECT_EQ(asked_, 2);
  ValueList read;
  ASSERT_TRUE(ReadConfigurationFile(file_, read).ok());
  EXPECT_EQ(read.ReadText("v"), "2");
}

TEST_F(ConfigFileTest, AFileNamedLikeItsBackupIsNotDeleted) {
  // By the same naming rule, the backup of stary.bak would be stary.bak itself, so a backup would
  // remove the file; the write therefore asks first.
  const auto file = dir_ / "stary.bak";
  WriteAll(file, "old");
  answer_ = false;
  EXPECT_EQ(WriteConfigurationFile(file, ValueList({"v=1"}), ask_).status, FileStatus::Cancelled);
  EXPECT_EQ(asked_, 1);
  EXPECT_EQ(ReadAll(file), "old");
  answer_ = true;
  EXPECT_TRUE(WriteConfigurationFile(file, ValueList({"v=1"}), ask_).ok());
  // Answering yes overwrites the file with exactly the scrambled text that ScrambleConfiguration
  // produces.
  EXPECT_EQ(ReadAll(file), ScrambleConfiguration(ValueList({"v=1"})));
}

TEST_F(ConfigFileTest, RenameOverAFolderFailsCleanly) {
  // A non-empty directory stands where the file should go. The write fails with a message and
  // leaves the directory intact, with no temporary file beside it.
  std::filesystem::create_directories(file_ / "inside");
  answer_ = true;
  const FileResult result = WriteConfigurationFile(file_, ValueList({"v=1"}), ask_);
  EXPECT_EQ(result.status, FileStatus::Failed);
  EXPECT_FALSE(result.message.empty());
  EXPECT_TRUE(std::filesystem::is_directory(file_ / "inside"));
  EXPECT_FALSE(testing::TemporaryLeftIn(file_.parent_path()));
}

TEST_F(ConfigFileTest, UnreadableFilesSayWhy) {
  ValueList read({"keep=1"});
  // A missing file and a directory each fail with the system's reason in the message, and the
  // target list keeps its earlier lines.
  FileResult result = ReadConfigurationFile(dir_ / "brak.TVK", read);
  EXPECT_EQ(result.status, FileStatus::Failed);
  EXPECT_NE(result.message.find("nie ma takiego pliku ani katalogu"), std::string::npos) << result.message;
  result = ReadConfigurationFile(dir_.path(), read);
  EXPECT_EQ(result.status, FileStatus::Failed);
  EXPECT_NE(result.message.find("to jest katalog"), std::string::npos) << result.message;
  EXPECT_EQ(read.lines(), std::vector<std::string>{"keep=1"});
}

std::string Scrambled(const std::vector<std::string>& lines) { return ScrambleConfiguration(ValueList(lines)); }

TEST(ReadConfigurationText, ApplicationCheck) {
  struct Case {
    std::string content;
    bool accepted;
  };
  // The Application name matches in any letter case, but its value must match exactly. The first
  // Application line decides; a file without one, or plain unscrambled text, is refused. Every
  // refusal reports the path it was given.
  const Case cases[] = {
      {Scrambled({"Valid=0", "Application=Tarvek2009"}), true},
      {Scrambled({"Valid=0", "APPLICATION=Tarvek2009"}), true},
      {Scrambled({"Valid=0", "Application=tarvek2009"}), false},
      {Scrambled({"Valid=0", "Application=Tarvek2009 "}), false},
      {Scrambled({"Valid=0", "Application=Other", "Application=Tarvek2009"}), false},  // first line wins
      {Scrambled({"Valid=0"}), false},
      {"", false},
      {"Application=Tarvek2009\r\n", false},  // plain text is not a configuration file
      // Lone CR and lone LF break lines as well.
      {ScrambleLine("Valid=0", 0) + "\r" + ScrambleLine("Application=Tarvek2009", 1) + "\n", true},
  };
  for (const auto& c : cases) {
    ValueList list;
    const FileResult result = ReadConfigurationText(c.content, "C:\\Dane\\dom.TVK", list);
    EXPECT_EQ(result.ok(), c.accepted) << c.content;
    if (!c.accepted) {
      EXPECT_EQ(result.status, FileStatus::Refused);
      EXPECT_EQ(result.message, "Niewłaściwy format pliku C:\\Dane\\dom.TVK");
    }
  }
}

TEST(ReadConfigurationText, AMovedApplicationLineIsRefused) {
  const std::vector<std::string> lines = {"Valid=0", "Application=Tarvek2009", "CfgVersion=1", "Device=45"};
  std::string content;
  // Each line is scrambled with its own position as the key.
  for (std::size_t i = 0; i < lines.size(); ++i) content += ScrambleLine(lines[i], i) + "\r\n";
  ValueList list;
  ASSERT_TRUE(ReadConfigurationText(content, "f", list).ok());
  // Swap the stored lines 1 and 2: each is now unscrambled with the wrong key.
  const std::vector<std::string> stored = SplitFileLines(content);
  const std::string moved = stored[0] + "\r\n" + stored[2] + "\r\n" + stored[1] + "\r\n" + stored[3] + "\r\n";
  EXPECT_EQ(ReadConfigurationText(moved, "f", list).status, FileStatus::Refused);
}

TEST(CheckOpenedConfiguration, VersionAndDevice) {
  struct Case {
    std::vector<std::string> lines;
    const char* message;  // nullptr: opens
  };
  // CfgVersion must be 1. Device 45, 46 and 200 open, while 44 or a missing Device do not. Names
  // match in any letter case, and the version is checked first, so a bad version hides a broken
  // Device value.
  const Case cases[] = {
      {{"CfgVersion=1", "Device=45"}, nullptr},
      {{"CfgVersion=1", "Device=46"}, nullptr},
      {{"cfgversion=1", "DEVICE=200"}, nullptr},
      {{"CfgVersion=1", "Device=44"}, "Błędny typ urządzenia"},
      {{"CfgVersion=1"}, "Błędny typ urządzenia"},
      {{"CfgVersion=2", "Device=45"}, "Niewłaściwa wersja pliku"},
      {{"Device=45"}, "Niewłaściwa wersja pliku"},
      {{"CfgVersion=0", "Device=45"}, "Niewłaściwa wersja pliku"},
      {{"CfgVersion=2", "Device=4x"}, "Niewłaściwa wersja pliku"},
  };
  for (const auto& c : cases) {
    const auto message = CheckOpenedConfiguration(ValueList(c.lines));
    if (c.message) {
      EXPECT_EQ(message, c.message) << c.lines.front();
    } else {
      EXPECT_FALSE(message) << *message;
    }
  }
  // A line that is no number is the conversion error, naming the value.
  const std::pair<std::vector<std::string>, const char*> broken[] = {
      {{"CfgVersion=1x", "Device=45"}, "1x"}, {{"CfgVersion=1", "Device=4x"}, "4x"}};
  // With a valid version, a value that is not a number throws a ConversionError carrying that
  // value instead of returning a message.
  for (const auto& [lines, value] : broken) {
    try {
      (void)CheckOpenedConfiguration(ValueList(lines));
      ADD_FAILURE() << value;
    } catch (const ConversionError& e) {
      EXPECT_EQ(e.value(), value);
    }
  }
}

TEST_F(ConfigFileTest, AccessCodeUpdateKeepsEveryOtherLine) {
  const ValueList original = SampleFile(true);
  Write(original);
  const std::string before = ReadAll(file_);
  // The update rewrites the file through the same backup step, so dom.bak holds the file as it was
  // before.
  ASSERT_TRUE(UpdateFileAccessCode(file_, "1A2B", ask_).ok());
  EXPECT_EQ(ReadAll(bak_), before);
  ValueList read;
  ASSERT_TRUE(ReadConfigurationFile(file_, read).ok());
  ValueList expected = original;
  expected.SetValue("CACode", "1A2B");
  EXPECT_EQ(read, expected);
  // Only CACode changes, staying in its own place at the end, and Valid stays first.
  EXPECT_EQ(read.lines().back(), "CACode=1A2B");  // kept its place
  EXPECT_EQ(read.lines().front(), "Valid=1");

  // A file without the line gets it at the end.
  Write(ValueList({"Valid=0", "Application=Tarvek2009", "x=1"}));
  ASSERT_TRUE(UpdateFileAccessCode(file_, "FFFF", ask_).ok());
  ASSERT_TRUE(ReadConfigurationFile(file_, read).ok());
  EXPECT_EQ(read.lines(), (std::vector<std::string>{"Valid=0", "Application=Tarvek2009", "x=1", "CACode=FFFF"}));

  // A foreign file is refused and left alone.
  WriteAll(file_, "not a configuration\r\n");
  // Content that does not read as a configuration is refused, and the file is left byte for byte
  // as it was.
  EXPECT_EQ(UpdateFileAccessCode(file_, "0000", ask_).status, FileStatus::Refused);
  EXPECT_EQ(ReadAll(file_), "not a configuration\r\n");
}

}  // namespace
}  // namespace tarvek
