/*
 * Tests TransmissionSession::Open and its operations against a FakeHost that records what the
 * session shows. SessionTest opens fixture libraries and uses LastRecord to read back the
 * connection record each one received, checking which fields come from the opener and which from
 * the host's fields. It also covers the results Open gives before and during loading, and how the
 * log keeps rows. SimSessionTest opens the real network client library against a simulator process
 * to check progress rows, the busy depth and abort questions.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <dlfcn.h>

#include "comm/device_sequences.h"
#include "comm/library_discovery.h"
#include "comm/operation_table.h"
#include "comm/transmission_session.h"
#include "fake_host.h"
#include "fixture_libraries.h"
#include "sim_process.h"

namespace tarvek {
namespace {

using test::FakeHost;

// The record a stand-in library was opened with.
RConnectionParams LastRecord(const std::string& path) {
  // Starts zeroed, so a library that is not loaded, or that lacks the reporting export, yields an
  // all-zero record.
  RConnectionParams record{};
  // RTLD_NOLOAD returns a handle only for a library that is already loaded and never loads another
  // copy. The dlclose afterwards drops only the reference this call added.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return record;
  using Fn = void (*)(RConnectionParams*);
  if (auto fn = reinterpret_cast<Fn>(::dlsym(handle, "Fixture_LastRecord"))) fn(&record);
  ::dlclose(handle);
  return record;
}

class SessionTest : public ::testing::Test {
 protected:
  // Discovery must find both files, so each test starts from a two-entry library list.
  void SetUp() override {
    folder_ = dir_.path().toStdString();
    test::FillFolder(folder_, {{test::FixtureLibrary("fixture_local20_o1"), "local.so"},
                               {test::FixtureLibrary("fixture_net40_o5"), "net.so"}});
    libraries_ = FindProtocolLibraries(folder_, kDevice.LibraryMask, kLibraryFamily).Libraries;
    ASSERT_EQ(libraries_.size(), 2u);
  }

  // A record as an opener would fill it for a network connection.
  static RConnectionParams OpenerRecord() {
    // Every field gets a non-zero value, so a test can see which ones Open passes on, replaces or
    // clears.
    RConnectionParams record{};
    SetRecordAddress(record, "10.0.0.1");
    record.RemotePort = 5000;
    record.LocalPort = 6000;
    // Flags carry UDP, the editor flag and a timeout of 30 shifted into its own field.
    record.Flags = TARVEK_CONNFLAG_UDP | TARVEK_CONNFLAG_EDITOR | (30u << TARVEK_CONNFLAG_TIMEOUT_SHIFT);
    std::memset(record.Key, 0xAB, sizeof record.Key);
    return record;
  }

  QTemporaryDir dir_;
  std::string folder_;
  LibraryList libraries_;
  FakeHost host_;
};

TEST_F(SessionTest, LocalLibraryGetsOnlyThePortWhateverTheOpenerPassed) {
  // Only the host's port reaches a local library. The record it receives equals a zeroed record
  // with LocalPort 7, so the opener's address, ports, flags and key are all dropped.
  host_.fields.Port = 7;
  TransmissionSession session(host_, folder_);
  ASSERT_EQ(session.Open(0x20, OpenerRecord(), {}, libraries_), TransmissionSession::OpenResult::Connected);
  RConnectionParams expected{};
  expected.LocalPort = 7;
  const RConnectionParams got = LastRecord(folder_ + "/local.so");
  EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0);
  // After connecting, the host is given the library's caption and the version text read from the
  // device.
  EXPECT_EQ(host_.protocol, "Lokalna (Port A)");
  EXPECT_EQ(host_.version, "KT-512VM 1.0210");
  session.Close();
  EXPECT_FALSE(session.IsConnected());
}

TEST_F(SessionTest, NetworkLibraryGetsTheWindowsAddressTimeOutAndTransport) {
  struct Case {
    int timeout;
    bool tcp;
    std::uint32_t flags;  // what the library receives
  };
  // The address and timeout come from the host's fields, and the ports and key come from the
  // opener. The timeout lands in bits 8 and up: 0 becomes 10, and only its low eight bits are
  // kept, so 263 becomes 7. TCP is added beside UDP rather than replacing it.
  const Case cases[] = {
      {0, false, TARVEK_CONNFLAG_UDP | TARVEK_CONNFLAG_EDITOR | (10u << 8)},
      {25, true, TARVEK_CONNFLAG_TCP | TARVEK_CONNFLAG_UDP | TARVEK_CONNFLAG_EDITOR | (25u << 8)},
      {256 + 7, false, TARVEK_CONNFLAG_UDP | TARVEK_CONNFLAG_EDITOR | (7u << 8)},
  };
  for (const Case& c : cases) {
    host_.fields.RemoteIp = "192.168.7.9";
    host_.fields.Timeout = c.timeout;
    host_.fields.Tcp = c.tcp;
    TransmissionSession session(host_, folder_);
    ASSERT_EQ(session.Open(0x40, OpenerRecord(), {}, libraries_), TransmissionSession::OpenResult::Connected);
    const RConnectionParams got = LastRecord(folder_ + "/net.so");
    EXPECT_EQ(RecordAddress(got), "192.168.7.9");
    EXPECT_EQ(got.Flags, c.flags) << c.timeout;
    EXPECT_EQ(got.RemotePort, 5000u);
    EXPECT_EQ(got.LocalPort, 6000u);
    EXPECT_EQ(got.Key[15], 0xAB);
  }
}

// Both results come before anything is logged: first an empty library list, then a protocol (0x80)
// that no listed library provides.
TEST_F(SessionTest, OpeningWithoutLibrariesOrProtocolLogsNothing) {
  TransmissionSession session(host_, folder_);
  EXPECT_EQ(session.Open(0x20, OpenerRecord(), {}, {}), TransmissionSession::OpenResult::NoLibraries);
  EXPECT_EQ(session.Open(0x80, OpenerRecord(), {}, libraries_), TransmissionSession::OpenResult::NoProtocol);
  EXPECT_TRUE(session.Log().empty());
  EXPECT_FALSE(session.IsConnected());
}

TEST_F(SessionTest, LibraryThatDoesNotLoadEndsTheLogWithItsRow) {
  // The file is removed after discovery, so the list still names a protocol whose library can no
  // longer be loaded.
  std::filesystem::remove(folder_ + "/local.so");
  TransmissionSession session(host_, folder_);
  EXPECT_EQ(session.Open(0x20, OpenerRecord(), [] { return std::string("7C3A"); }, libraries_),
            TransmissionSession::OpenResult::Failed);
  ASSERT_FALSE(session.Log().empty());
  EXPECT_EQ(session.Log().back(), "Nie powiodło się załadowanie protokołu.");
  // The access code returned by the callback appears in the log only as asterisks.
  EXPECT_EQ(session.Log()[3], "Kod dostępu: ****");
}

TEST_F(SessionTest, LongRowsAreCutAndNothingRunsWithoutALibrary) {
  TransmissionSession session(host_, folder_);
  // Of these three rows only krótki and the 101-character row remain, and the latter is cut to 100
  // characters.
  session.AddLogLine(std::string(130, 'x'), true);
  session.AddLogLine("krótki", false);
  session.AddLogLine(std::string(101, 'y'), true);
  EXPECT_EQ(session.Log(), (std::vector<std::string>{"krótki", std::string(100, 'y')}));
  // Without a loaded library an operation fails at once and adds no row. CheckDevice, by contrast,
  // does log its no-connection row.
  EXPECT_FALSE(session.RunOperation(kOpGetTime, "7C3A", {}, -1, nullptr));
  EXPECT_EQ(session.Log().size(), 2u);
  EXPECT_FALSE(CheckDevice(session, false));
  EXPECT_EQ(session.Log().back(), "Brak połączenia");
}

// The real network library against the simulator, without a window.
class SimSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = dir_.path().toStdString();
    // The real network client, copied under the name net.so, must be the only library found.
    test::FillFolder(folder_, {{std::string(TARVEK_PROTOCOLS_DIR) + "/tarvek-net-client.so", "net.so"}});
    libraries_ = FindProtocolLibraries(folder_, kDevice.LibraryMask, kLibraryFamily).Libraries;
    ASSERT_EQ(libraries_.size(), 1u);
  }

  // Connects by TCP to the simulator on the loopback address with a timeout of 3. The code
  // callback reads code_ only when it is called, so a test can change the code later.
  TransmissionSession::OpenResult Open(TransmissionSession& session, test::SimProcess& sim) {
    RConnectionParams record{};
    record.RemotePort = static_cast<std::uint32_t>(sim.tcp_port());
    record.Flags = TARVEK_CONNFLAG_TCP;
    host_.fields.RemoteIp = "127.0.0.1";
    host_.fields.Timeout = 3;
    return session.Open(0x40, record, [this] { return code_; }, libraries_);
  }

  QTemporaryDir dir_;
  std::string folder_;
  LibraryList libraries_;
  FakeHost host_;
  std::string code_ = "7C3A";
};

TEST_F(SimSessionTest, RowsCarryTheRequestTagWhileWaitingAndAfterwards) {
  test::SimProcess sim;
  TransmissionSession session(host_, folder_);
  ASSERT_EQ(Open(session, sim), TransmissionSession::OpenResult::Connected);
  // The rows shown while connecting are dropped, so only the operations' rows are compared.
  host_.shown.clear();

  // 0x2C is 44, and 44 zero bytes follow as 88 hex digits, matching the transmission profile's
  // chunk size of 44. The first four characters become the (002C) tag in the rows.
  std::string chunk = "002C";
  for (int i = 0; i < 44; ++i) chunk += "00";
  EXPECT_TRUE(session.RunOperation(kOpSet, code_, chunk, -1, nullptr));
  // A request shorter than four characters gives no tag.
  EXPECT_FALSE(session.RunOperation(kOpGet, code_, "00", -1, nullptr));
  const std::vector<std::pair<std::string, bool>> expected = {
      {"Zapis konfiguracji (002C)...", true},
      {"Zapis konfiguracji (002C) - OK.", false},
      {"Odczyt konfiguracji...", true},
      {"Odczyt konfiguracji - Błąd: Niewłaściwa struktura pakietu", false},
  };
  // Each operation shows a waiting row marked true, then its result marked false, both with the
  // same tag.
  EXPECT_EQ(host_.shown, expected);
  // The busy state is entered one level deep for each operation and is released even after the
  // failure.
  EXPECT_EQ(host_.maxBusyDepth, 1);
  EXPECT_EQ(host_.busyDepth, 0);
  EXPECT_TRUE(session.ErrorFlag());
}

TEST_F(SimSessionTest, AbortAnsweredNoLetsTheSessionRunAndYesStopsIt) {
  test::SimProcess sim;
  TransmissionSession session(host_, folder_);
  ASSERT_EQ(Open(session, sim), TransmissionSession::OpenResult::Connected);
  std::string answer;
  // With an abort pending, the next operation asks the host first. Answering no runs the
  // operation, returns the 12-character time text and clears the request.
  session.RequestAbort();
  host_.abortAnswers = {false};
  EXPECT_TRUE(session.RunOperation(kOpGetTime, code_, {}, -1, &answer));
  EXPECT_EQ(answer.size(), 12u);
  EXPECT_FALSE(session.AbortRequested());

  session.RequestAbort();
  // Answering yes fails the operation without adding a row, leaves the user-abort row last and
  // sets the error flag. Two questions in total mean one was asked per request.
  host_.abortAnswers = {true};
  const std::size_t rows = session.Log().size();
  EXPECT_FALSE(session.RunOperation(kOpGetTime, code_, {}, -1, &answer));
  EXPECT_EQ(session.Log().size(), rows);
  EXPECT_EQ(session.Log().back(), "Transmisja przerwana przez użytkownika");
  EXPECT_TRUE(session.ErrorFlag());
  EXPECT_EQ(host_.abortQuestions, 2);
}

}  // namespace
}  // namespace tarvek
