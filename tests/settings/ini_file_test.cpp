#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "settings/ini_file.h"

namespace tarvek {
namespace {

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("tarvek-ini-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "TARVEK.INI").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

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
  EXPECT_EQ(ReadRaw(), "[Port]\r\nPort=3\r\n");
}

TEST_F(IniFileTest, NamesIgnoreCaseAndValuesAreTrimmedButOtherwiseVerbatim) {
  WriteRaw("[port]\r\nREMOTEIP= 10.0.0.1 ;x\r\n[Application]\r\nCACode = 7C3A\t\r\n");
  IniFile ini(path_);
  EXPECT_EQ(ini.ReadString("Port", "RemoteIP", "none"), "10.0.0.1 ;x");
  EXPECT_EQ(ini.ReadString("application", "cacode", "none"), "7C3A");
  EXPECT_EQ(ini.ReadVerbatim("Port", "RemoteIP", "none"), " 10.0.0.1 ;x");
  ini.WriteString("PORT", "remoteip", "a=b\"c");
  EXPECT_EQ(IniFile(path_).ReadString("Port", "RemoteIP", ""), "a=b\"c");
}

TEST_F(IniFileTest, ALineBreakCannotWriteLinesOfItsOwn) {
  WriteRaw("[Application]\r\nDataDir=/tmp/\r\n");
  IniFile ini(path_);
  const std::string before = ReadRaw();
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
  EXPECT_EQ(ReadRaw(),
            "; made by hand\r\n[Application]\r\nDataDir=/home/\r\nOther=1\r\nExtra=5\r\n\r\n"
            "[Zzz]\r\nKeep=me\r\n\r\n[Port]\r\nEvents=20\r\n");
}

TEST_F(IniFileTest, NonNumbersReadAsTheDefault) {
  WriteRaw("[Port]\r\nTimeout=abc\r\nPort= 7 \r\n");
  IniFile ini(path_);
  EXPECT_EQ(ini.ReadInteger("Port", "Timeout", 10), 10);
  EXPECT_EQ(ini.ReadInteger("Port", "Port", 1), 7);
}

TEST_F(IniFileTest, AFailedWriteLeavesTheFileAndTheReadValuesAsTheyWere) {
  WriteRaw("[Port]\r\nPort=2\r\n");
  IniFile ini(path_);
  // A directory where the temporary file must go makes the write fail.
  std::filesystem::create_directory(path_ + ".tmp");
  EXPECT_THROW(ini.WriteInteger("Port", "Port", 9), std::runtime_error);
  EXPECT_EQ(ini.ReadInteger("Port", "Port", 0), 2);
  EXPECT_EQ(ReadRaw(), "[Port]\r\nPort=2\r\n");
}

}  // namespace
}  // namespace tarvek
