// The gate in front of every suite that talks to kt512-sim: one connection,
// a write and its read-back over each transport, with a short time-out.
// When the line between the libraries and the simulator is broken (framing,
// checks, connecting), this fails within seconds and CTest leaves the
// dependent suites "Not Run" instead of letting each of their sessions wait
// out its time-out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "connection_fixture.h"
#include "transfer_layout.h"

namespace tarvek::test {
namespace {

constexpr unsigned kShortTimeoutSeconds = 1;

// A whole chunk at 0040, as programming sends it: the longest frames the
// link carries.
std::string chunk_write() {
  std::uint8_t bytes[kChunk];
  for (std::size_t i = 0; i < kChunk; ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
  return hex4(0x0040) + hex(bytes, kChunk);
}

TEST(LinkCheck, EveryTransportCarriesAWriteAndItsReadBack) {
  const char* const consequence = "; the suites that talk to the simulator are not run until this passes";
  const std::string written = chunk_write();
  for (const Transport transport :
       {Transport::Serial, Transport::TcpClient, Transport::UdpClient, Transport::TcpCallIn, Transport::UdpCallIn}) {
    SCOPED_TRACE(transport_name(transport));
    Connection c(transport, {}, kShortTimeoutSeconds);
    ASSERT_TRUE(c.connected()) << "no connection (open returned " << c.open_result() << ")" << consequence;
    std::uint32_t id = 0;
    char* version = nullptr;
    ASSERT_EQ(c.lib().version(&id, &version), 0) << "the version read failed" << consequence;
    std::free(version);
    ASSERT_EQ(c.lib().run("00", "02", "7C3A", 0, written.c_str()), 0) << "the write failed" << consequence;
    std::string answer;
    ASSERT_EQ(c.lib().run("01", "02", "7C3A", static_cast<int>(written.size()), "00402C", &answer), 0)
        << "the read failed" << consequence;
    ASSERT_EQ(answer, written) << "the read-back differs" << consequence;
  }
}

}  // namespace
}  // namespace tarvek::test
