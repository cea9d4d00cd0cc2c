// The three protocol libraries against kt512-sim over every transport:
// version, a full write and read-back, the clock, events, access codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "connection_fixture.h"
#include "transfer_layout.h"

namespace tarvek::test {
namespace {

std::vector<std::uint8_t> test_image() {
  std::vector<std::uint8_t> image(kImageSize);
  std::uint32_t x = 0x12345678;
  for (auto& b : image) {
    x = x * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(x >> 16);
  }
  return image;
}

// Writes the image the way programming does; the first failing code, or 0.
int write_image(ProtocolLibrary& lib, const char* access, const std::vector<std::uint8_t>& image, int* sessions) {
  for (std::size_t address = 0; address < image.size(); address += kChunk) {
    const std::size_t n = std::min(kChunk, image.size() - address);
    const std::string data = hex4(static_cast<unsigned>(address)) + hex(image.data() + address, n);
    if (const int code = lib.run("00", "02", access, 0, data.c_str())) return code;
    ++*sessions;
  }
  return 0;
}

// Reads 0..0x161F the way read-back does.
int read_memory(ProtocolLibrary& lib, const char* access, std::string& text) {
  text.clear();
  for (std::size_t address = 0; address < kMemorySize; address += kChunk) {
    const std::size_t n = std::min(kChunk, kMemorySize - address);
    char request[7];
    std::snprintf(request, sizeof request, "%04X%02X", static_cast<unsigned>(address), static_cast<unsigned>(n));
    std::string response;
    if (const int code = lib.run("01", "02", access, static_cast<int>(2 * n + 4), request, &response)) return code;
    if (response.substr(0, 4) != std::string(request, 4)) return -1;
    text += response.substr(4);
  }
  return 0;
}

class TransferTest : public ::testing::TestWithParam<Transport> {};

TEST_P(TransferTest, VersionFullWriteAndReadBack) {
  Connection c(GetParam(), {"--events", "150", "--version", "2.020B-test"});
  ASSERT_TRUE(c.connected()) << "open returned " << c.open_result();
  if (GetParam() == Transport::TcpCallIn || GetParam() == Transport::UdpCallIn) {
    EXPECT_EQ(c.open_result(), TARVEK_OPEN_CALL_IN);
  }

  std::uint32_t id = 0;
  char* version = nullptr;
  ASSERT_EQ(c.lib().version(&id, &version), 0);
  EXPECT_EQ(id, 45u);
  ASSERT_NE(version, nullptr);
  EXPECT_STREQ(version, "2.020B-test");
  std::free(version);

  const auto image = test_image();
  int sessions = 0;
  ASSERT_EQ(write_image(c.lib(), "7C3A", image, &sessions), 0);
  EXPECT_EQ(sessions, 129);

  std::string text;
  ASSERT_EQ(read_memory(c.lib(), "7C3A", text), 0);
  ASSERT_EQ(text.size(), 2 * kMemorySize);
  EXPECT_EQ(text.substr(0, 2 * kImageSize), hex(image.data(), image.size()));
  EXPECT_EQ(text.substr(2 * kImageSize), "37433341");  // the access code "7C3A" untouched
}

TEST_P(TransferTest, ClockSetAndRead) {
  Connection c(GetParam(), {});
  ASSERT_TRUE(c.connected());
  std::string echo;
  ASSERT_EQ(c.lib().run("09", "0B", "7C3A", 12, "240229120000", &echo), 0);
  EXPECT_EQ(echo.substr(0, 10), "2402291200");
  std::string now;
  ASSERT_EQ(c.lib().run("0A", "0B", "7C3A", 12, nullptr, &now), 0);
  ASSERT_EQ(now.size(), 12u);
  EXPECT_EQ(now.substr(0, 10), "2402291200");
  // 30 February does not exist; the clock keeps its time.
  EXPECT_EQ(c.lib().run("09", "0B", "7C3A", 12, "240230120000"), 12);
  ASSERT_EQ(c.lib().run("0A", "0B", "7C3A", 12, "", &now), 0);
  EXPECT_EQ(now.substr(0, 8), "24022912");
}

TEST_P(TransferTest, EventCountAndEveryEvent) {
  Connection c(GetParam(), {"--events", "150"});
  ASSERT_TRUE(c.connected());
  std::string count;
  ASSERT_EQ(c.lib().run("03", "04", "7C3A", 4, nullptr, &count), 0);
  EXPECT_EQ(count, "0096");
  std::vector<bool> seen(69, false);
  for (unsigned index = 0; index < 150; ++index) {
    std::string event;
    ASSERT_EQ(c.lib().run("05", "06", "7C3A", 20, hex4(index).c_str(), &event), 0) << index;
    ASSERT_EQ(event.size(), 20u);
    EXPECT_EQ(event.substr(0, 4), hex4(index));
    const int code = std::stoi(event.substr(4, 2), nullptr, 16);
    // Index 0 is the newest of the seeded history, which cycles the codes.
    EXPECT_EQ(code, static_cast<int>((149 - index) % 69)) << index;
    EXPECT_EQ(event.substr(8, 2), "26");  // year 2026, BCD
    seen[static_cast<std::size_t>(code)] = true;
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 69);
  EXPECT_EQ(c.lib().run("05", "06", "7C3A", 20, "0096"), 16);
}

TEST_P(TransferTest, AccessCodeIsCheckedAndCanBeChanged) {
  Connection c(GetParam(), {});
  ASSERT_TRUE(c.connected());
  // A transmitter that called in is kept only once a session with its code
  // has succeeded (a caller that fails the code is hung up on).
  ASSERT_EQ(c.lib().run("01", "02", "7C3A", 12, "000004"), 0);
  ASSERT_EQ(c.lib().run("01", "02", "0000", 12, "000004"), 14);
  ASSERT_EQ(c.lib().run("01", "02", nullptr, 12, "000004"), 14);
  ASSERT_EQ(c.lib().run("01", "02", "7C3A", 12, "000004"), 0);
  // The access code change: one Set at 161C with the old code.
  ASSERT_EQ(c.lib().run("00", "02", "7C3A", 0, "161C41424344"), 0);
  EXPECT_EQ(c.lib().run("01", "02", "7C3A", 12, "000004"), 14);
  std::string tail;
  ASSERT_EQ(c.lib().run("01", "02", "ABCD", 12, "161C04", &tail), 0);
  EXPECT_EQ(tail, "161C41424344");
}

TEST_P(TransferTest, DeviceRefusesBadAddressesAndLengths) {
  Connection c(GetParam(), {});
  ASSERT_TRUE(c.connected());
  struct Case {
    const char* req;
    const char* data;
    int length;
    int expected;
  } cases[] = {
      {"01", "161C05", 14, 16},                 // read past the end
      {"01", "161F01", 6, 0},                   // the very last byte
      {"01", "00002D", 94, 11},                 // 45 bytes: more than a chunk
      {"01", "000000", 4, 12},                  // zero bytes
      {"01", "0000", 4, 13},                    // no length byte
      {"00", "161D41424344", 0, 16},            // write past the end
      {"01", "000004", 10, 9},                  // answer longer than expected
      {"0C", "", 0, 8},                         // no such operation
  };
  // A transmitter that called in is kept only once a session with its code
  // has succeeded.
  ASSERT_EQ(c.lib().run("01", "02", "7C3A", 12, "000004"), 0);
  // A row that goes wrong ends the test: on a broken line every further row
  // would only wait out its time-out.
  for (const auto& k : cases) {
    ASSERT_EQ(c.lib().run(k.req, "02", "7C3A", k.length, k.data), k.expected)
        << k.req << " " << k.data;
  }
  // The answer code is checked against the one asked for.
  EXPECT_EQ(c.lib().run("01", "04", "7C3A", 12, "000004"), 3);
  // After all that the link still works.
  EXPECT_EQ(c.lib().run("01", "02", "7C3A", 12, "000004"), 0);
}

INSTANTIATE_TEST_SUITE_P(AllTransports, TransferTest,
                         ::testing::Values(Transport::TcpClient, Transport::UdpClient, Transport::Serial,
                                           Transport::TcpCallIn, Transport::UdpCallIn),
                         [](const auto& info) { return transport_name(info.param); });

// The memory survives the simulator: every accepted Set reaches the file.
TEST(SimulatorMemory, WritesArePersistedAndReloaded) {
  const auto file = std::filesystem::temp_directory_path() / ("tarvek-mem-" + std::to_string(::getpid()) + ".bin");
  std::filesystem::remove(file);
  const auto image = test_image();
  {
    Connection c(Transport::TcpClient, {}, 5, file.string());
    ASSERT_TRUE(c.connected());
    int sessions = 0;
    ASSERT_EQ(write_image(c.lib(), "7C3A", image, &sessions), 0);
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(stored.size(), kMemorySize);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), stored.begin()));
  {
    Connection c(Transport::TcpClient, {}, 5, file.string());
    ASSERT_TRUE(c.connected());
    std::string text;
    ASSERT_EQ(read_memory(c.lib(), "7C3A", text), 0);
    EXPECT_EQ(text.substr(0, 2 * kImageSize), hex(image.data(), image.size()));
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace tarvek::test
