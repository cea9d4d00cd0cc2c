// Every fault switch of kt512-sim, over the transports where it means
// something: the library reports the right result code at the faulty
// session and the next sessions (after reopening, for a lost link) work.
#include <gtest/gtest.h>

#include "connection_fixture.h"

namespace tarvek::test {
namespace {

struct FaultCase {
  const char* name;
  Transport transport;
  std::vector<std::string> sim_flags;
  int expected;  // result of session 3 (session 1 is the version read)
  bool reopen;   // recovery needs a new connection
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class FaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultTest, FaultyThirdSessionThenCleanRecovery) {
  const FaultCase& k = GetParam();
  // A short time-out keeps the slow cases short; answers on loopback take
  // milliseconds, so 3 s leaves a wide margin on a loaded machine.
  Connection c(k.transport, k.sim_flags, 3);
  ASSERT_TRUE(c.connected());
  std::uint32_t id = 0;
  char* version = nullptr;
  ASSERT_EQ(c.lib().version(&id, &version), 0);  // session 1
  std::free(version);
  ASSERT_EQ(c.lib().run("01", "02", "7C3A", 12, "000004"), 0);        // session 2
  EXPECT_EQ(c.lib().run("01", "02", "7C3A", 12, "000004"), k.expected);  // session 3
  if (k.expected == 15) {
    EXPECT_EQ(c.lib().connected(), 0);
  }
  if (k.reopen) {
    ASSERT_TRUE(c.reopen());
  }
  std::string answer;
  EXPECT_EQ(c.lib().run("01", "02", "7C3A", 12, "161C04", &answer), 0);
  EXPECT_EQ(answer, "161C37433341");
  EXPECT_EQ(c.lib().version(&id, &version), 0);
  std::free(version);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, FaultTest,
    ::testing::Values(
        FaultCase{"DropTcp", Transport::TcpClient, {"--drop-after", "2"}, 15, true},
        FaultCase{"DropSerial", Transport::Serial, {"--drop-after", "2"}, 15, true},
        // UDP has no link to lose: the transmitter just stops answering.
        FaultCase{"DropUdp", Transport::UdpClient, {"--drop-after", "2"}, 2, true},
        // One damaged answer is survived: the library asks again and the
        // transmitter repeats its answer.
        FaultCase{"CorruptTcp", Transport::TcpClient, {"--corrupt-every", "3"}, 0, false},
        FaultCase{"CorruptUdp", Transport::UdpClient, {"--corrupt-every", "3"}, 0, false},
        FaultCase{"CorruptSerial", Transport::Serial, {"--corrupt-every", "3"}, 0, false},
        FaultCase{"CorruptTcpCallIn", Transport::TcpCallIn, {"--corrupt-every", "3"}, 0, false},
        FaultCase{"BadLengthOnceTcp", Transport::TcpClient, {"--fault", "any#3:damage=length"}, 0, false},
        FaultCase{"BadLengthOnceSerial", Transport::Serial, {"--fault", "any#3:damage=length"}, 0, false},
        FaultCase{"BadLengthOnceUdp", Transport::UdpClient, {"--fault", "any#3:damage=length"}, 0, false},
        // Every answer of the session damaged: a damaged answer, not a
        // missing one, and it costs that session only.
        FaultCase{"BadLengthAlwaysTcp", Transport::TcpClient, {"--fault", "any#3:damage=length:always"}, 10, false},
        FaultCase{"BadLengthAlwaysSerial", Transport::Serial, {"--fault", "any#3:damage=length:always"}, 10, false},
        // A datagram ends its frame: one it leaves unfinished is a damaged
        // frame, as a stalled one is on a stream, not a missing answer.
        FaultCase{"BadLengthAlwaysUdp", Transport::UdpClient, {"--fault", "any#3:damage=length:always"}, 10, false},
        FaultCase{"BadLengthAlwaysTcpCallIn", Transport::TcpCallIn, {"--fault", "any#3:damage=length:always"}, 10,
                  false},
        FaultCase{"BadLengthAlwaysUdpCallIn", Transport::UdpCallIn, {"--fault", "any#3:damage=length:always"}, 10,
                  false},
        FaultCase{"BadCheckAlwaysUdp", Transport::UdpClient, {"--fault", "any#3:damage=check:always"}, 10, false},
        FaultCase{"BadMagicAlwaysSerial", Transport::Serial, {"--fault", "any#3:damage=magic:always"}, 13, false},
        // Garbage before an answer that comes late but in time.
        FaultCase{"StrayThenSlowTcp", Transport::TcpClient, {"--fault", "any#3:stray=1,delay=1500"}, 0, false},
        FaultCase{"StrayThenSlowUdp", Transport::UdpClient, {"--fault", "any#3:stray=1,delay=1500"}, 0, false},
        FaultCase{"StrayThenSlowSerial", Transport::Serial, {"--fault", "any#3:stray=3,delay=1500"}, 0, false},
        // A lost datagram either way is recovered by a resend.
        FaultCase{"LostRequestUdp", Transport::UdpClient, {"--fault", "any#3:drop"}, 0, false},
        FaultCase{"LostAnswerUdp", Transport::UdpClient, {"--fault", "any#3:drop-answer"}, 0, false},
        FaultCase{"LostRequestSerial", Transport::Serial, {"--fault", "any#3:drop"}, 0, false},
        FaultCase{"NeverAnsweredUdp", Transport::UdpClient, {"--fault", "any#3:drop:always"}, 2, false},
        FaultCase{"HangUpTcp", Transport::TcpClient, {"--fault", "any#3:close"}, 15, true},
        FaultCase{"DelayTcp", Transport::TcpClient, {"--delay-ms", "4000", "--delay-session", "3"}, 2, false},
        FaultCase{"DelayUdp", Transport::UdpClient, {"--delay-ms", "4000", "--delay-session", "3"}, 2, false},
        FaultCase{"DelaySerial", Transport::Serial, {"--delay-ms", "4000", "--delay-session", "3"}, 2, false},
        FaultCase{"FailNotReady", Transport::TcpClient, {"--fail-session", "3", "--fail-code", "5"}, 5, false},
        FaultCase{"FailAccess", Transport::UdpClient, {"--fail-session", "3", "--fail-code", "7"}, 7, false},
        FaultCase{"FailNotDone", Transport::Serial, {"--fail-session", "3", "--fail-code", "4"}, 4, false},
        FaultCase{"FailUdpCallIn", Transport::UdpCallIn, {"--fail-session", "3", "--fail-code", "12"}, 12, false},
        FaultCase{"SlowSerialLine", Transport::Serial, {"--baud", "9600"}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A delayed answer that arrives after its session gave up must not be
// taken for the answer to the next request.
TEST(LateAnswer, IsNotMistakenForTheNextOne) {
  Connection c(Transport::TcpClient, {"--delay-ms", "4000", "--delay-session", "2"}, 3);
  ASSERT_TRUE(c.connected());
  ASSERT_EQ(c.lib().run("01", "02", "7C3A", 12, "000004"), 0);       // session 1
  EXPECT_EQ(c.lib().run("01", "02", "7C3A", 12, "000004"), 2);       // session 2, answered late
  std::string answer;
  EXPECT_EQ(c.lib().run("01", "02", "7C3A", 12, "161C04", &answer), 0);  // session 3
  EXPECT_EQ(answer, "161C37433341");
}

}  // namespace
}  // namespace tarvek::test
