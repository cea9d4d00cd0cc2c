// Reading events without a window, as the command line will: the real
// network library against kt512-sim, with a host that only records. The
// cases here are the ones that end before any event is read.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "comm/event_reading.h"
#include "comm/library_discovery.h"
#include "comm/operation_table.h"
#include "fake_host.h"
#include "fixture_libraries.h"
#include "sim_process.h"

namespace tarvek {
namespace {

// Each test copies the real network library into a temporary folder as net.so and expects it to be
// the only library found. The shared transmission profile is saved here and put back in TearDown,
// because the tests overwrite its event describer and operation map.
class EventReadingSession : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FillFolder(dir_.path().toStdString(),
                     {{std::string(TARVEK_PROTOCOLS_DIR) + "/tarvek-net-client.so", "net.so"}});
    libraries_ = FindProtocolLibraries(dir_.path().toStdString(), kDevice.LibraryMask, kLibraryFamily).Libraries;
    ASSERT_EQ(libraries_.size(), 1u);
    // The copy must be taken before any test edits the profile; TearDown restores it so later
    // tests start from an unchanged profile.
    saved_ = TransmissionProfile();
    InstallModelEventDescriber();
  }
  void TearDown() override { TransmissionProfile() = saved_; }

  // The record carries only the simulator's TCP port and the TCP flag, while the fake host's
  // fields give the address and a timeout of 3. The session must report Connected before any
  // reading is tried.
  void Open(TransmissionSession& session, const test::SimProcess& sim) {
    RConnectionParams record{};
    record.RemotePort = static_cast<std::uint32_t>(sim.tcp_port());
    record.Flags = TARVEK_CONNFLAG_TCP;
    host_.fields.RemoteIp = "127.0.0.1";
    host_.fields.Timeout = 3;
    ASSERT_EQ(session.Open(0x40, record, [] { return std::string("7C3A"); }, libraries_),
              TransmissionSession::OpenResult::Connected);
  }

  // Session lines of the simulator for one operation, waiting (briefly)
  // for at least `waitFor`: it prints them from its own process.
  static std::size_t Sessions(const test::SimProcess& sim, const std::string& op, std::size_t waitFor = 0) {
    // The count is redone on every pass, every 10 ms for up to 5 s. With waitFor 0 the loop breaks
    // after the first count, so checks for zero sessions do not wait.
    std::size_t count = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
      count = 0;
      for (const std::string& line : sim.lines_starting("session ")) {
        // The spaces around the name keep one operation's name from matching inside a longer one.
        if (line.find(" " + op + " ") != std::string::npos) ++count;
      }
      if (count >= waitFor) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < deadline);
    return count;
  }

  QTemporaryDir dir_;
  LibraryList libraries_;
  test::FakeHost host_;
  TTransmissionProfile saved_;
};

TEST_F(EventReadingSession, MissingDescriberOrOperationReadsNothing) {
  test::SimProcess sim(test::SimConfig{.extra = {"--events", "5"}});
  TransmissionSession session(host_, dir_.path().toStdString());
  Open(session, sim);
  std::vector<EventRow> rows{{"kept", -1}};

  // Each missing piece is checked in turn: no describer gives NoDescriber, and a missing event or
  // read-memory operation gives NotOffered. Each slot is restored before the next is tried. A
  // missing count operation gives NotConnected, and nothing reaches the simulator or changes the
  // rows.
  TransmissionProfile().EventDescriber = {};
  EXPECT_EQ(ReadEvents(session, 10, rows), EventReadResult::NoDescriber);
  InstallModelEventDescriber();
  for (const int slot : {kSlotEvent, kSlotReadMemory}) {
    const auto row = TransmissionProfile().OpMap[slot];
    TransmissionProfile().OpMap[slot] = -1;
    EXPECT_EQ(ReadEvents(session, 10, rows), EventReadResult::NotOffered) << slot;
    TransmissionProfile().OpMap[slot] = row;
  }
  TransmissionProfile().OpMap[kSlotEventCount] = -1;
  EXPECT_EQ(ReadEvents(session, 10, rows), EventReadResult::NotConnected);
  EXPECT_EQ(Sessions(sim, "GetEvCnt"), 0u);
  EXPECT_EQ(Sessions(sim, "GetEvent"), 0u);
  EXPECT_EQ(rows, (std::vector<EventRow>{{"kept", -1}}));
}

TEST_F(EventReadingSession, FailedCountEndsTheReadingWithItsLogRow) {
  // The count operation is made to fail, so the reading stops there and leaves its error as the
  // last log row.
  test::SimProcess sim(test::SimConfig{.extra = {"--events", "5", "--fault", "GetEvCnt:fail=5"}});
  TransmissionSession session(host_, dir_.path().toStdString());
  Open(session, sim);
  std::vector<EventRow> rows;
  EXPECT_EQ(ReadEvents(session, 10, rows), EventReadResult::NotConnected);
  EXPECT_EQ(session.Log().back(), "Odczyt liczby zdarzeń - Błąd: Brak gotowości centralki");
  EXPECT_EQ(Sessions(sim, "GetEvCnt", 1), 1u);
  EXPECT_EQ(Sessions(sim, "GetEvent"), 0u);
  EXPECT_TRUE(rows.empty());
}

TEST_F(EventReadingSession, ReadsWithoutAWindowAndHandsBackTheRows) {
  test::SimProcess sim(test::SimConfig{.extra = {"--events", "7"}});
  TransmissionSession session(host_, dir_.path().toStdString());
  Open(session, sim);
  std::vector<EventRow> rows;
  // The simulator holds 7 events but only 5 are asked for, so 5 rows and 5 GetEvent sessions are
  // expected.
  EXPECT_EQ(ReadEvents(session, 5, rows), EventReadResult::Read);
  EXPECT_EQ(rows.size(), 5u);
  EXPECT_EQ(Sessions(sim, "GetEvent", 5), 5u);
  for (const EventRow& row : rows) EXPECT_EQ(row.Event.find('\t'), std::string::npos) << row.Event;
}

}  // namespace
}  // namespace tarvek
