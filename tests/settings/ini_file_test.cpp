/*
 * Tests IniFile, which reads and writes sections and keys in a text file with CRLF line ends; each
 * test works on its own file in a fresh temporary folder. Reads fall back to the default they are
 * given. Writes change only the one key in the file as it is at that moment, keep every other
 * line, refuse line breaks, and on failure leave both the file and the values read unchanged.
 * Several tests also check that no file other than TARVEK.INI remains in the folder after writing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "settings/ini_file.h"

namespace tarvek {
namespace {

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins gtest's random seed and the test name so that tests do not share a
    // file; remove_all clears anything left by an earlier run.
    dir_ = std::filesystem::temp_directory_path() /
           ("tarvek-ini-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "TARVEK.INI").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Binary mode, so CR LF pairs reach the file and come back exactly as written.
  void WriteRaw(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  std::string ReadRaw() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(IniFileTest, MissingFileGivesDefaultsAndIsCreatedByTheFirstWrite) {
  IniFile ini(path_);
  EXPECT_EQ(ini.ReadInteger("Port", "Timeout", 10), 10);
  EXPECT_EQ(ini.ReadString("Port", "RemoteIP", ""), "");
  ini.WriteInteger("Port", "Port", 3);
  // The first write creates the file with just the section header and the key.
  EXPECT_EQ(ReadRaw(), "[Port]\r\nPort=3\r\n");
}

TEST_F(IniFileTest, NamesIgnoreCaseAndValuesAreTrimmedButOtherwiseVerbatim) {
  // Section and key names match regardless of case; ReadString trims spaces and tabs but keeps
  // ";x" as part of the value, and ReadVerbatim keeps even the leading space.
  WriteRaw("[port]\r\nREMOTEIP= 10.0.0.1 ;x\r\n[Application]\r\nCACode = 7C3A\t\r\n");
  IniFile ini(path_);
  EXPECT_EQ(ini.ReadString("Port", "RemoteIP", "none"), "10.0.0.1 ;x");
  EXPECT_EQ(ini.ReadString("application", "cacode", "none"), "7C3A");
  EXPECT_EQ(ini.ReadVerbatim("Port", "RemoteIP", "none"), " 10.0.0.1 ;x");
  // Names written in another case update the existing key, and '=' or a quote in the value is
  // stored unchanged.
  ini.WriteString("PORT", "remoteip", "a=b\"c");
  EXPECT_EQ(IniFile(path_).ReadString("Port", "RemoteIP", ""), "a=b\"c");
}

TEST_F(IniFileTest, ALineBreakCannotWriteLinesOfItsOwn) {
  WriteRaw("[Application]\r\nDataDir=/tmp/\r\n");
  IniFile ini(path_);
  const std::string before = ReadRaw();
  // Each text holds a CR, an LF or both; it is refused as value, key or section name, so no
  // [Users] line can be slipped into the file.
  for (const char* value : {"/x/\r\n[Users]\r\nPassword=1", "a\nb", "a\rb"}) {
    EXPECT_THROW(ini.WriteString("Application", "DataDir", value), std::invalid_argument) << value;
    EXPECT_THROW(ini.WriteString("Application", value, "1"), std::invalid_argument) << value;
    EXPECT_THROW(ini.WriteString(value, "DataDir", "1"), std::invalid_argument) << value;
  }
  EXPECT_EQ(ReadRaw(), before);
  EXPECT_EQ(IniFile(path_).ReadString("Users", "Password", "none"), "none");
  EXPECT_EQ(ini.ReadString("Application", "DataDir", ""), "/tmp/");
}

TEST_F(IniFileTest, WritesKeepForeignLinesAndPlaceNewKeysInTheirSection) {
  WriteRaw("; made by hand\r\n[Application]\r\nDataDir=/tmp/\r\nOther=1\r\n\r\n[Zzz]\r\nKeep=me\r\n");
  IniFile ini(path_);
  ini.WriteString("Application", "DataDir", "/home/");
  ini.WriteInteger("Application", "Extra", 5);
  ini.WriteInteger("Port", "Events", 20);
  // The changed key stays in place, a new key goes at the end of its section before the blank
  // line, and a new section is appended after a blank line.
  EXPECT_EQ(ReadRaw(),
            "; made by hand\r\n[Application]\r\nDataDir=/home/\r\nOther=1\r\nExtra=5\r\n\r\n"
            "[Zzz]\r\nKeep=me\r\n\r\n[Port]\r\nEvents=20\r\n");
}

TEST_F(IniFileTest, NonNumbersReadAsTheDefault) {
  // "abc" is not a number and yields the default; " 7 " is trimmed and read as 7.
  WriteRaw("[Port]\r\nTimeout=abc\r\nPort= 7 \r\n");
  IniFile ini(path_);
  EXPECT_EQ(ini.ReadInteger("Port", "Timeout", 10), 10);
  EXPECT_EQ(ini.ReadInteger("Port", "Port", 1), 7);
}

TEST_F(IniFileTest, AFailedWriteLeavesTheFileAndTheReadValuesAsTheyWere) {
  WriteRaw("[Port]\r\nPort=2\r\n");
  IniFile ini(path_);
  {
    // A disk that takes no more than a few bytes makes the write fail.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tiny = saved;
    tiny.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    EXPECT_THROW(ini.WriteInteger("Port", "Port", 9), std::runtime_error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
  }
  // After the failed write the cached value is still 2, the file is unchanged, and no other file
  // is left in the folder.
  EXPECT_EQ(ini.ReadInteger("Port", "Port", 0), 2);
  EXPECT_EQ(ReadRaw(), "[Port]\r\nPort=2\r\n");
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename(), "TARVEK.INI");
  }
}


// Two running copies of the program share the settings file: each write
// changes only its own key in the file as it is then, so a copy started
// before the password was set does not erase it, and copies writing
// different keys at the same time keep both.
TEST_F(IniFileTest, AnotherCopysSettingsSurviveEveryWrite) {
  WriteRaw("[Port]\r\nPort=1\r\n");
  IniFile older(path_);
  IniFile newer(path_);
  // Each object writes after the other has changed the file, so every write must merge with the
  // file's current content rather than with what the object saw earlier.
  newer.WriteString("Users", "Signature", "-1492910878");
  older.WriteInteger("Port", "Timeout", 5);
  EXPECT_EQ(IniFile(path_).ReadString("Users", "Signature", "brak"), "-1492910878");
  // A changed password is not reverted either.
  newer.WriteString("Users", "Signature", "415806301");
  older.WriteInteger("Port", "Port", 2);
  IniFile now(path_);
  EXPECT_EQ(now.ReadString("Users", "Signature", "brak"), "415806301");
  EXPECT_EQ(now.ReadInteger("Port", "Timeout", 0), 5);
  EXPECT_EQ(now.ReadInteger("Port", "Port", 0), 2);
  // The writer sees the file as it is now.
  EXPECT_EQ(older.ReadString("Users", "Signature", "brak"), "415806301");

  // Four threads each write their own section 50 times at once; every final value must be 49, so
  // no write may drop another thread's section.
  std::vector<std::thread> writers;
  for (int w = 0; w < 4; ++w) {
    writers.emplace_back([this, w] {
      IniFile own(path_);
      for (int i = 0; i < 50; ++i) own.WriteInteger("Copy" + std::to_string(w), "Count", i);
    });
  }
  for (std::thread& t : writers) t.join();
  IniFile after(path_);
  for (int w = 0; w < 4; ++w) EXPECT_EQ(after.ReadInteger("Copy" + std::to_string(w), "Count", -1), 49) << w;
  EXPECT_EQ(after.ReadString("Users", "Signature", "brak"), "415806301");
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename(), "TARVEK.INI");
  }
}

// A settings file that is there but cannot be read is not replaced by one
// holding a single key.
TEST_F(IniFileTest, UnreadableFileIsNotOverwritten) {
  // Skipped for root because root can read the file regardless of permissions.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  WriteRaw("[Users]\r\nSignature=1\r\n");
  // With write-only permission the file exists but cannot be read, and the write must throw rather
  // than replace it with a file holding one key.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_write);
  IniFile ini(path_);
  EXPECT_THROW(ini.WriteInteger("Port", "Port", 2), std::runtime_error);
  std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(ReadRaw(), "[Users]\r\nSignature=1\r\n");
}

}  // namespace
}  // namespace tarvek
