// Faults of real lines that the libraries and the simulated transmitter
// must survive or report rightly: damaged lengths in requests, connects
// that are never answered, strangers calling the listener, a transmitter
// whose memory cannot be saved, the client's own port, and the
// simulator's controls changed while a connection runs.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "connection_fixture.h"
#include "link_records.h"
#include "raw_peer.h"
#include "wire/codes.h"

namespace tarvek::test {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;
namespace op = wire::op;

// A request whose length field was damaged on the way, claiming more bytes
// than follow, costs that request only: the requests behind it are answered
// once the line has been quiet a moment.
class DamagedRequestLength : public ::testing::TestWithParam<bool> {};

TEST_P(DamagedRequestLength, CostsOneRequest) {
  const bool serial = GetParam();
  SimConfig config;
  config.tcp = !serial;
  config.pty = serial;
  SimProcess sim(config);
  RawPeer peer = serial ? RawPeer::terminal(sim.pty_path()) : RawPeer::tcp(sim.tcp_port());
  ASSERT_TRUE(peer.ok());
  auto damaged = RawPeer::frame(1, op::kGet, {0x00, 0x00, 0x04});
  damaged[3] = 60;  // within the limit, far beyond what follows
  ASSERT_TRUE(peer.write(damaged));
  for (std::uint8_t seq = 2; seq <= 4; ++seq) ASSERT_TRUE(peer.write(RawPeer::frame(seq, op::kGetEvCnt, {})));
  for (std::uint8_t seq = 2; seq <= 4; ++seq) {
    const auto answer = peer.read_frame(5s);
    ASSERT_TRUE(answer) << "no answer to request " << int{seq};
    EXPECT_EQ(answer->seq, seq);
    EXPECT_EQ(answer->status, 0);
  }
  // And the line goes on as usual.
  ASSERT_TRUE(peer.write(RawPeer::frame(5, op::kGetEvCnt, {})));
  const auto last = peer.read_frame(5s);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->seq, 5);
}

INSTANTIATE_TEST_SUITE_P(TcpAndSerial, DamagedRequestLength, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Serial" : "Tcp"; });

// A listening socket whose queue is full: further connects get no answer.
struct DeafListener {
  DeafListener() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd, 0);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    for (int i = 0; i < 3; ++i) {
      const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      ::connect(c, reinterpret_cast<sockaddr*>(&address), sizeof address);
      fillers.push_back(c);
    }
    std::this_thread::sleep_for(200ms);
  }
  ~DeafListener() {
    for (int c : fillers) ::close(c);
    ::close(fd);
  }
  int fd = -1;
  int port = 0;
  std::vector<int> fillers;
};

