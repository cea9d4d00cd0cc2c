// The simulated transmitter's request handling, memory persistence, clock
// and seeded event log, without any transport.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "sim/core/device.h"
#include "sim/core/device_clock.h"
#include "sim/core/engine.h"
#include "wire/codes.h"

namespace tarvek::sim {
namespace {

namespace op = wire::op;

wire::Frame request(std::uint8_t code, std::vector<std::uint8_t> payload, const char* access = "7C3A") {
  wire::Frame f;
  f.seq = 5;
  f.code = code;
  f.access = wire::access_bytes(access);
  f.payload = std::move(payload);
  return f;
}

class DeviceTest : public ::testing::Test {
 protected:
  std::string error;
  std::optional<DeviceMemory> memory = DeviceMemory::open("", error);
  Device device{*memory, DeviceIdentity{}};
};

TEST_F(DeviceTest, FactoryMemoryIsZerosWithAccessCode) {
  const auto& bytes = memory->bytes();
  ASSERT_EQ(bytes.size(), 0x1620u);
  EXPECT_TRUE(std::all_of(bytes.begin(), bytes.begin() + 0x161C, [](auto b) { return b == 0; }));
  EXPECT_EQ(std::string(bytes.begin() + 0x161C, bytes.end()), "7C3A");
}

TEST_F(DeviceTest, AnswersEachRequestWithItsCodeAndStatus) {
  struct Case {
    const char* name;
    wire::Frame req;
    std::uint8_t code;
    std::uint8_t status;
    std::size_t payload;
  } cases[] = {
      {"version without access code", request(op::kGetVer, {}, ""), op::kVerAnswer, 0, 4 + 6},
      {"set", request(op::kSet, {0x00, 0x10, 1, 2, 3}), op::kMemoryAnswer, 0, 0},
      {"get", request(op::kGet, {0x00, 0x10, 3}), op::kMemoryAnswer, 0, 5},
      {"wrong code", request(op::kGet, {0x00, 0x10, 3}, "7C3B"), op::kMemoryAnswer, 14, 0},
      {"short code", request(op::kGetEvCnt, {}, "7C3"), op::kEvCntAnswer, 14, 0},
      {"get past end", request(op::kGet, {0x16, 0x1D, 4}), op::kMemoryAnswer, 16, 0},
      {"set past end", request(op::kSet, {0x16, 0x1F, 1, 2}), op::kMemoryAnswer, 16, 0},
      {"get 45", request(op::kGet, {0x00, 0x00, 45}), op::kMemoryAnswer, 11, 0},
      {"get 0", request(op::kGet, {0x00, 0x00, 0}), op::kMemoryAnswer, 12, 0},
      {"set no data", request(op::kSet, {0x00, 0x00}), op::kMemoryAnswer, 12, 0},
      {"set no address", request(op::kSet, {0x00}), op::kMemoryAnswer, 13, 0},
      {"event count", request(op::kGetEvCnt, {}), op::kEvCntAnswer, 0, 2},
      {"event beyond log", request(op::kGetEvent, {0, 0}), op::kEventAnswer, 16, 0},
      {"set time", request(op::kSetTime, {0x24, 0x02, 0x29, 0x23, 0x59, 0x59}), op::kTimeAnswer, 0, 6},
      {"set time 30 Feb", request(op::kSetTime, {0x24, 0x02, 0x30, 0x10, 0x00, 0x00}), op::kTimeAnswer, 12, 0},
      {"set time not BCD", request(op::kSetTime, {0x24, 0x0A, 0x01, 0x10, 0x00, 0x00}), op::kTimeAnswer, 12, 0},
      {"get time", request(op::kGetTime, {}), op::kTimeAnswer, 0, 6},
      {"unknown", request(0x33, {}), op::kReject, 8, 0},
  };
  for (const auto& k : cases) {
    const auto answer = device.handle(k.req);
    EXPECT_EQ(answer.seq, 5) << k.name;
    EXPECT_EQ(answer.code, k.code) << k.name;
    EXPECT_EQ(answer.status, k.status) << k.name;
    EXPECT_EQ(answer.payload.size(), k.payload) << k.name;
  }
  // Only the accepted Set changed memory.
  EXPECT_EQ(memory->bytes()[0x10], 1);
  EXPECT_EQ(memory->bytes()[0x161F], 'A');
}

TEST_F(DeviceTest, NewAccessCodeTakesEffectAtOnce) {
  ASSERT_EQ(device.handle(request(op::kSet, {0x16, 0x1C, 'A', 'B', 'C', 'D'})).status, 0);
  EXPECT_EQ(device.handle(request(op::kGetEvCnt, {})).status, 14);
  EXPECT_EQ(device.handle(request(op::kGetEvCnt, {}, "ABCD")).status, 0);
}

TEST(DeviceClock, ConvertsCivilTimesAndRefusesImpossibleOnes) {
  const std::uint8_t leap[] = {0x24, 0x02, 0x29, 0x23, 0x59, 0x59};
  const auto seconds = civil_seconds_from_bcd(leap);
  ASSERT_TRUE(seconds);
  EXPECT_EQ(bcd_from_civil_seconds(*seconds), (BcdTime{0x24, 0x02, 0x29, 0x23, 0x59, 0x59}));
  EXPECT_EQ(bcd_from_civil_seconds(*seconds + 1), (BcdTime{0x24, 0x03, 0x01, 0x00, 0x00, 0x00}));
  const std::uint8_t bad[][6] = {{0x23, 0x02, 0x29, 0, 0, 0}, {0x24, 0x13, 0x01, 0, 0, 0},
                                 {0x24, 0x04, 0x31, 0, 0, 0}, {0x24, 0x01, 0x01, 0x24, 0, 0},
                                 {0x24, 0x01, 0x01, 0, 0x60, 0}, {0x24, 0x01, 0x00, 0, 0, 0},
                                 {0x2A, 0x01, 0x01, 0, 0, 0}};
  for (const auto& b : bad) EXPECT_FALSE(civil_seconds_from_bcd(b)) << int{b[0]} << " " << int{b[1]};
}

TEST(EventLog, SeedUsesEveryCodeNewestFirstAndCapsAt2000) {
  EventLog log;
  log.seed(69);
  std::set<int> codes;
  for (std::size_t i = 0; i < log.size(); ++i) codes.insert(log.at(i)[0]);
  EXPECT_EQ(codes.size(), 69u);
  EXPECT_EQ(log.at(0)[0], 68);  // newest
  EXPECT_EQ(log.at(68)[0], 0);  // oldest
  // Stations of dialling events lie in 1-36; BCD dates are valid.
  for (std::size_t i = 0; i < log.size(); ++i) {
    const auto& r = log.at(i);
    if (r[0] == 36 || r[0] == 37) {
      EXPECT_TRUE(r[1] >= 1 && r[1] <= 36);
    }
    EXPECT_TRUE(civil_seconds_from_bcd(std::span(r).subspan(2))) << i;
  }
  log.seed(3000);
  EXPECT_EQ(log.size(), 2000u);
}

TEST(DeviceMemory, PersistsEveryWriteAndRefusesAForeignFile) {
  const auto dir = std::filesystem::temp_directory_path() / ("tarvek-sim-mem-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = (dir / "memory.bin").string();
  std::string error;
  {
    auto memory = DeviceMemory::open(file, error);
    ASSERT_TRUE(memory) << error;
    const std::uint8_t data[] = {9, 8, 7};
    ASSERT_TRUE(memory->write(0x100, data, error));
  }
  {
    auto memory = DeviceMemory::open(file, error);
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->bytes()[0x101], 8);
  }
  EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
  const auto foreign = (dir / "foreign.bin").string();
  { std::ofstream(foreign) << "not a memory image"; }
  EXPECT_FALSE(DeviceMemory::open(foreign, error));
  EXPECT_NE(error.find("left unchanged"), std::string::npos);
  std::ifstream in(foreign);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a memory image");
  std::filesystem::remove_all(dir);
}

TEST(Engine, FaultSwitchesShapeTheReplies) {
  std::string error;
  auto memory = DeviceMemory::open("", error);
  Device device(*memory, DeviceIdentity{});
  FaultOptions faults;
  faults.fail_session = 2;
  faults.fail_code = 5;
  faults.corrupt_every = 3;
  faults.drop_after = 4;
  faults.delay_ms = 100;
  faults.delay_session = 1;
  Engine engine(device, faults, nullptr);
  LinkState link;
  std::vector<Reply> replies;
  for (int i = 0; i < 4; ++i) {
    wire::ParseEvent event;
    event.frame = request(op::kSet, {0x00, 0x00, 0x11});
    replies.push_back(*engine.on_event(event, link, "test"));
  }
  auto parse = [](const Reply& r) {
    wire::FrameParser p;
    p.feed(r.bytes.data(), r.bytes.size());
    return p.next();
  };
  EXPECT_EQ(replies[0].delay.count(), 100);
  EXPECT_EQ(replies[1].delay.count(), 0);
  EXPECT_EQ(parse(replies[1])->frame.status, 5);
  EXPECT_EQ(parse(replies[2])->kind, wire::ParseEvent::Kind::BadCheck);
  EXPECT_FALSE(replies[2].drop_after);
  EXPECT_TRUE(replies[3].drop_after);
  EXPECT_EQ(engine.sessions(), 4u);
}

}  // namespace
}  // namespace tarvek::sim
