// How the local library finds its serial device, and how the server
// library waits for a transmitter that calls in.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "link_records.h"
#include "protocol_library.h"
#include "sim_process.h"

namespace tarvek::test {
namespace {

// Tests how the serial library maps a port number to a device and how the network server library
// waits for a transmitter to call in, with a simulator process on the far end each time.
// serial_record fills only LocalPort, and version_of reduces a version query to a single code. The
// mapping test points the simulator's pty link at ttyX5 in a temporary directory, then loads a
// fresh library for each case and checks whether that port opens. The call-in tests confirm that
// connected() stays 0 until the simulator dials in, then run sessions over the link it makes.
RConnectionParams serial_record(unsigned port) {
  RConnectionParams p;
  std::memset(&p, 0, sizeof p);
  p.LocalPort = port;
  return p;
}

int version_of(ProtocolLibrary& lib) {
  std::uint32_t id = 0;
  char* text = nullptr;
  const int code = lib.version(&id, &text);
  std::free(text);
  // A successful call that reports an id other than 45 becomes -1, so the wrong device cannot pass
  // as 0.
  return code == 0 && id != 45 ? -1 : code;
}

TEST(SerialMapping, PortNumberSelectsTheDevice) {
  const auto dir = std::filesystem::temp_directory_path() / ("tarvek-serial-map-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  SimConfig config;
  config.tcp = false;
  config.pty_link = (dir / "ttyX5").string();
  SimProcess sim(config);
  ::setenv("TARVEK_SERIAL_TIMEOUT_MS", "2000", 1);
  // Stale per-port variables are cleared so they cannot override the pattern.
  for (const char* name : {"TARVEK_SERIAL_DEVICE_5", "TARVEK_SERIAL_DEVICE_6", "TARVEK_SERIAL_DEVICE_9"}) {
    ::unsetenv(name);
  }
  struct Case {
    const char* pattern;  // null: unset
    const char* own_variable;
    unsigned port;
    bool opens;
  } cases[] = {
      {"ttyX{i}", nullptr, 6, true},   // {i} is the port number minus one
      {"ttyX{n}", nullptr, 5, true},   // {n} is the port number
      {"ttyX{n}", nullptr, 6, false},  // no such device
      {"ttyX{n}", "TARVEK_SERIAL_DEVICE_9", 9, true},  // the port's own variable wins
  };
  // Traced: "{i}" with port 6 gives ttyX5, "{n}" with port 5 gives ttyX5, "{n}" with port 6 gives
  // the absent ttyX6, and port 9 takes its own variable's path.
  for (const auto& k : cases) {
    ::setenv("TARVEK_SERIAL_DEVICE_PATTERN", (dir / k.pattern).string().c_str(), 1);
    if (k.own_variable != nullptr) ::setenv(k.own_variable, config.pty_link.c_str(), 1);
    ProtocolLibrary lib("tarvek-serial.so");
    const int opened = lib.open(serial_record(k.port));
    if (k.opens) {
      EXPECT_EQ(opened, 0) << k.pattern << " port " << k.port;
      EXPECT_NE(lib.connected(), 0);
      EXPECT_EQ(version_of(lib), 0);
    } else {
      EXPECT_EQ(opened, TARVEK_OPEN_FAILED) << k.pattern << " port " << k.port;
      EXPECT_EQ(lib.connected(), 0);
    }
    // Removed so the case's variable cannot leak into later cases.
    if (k.own_variable != nullptr) ::unsetenv(k.own_variable);
  }
  ::unsetenv("TARVEK_SERIAL_DEVICE_PATTERN");
  std::filesystem::remove_all(dir);
}

class CallIn : public ::testing::TestWithParam<bool> {};

TEST_P(CallIn, ConnectedOnlyOnceTheTransmitterCalls) {
  const bool tcp = GetParam();
  const int port = tcp ? free_tcp_port() : free_udp_port();
  ProtocolLibrary lib("tarvek-net-server.so");
  // TARVEK_OPEN_CALL_IN means listening, not connected.
  ASSERT_EQ(lib.open(call_in_record(port, tcp, 5)), TARVEK_OPEN_CALL_IN);
  // Nobody has called yet: polling answers at once, and answers no.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lib.connected(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // A session with no transmitter attached is expected to end with 15.
  EXPECT_EQ(lib.run("03", "04", "7C3A", 4, nullptr), 15);

  SimConfig config;
  config.tcp = false;
  // The simulator is started with three events, which is why the count read below is "0003".
  config.extra = {"--call-in", std::string(tcp ? "tcp" : "udp") + ":127.0.0.1:" + std::to_string(port), "--events",
                  "3"};
  SimProcess sim(config);
  ASSERT_TRUE(wait_connected(lib, std::chrono::seconds(8)));
  EXPECT_EQ(version_of(lib), 0);
  std::string count;
  EXPECT_EQ(lib.run("03", "04", "7C3A", 4, nullptr, &count), 0);
  EXPECT_EQ(count, "0003");
  // After an explicit close, connected() must answer 0. The destructor then closes a second time.
  lib.close();
  EXPECT_EQ(lib.connected(), 0);
}

// The transmitter already runs; the user's SMS (a command to the
// simulator) makes it call the waiting computer.
TEST(CallInOnCommand, TheSmsStartsTheCall) {
  const int port = free_tcp_port();
  ProtocolLibrary lib("tarvek-net-server.so");
  ASSERT_EQ(lib.open(call_in_record(port, true, 5)), TARVEK_OPEN_CALL_IN);
  SimConfig config;
  config.commands = true;
  SimProcess sim(config);
  // The simulator is running but has not been told to call, so the line must still be idle.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(lib.connected(), 0);
  ASSERT_TRUE(sim.send_command("call-in tcp:127.0.0.1:" + std::to_string(port)));
  ASSERT_TRUE(wait_connected(lib, std::chrono::seconds(8)));
  EXPECT_EQ(version_of(lib), 0);
  // An unknown command still produces an error line, which shows the command channel is alive
  // after the call.
  EXPECT_TRUE(sim.send_command("nonsense"));
  EXPECT_TRUE(sim.wait_for_lines("error unknown command", 1, std::chrono::seconds(30)));
}

// The parameter is true for TCP and false for UDP, named Tcp and Udp.
INSTANTIATE_TEST_SUITE_P(TcpAndUdp, CallIn, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Tcp" : "Udp"; });

}  // namespace
}  // namespace tarvek::test
