// The gate in front of every suite that talks to kt512-sim: one connection,
// a write and its read-back over each transport, with a short time-out.
// When the line between the libraries and the simulator is broken (framing,
// checks, connecting), this fails within seconds and CTest leaves the
// dependent suites "Not Run" instead of letting each of their sessions wait
// out its time-out.
#include <gtest/gtest.h>

#include <string>

#include "connection_fixture.h"

namespace tarvek::test {
namespace {

constexpr unsigned kShortTimeoutSeconds = 1;
constexpr const char* kWrite = "00400102030405060708";  // 8 bytes at 0040
constexpr const char* kRead = "004008";

TEST(LinkCheck, EveryTransportCarriesAWriteAndItsReadBack) {
  const char* const consequence = "; the suites that talk to the simulator are not run until this passes";
  for (const Transport transport :
       {Transport::Serial, Transport::TcpClient, Transport::UdpClient, Transport::TcpCallIn, Transport::UdpCallIn}) {
    SCOPED_TRACE(transport_name(transport));
    Connection c(transport, {}, kShortTimeoutSeconds);
    ASSERT_TRUE(c.connected()) << "no connection (open returned " << c.open_result() << ")" << consequence;
    ASSERT_EQ(c.lib().run("00", "02", "7C3A", 0, kWrite), 0) << "the write failed" << consequence;
    std::string answer;
    ASSERT_EQ(c.lib().run("01", "02", "7C3A", 20, kRead, &answer), 0) << "the read failed" << consequence;
    ASSERT_EQ(answer, kWrite) << "the read-back differs" << consequence;
  }
}

}  // namespace
}  // namespace tarvek::test