// The program polls PL_Connected every 100 ms and lets the user give up
// with Esc meanwhile: no call may block for the connect.
TEST(TcpConnect, NeverAnsweredEndsWithTheLinkDownWithoutBlocking) {
  DeafListener deaf;
  ProtocolLibrary lib("tarvek-net-client.so");
  auto started = SteadyClock::now();
  ASSERT_EQ(lib.open(client_record(deaf.port, true, 2)), 0);
  EXPECT_LT(SteadyClock::now() - started, 1s);  // not the 2 s time-out
  const auto until = SteadyClock::now() + 3s;
  while (SteadyClock::now() < until) {
    started = SteadyClock::now();
    ASSERT_EQ(lib.connected(), 0);
    EXPECT_LT(SteadyClock::now() - started, 1s);
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(lib.run("03", "04", "7C3A", 4, nullptr), 15);
}

// Nobody listens yet when the connect starts; the transmitter's port opens
// within the time-out, and the connection is made.
TEST(TcpConnect, RefusedAtFirstThenAccepted) {
  const int port = free_tcp_port();
  ProtocolLibrary lib("tarvek-net-client.so");
  ASSERT_EQ(lib.open(client_record(port, true, 4)), 0);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(lib.connected(), 0);
  SimConfig config;
  config.extra = {"--tcp", std::to_string(port)};
  config.tcp = false;
  SimProcess sim(config);
  const auto until = SteadyClock::now() + 8s;
  while (lib.connected() == 0 && SteadyClock::now() < until) std::this_thread::sleep_for(100ms);
  ASSERT_NE(lib.connected(), 0);
  EXPECT_EQ(lib.run("03", "04", "7C3A", 4, nullptr), 0);
}

// The client connects from the port the user gave, when one was given.
class ClientLocalPort : public ::testing::TestWithParam<bool> {};

TEST_P(ClientLocalPort, IsTheSourcePort) {
  const bool tcp = GetParam();
  SimConfig config;
  config.tcp = tcp;
  config.udp = !tcp;
  SimProcess sim(config);
  const int local = tcp ? free_tcp_port() : free_udp_port();
  ProtocolLibrary lib("tarvek-net-client.so");
  ASSERT_EQ(lib.open(client_record(tcp ? sim.tcp_port() : sim.udp_port(), tcp, 3, static_cast<std::uint32_t>(local))), 0);
  const auto until = SteadyClock::now() + 5s;
  while (lib.connected() == 0 && SteadyClock::now() < until) std::this_thread::sleep_for(50ms);
  ASSERT_EQ(lib.run("03", "04", "7C3A", 4, nullptr), 0);
  // The port is taken by the library's socket now.
  const int probe = ::socket(AF_INET, tcp ? SOCK_STREAM : SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(static_cast<std::uint16_t>(local));
  EXPECT_NE(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(errno, EADDRINUSE);
  ::close(probe);
}

INSTANTIATE_TEST_SUITE_P(TcpAndUdp, ClientLocalPort, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Tcp" : "Udp"; });

// Encryption is not offered yet: asking for it is refused, never ignored.
TEST(Encryption, IsRefusedWithAClearReason) {
  for (const char* file : {"tarvek-net-client.so", "tarvek-net-server.so"}) {
    for (const std::uint32_t kind : {std::uint32_t{TARVEK_CONNFLAG_TCP}, std::uint32_t{TARVEK_CONNFLAG_UDP}}) {
      ProtocolLibrary lib(file);
      RConnectionParams p = client_record(5000, true, 1, 5000);
      p.Flags = kind | TARVEK_CONNFLAG_ENCRYPT | (1u << TARVEK_CONNFLAG_TIMEOUT_SHIFT);
      EXPECT_EQ(lib.open(p), TARVEK_OPEN_FAILED) << file;
      EXPECT_EQ(lib.connected(), 0);
      EXPECT_EQ(lib.run("03", "04", "7C3A", 4, nullptr), 17) << file;
      EXPECT_EQ(lib.describe(17), "Szyfrowanie transmisji nie jest obs\xB3ugiwane");
    }
  }
}

// The listener is open to anyone: it takes only the caller that greets it
// as this model, and never sends the access code to a caller that does not
// already know it. Strangers: one that chatters, another model's hello, and
// (over TCP) one that connects and says nothing.
class CallInStrangers : public ::testing::TestWithParam<bool> {};  // true: TCP, false: UDP

TEST_P(CallInStrangers, AreIgnoredUntilTheTransmitterCalls) {
  const bool tcp = GetParam();
  const int port = tcp ? free_tcp_port() : free_udp_port();
  ProtocolLibrary lib("tarvek-net-server.so");
  ASSERT_EQ(lib.open(call_in_record(port, tcp, 3)), TARVEK_OPEN_CALL_IN);

  const std::vector<std::vector<std::uint8_t>> greetings = {
      {'h', 'e', 'l', 'l', 'o', '?', '\r', '\n'},
      RawPeer::frame(0, op::kHello, {0, 0, 0, 44}),
      {},
  };
  std::vector<RawPeer> strangers;
  for (const auto& greeting : greetings) {
    strangers.push_back(tcp ? RawPeer::tcp(port) : RawPeer::udp(port));
    if (!greeting.empty()) {
      ASSERT_TRUE(strangers.back().write(greeting));
    }
  }
  EXPECT_FALSE(wait_connected(lib, 800ms));

  SimConfig config;
  config.tcp = false;
  config.extra = {"--call-in", std::string(tcp ? "tcp" : "udp") + ":127.0.0.1:" + std::to_string(port)};
  SimProcess sim(config);
  ASSERT_TRUE(wait_connected(lib, 10s));
  std::uint32_t id = 0;
  char* version = nullptr;
  ASSERT_EQ(lib.version(&id, &version), 0);
  std::free(version);
  EXPECT_EQ(id, 45u);
  ASSERT_EQ(lib.run("03", "04", "7C3A", 4, nullptr), 0);
  // Another code than the transmitter's is refused before it leaves. The
  // simulator prints its lines from its own process: count only once the
  // version read and the first session have both been printed.
  ASSERT_TRUE(sim.wait_for_lines("session", 2, 5s));
  const auto sessions_before = sim.lines_starting("session").size();
  EXPECT_EQ(lib.run("03", "04", "AAAA", 4, nullptr), 14);
  EXPECT_EQ(lib.run("03", "04", "7C3A", 4, nullptr), 0);
  ASSERT_TRUE(sim.wait_for_lines("session", sessions_before + 1, 5s));
  EXPECT_EQ(sim.lines_starting("session").size(), sessions_before + 1);
  // After the code change the new code is the one that goes.
  ASSERT_EQ(lib.run("00", "02", "7C3A", 0, "161C41424344"), 0);
  EXPECT_EQ(lib.run("03", "04", "ABCD", 4, nullptr), 0);
}

INSTANTIATE_TEST_SUITE_P(TcpAndUdp, CallInStrangers, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Tcp" : "Udp"); });

// A stranger that greets as this model is on trial: when it fails the
// version read or the access code it is hung up on, the listener goes on,
// and the transmitter calling after it is taken. The notes (Windows-1250)
// name each caller.
class CallInTrial : public ::testing::TestWithParam<bool> {};  // true: TCP, false: UDP

TEST_P(CallInTrial, AStrangerThatFailsIsHungUpOnAndTheTransmitterIsTaken) {
  const bool tcp = GetParam();
  const int port = tcp ? free_tcp_port() : free_udp_port();
  ProtocolLibrary lib("tarvek-net-server.so");
  const auto notes = [&] { return lib.caller_notes(); };
  ASSERT_EQ(lib.open(call_in_record(port, tcp, 1)), TARVEK_OPEN_CALL_IN);
  // Silent after its hello: the version read fails.
  RawPeer silent = tcp ? RawPeer::tcp(port) : RawPeer::udp(port);
  ASSERT_TRUE(silent.write(RawPeer::frame(0, op::kHello, {0, 0, 0, 45}, "ZZZZ")));
  ASSERT_TRUE(wait_connected(lib, 3s));
  std::uint32_t id = 0;
  char* version = nullptr;
  EXPECT_NE(lib.version(&id, &version), 0);
  std::free(version);
  EXPECT_EQ(lib.connected(), 0);
  EXPECT_NE(notes().find(": roz\xB3\xB9" "czono: odczyt wersji: "), std::string::npos);
  // Answers the version, but claims another code: refused before the code
  // leaves, and hung up on.
  RawPeer liar = tcp ? RawPeer::tcp(port) : RawPeer::udp(port);
  ASSERT_TRUE(liar.write(RawPeer::frame(0, op::kHello, {0, 0, 0, 45}, "ZZZZ")));
  ASSERT_TRUE(wait_connected(lib, 3s));
  std::thread answer([&] {
    if (const auto request = liar.read_frame(3s)) {
      liar.write(RawPeer::frame(request->seq, op::kVerAnswer, {0, 0, 0, 45, '9'}, "ZZZZ"));
    }
  });
  EXPECT_EQ(lib.version(&id, &version), 0);
  std::free(version);
  answer.join();
  EXPECT_EQ(lib.run("0A", "0B", "7C3A", -1, nullptr), 14);
  EXPECT_EQ(lib.connected(), 0);
  EXPECT_NE(notes().find(": roz\xB3\xB9" "czono: sesja z kodem dost\xEApu: "), std::string::npos);

  SimConfig config;
  config.tcp = false;
  config.extra = {"--call-in", std::string(tcp ? "tcp" : "udp") + ":127.0.0.1:" + std::to_string(port)};
  SimProcess sim(config);
  ASSERT_TRUE(wait_connected(lib, 10s));
  ASSERT_EQ(lib.version(&id, &version), 0);
  std::free(version);
  EXPECT_EQ(lib.run("0A", "0B", "7C3A", -1, nullptr), 0);
  EXPECT_NE(notes().find("127.0.0.1:"), std::string::npos);
  // Proved: a wrong code from now on is refused, and the link stays.
  EXPECT_EQ(lib.run("0A", "0B", "AAAA", -1, nullptr), 14);
  EXPECT_NE(lib.connected(), 0);
}

INSTANTIATE_TEST_SUITE_P(TcpAndUdp, CallInTrial, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Tcp" : "Udp"); });

// A transmitter that calls in as another model is not taken either.
TEST(CallInListener, IgnoresAnotherModelCallingIn) {
  const int port = free_tcp_port();
  ProtocolLibrary lib("tarvek-net-server.so");
  ASSERT_EQ(lib.open(call_in_record(port, true, 3)), TARVEK_OPEN_CALL_IN);
  SimConfig config;
  config.tcp = false;
  config.extra = {"--device-id", "44", "--call-in", "tcp:127.0.0.1:" + std::to_string(port)};
  SimProcess sim(config);
  ASSERT_TRUE(sim.wait_for_lines("call-in connected", 1, 10s));
  EXPECT_FALSE(wait_connected(lib, 1s));
}

// A Set whose memory cannot be saved is a write error, and nothing changes.
TEST(SimulatorMemory, AFailedSaveIsAWriteError) {
  const auto file = std::filesystem::temp_directory_path() / ("tarvek-save-" + std::to_string(::getpid()) + ".bin");
  std::filesystem::remove(file);
  Connection c(Transport::TcpClient, {}, 3, file.string());
  ASSERT_TRUE(c.connected());
  std::filesystem::create_directory(file.string() + ".tmp");  // the new file cannot be made
  EXPECT_EQ(c.lib().run("00", "02", "7C3A", 0, "0010AABB"), 1);
  std::string read;
  ASSERT_EQ(c.lib().run("01", "02", "7C3A", 8, "001002", &read), 0);
  EXPECT_NE(read, "0010AABB");
  std::filesystem::remove(file.string() + ".tmp");
  EXPECT_EQ(c.lib().run("00", "02", "7C3A", 0, "0010AABB"), 0);
  std::filesystem::remove(file);
}

// The simulator's state changed while the connection runs, as the device
// feature tests do: a fault aimed at one chunk, the clock, the event log.
TEST(SimulatorCommands, ChangeTheTransmitterMidRun) {
  Connection c(Transport::TcpClient, {"--stdin-commands"}, 3);
  ASSERT_TRUE(c.connected());
  auto command = [&](const std::string& line) {
    const auto before = c.sim().lines_starting("ok ").size();
    ASSERT_TRUE(c.sim().send_command(line));
    ASSERT_TRUE(c.sim().wait_for_lines("ok ", before + 1, 5s)) << line;
  };
  command("fault Set@01B8:fail=5");
  ASSERT_EQ(c.lib().run("00", "02", "7C3A", 0, "0000AA"), 0);
  EXPECT_EQ(c.lib().run("00", "02", "7C3A", 0, "01B8AA"), 5);
  EXPECT_EQ(c.lib().run("00", "02", "7C3A", 0, "01B8AA"), 0);  // once

  command("fault Set@0100:unstored");
  EXPECT_EQ(c.lib().run("00", "02", "7C3A", 0, "0100AA"), 0);
  std::string read;
  ASSERT_EQ(c.lib().run("01", "02", "7C3A", 6, "010001", &read), 0);
  EXPECT_NE(read, "0100AA");  // acknowledged, not stored

  command("clock 260230120000");
  ASSERT_EQ(c.lib().run("0A", "0B", "7C3A", 12, nullptr, &read), 0);
  EXPECT_EQ(read, "260230120000");
  command("clock 000229235959 stopped");
  std::this_thread::sleep_for(1100ms);
  ASSERT_EQ(c.lib().run("0A", "0B", "7C3A", 12, nullptr, &read), 0);
  EXPECT_EQ(read, "000229235959");

  command("events-clear");
  command("event 25 00 26 13 45 08 00 00");
  ASSERT_EQ(c.lib().run("03", "04", "7C3A", 4, nullptr, &read), 0);
  EXPECT_EQ(read, "0001");
  ASSERT_EQ(c.lib().run("05", "06", "7C3A", 20, "0000", &read), 0);
  EXPECT_EQ(read, "00002500261345080000");

  ASSERT_TRUE(c.sim().send_command("fault Bogus:drop"));
  EXPECT_TRUE(c.sim().wait_for_lines("error ", 1, 5s));
}

}  // namespace
}  // namespace tarvek::test
