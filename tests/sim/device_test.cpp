// The simulated transmitter's request handling, memory persistence, clock
// and seeded event log, without any transport.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "config/builtin_values.h"
#include "config/image_codec.h"
#include "sim/core/device.h"
#include "sim/core/device_clock.h"
#include "sim/core/engine.h"
#include "sim/core/factory_image.h"
#include "wire/codes.h"

namespace tarvek::sim {
namespace {

namespace op = wire::op;

// Every request has seq 5, so each answer can be checked for echoing it; the default access code
// matches the one in the factory memory.
wire::Frame request(std::uint8_t code, std::vector<std::uint8_t> payload, const char* access = "7C3A") {
  wire::Frame f;
  f.seq = 5;
  f.code = code;
  f.access = wire::access_bytes(access);
  f.payload = std::move(payload);
  return f;
}

// Members are initialised in declaration order, so error exists before memory is opened with an
// empty path and the factory image, and memory before the Device that holds it.
class DeviceTest : public ::testing::Test {
 protected:
  std::string error;
  std::optional<DeviceMemory> memory = DeviceMemory::open("", factory_memory("7C3A"), error);
  Device device{*memory, DeviceIdentity{}};
};

// A read from a new transmitter decodes to the factory configuration, and
// the access code is the factory one.
TEST_F(DeviceTest, FactoryMemoryHoldsTheFactoryConfiguration) {
  // Memory is 0x1620 bytes; the last four, from 0x161C, hold the access code as ASCII characters.
  const auto& bytes = memory->bytes();
  ASSERT_EQ(bytes.size(), 0x1620u);
  EXPECT_EQ(std::string(bytes.begin() + 0x161C, bytes.end()), "7C3A");
  ValueList decoded;
  // The configuration part is turned into image text and decoded; only names the factory list also
  // contains are compared, and more than 100 of them must match.
  DecodeImage(BytesToImageText(std::span(bytes).first(0x161C)), decoded);
  const ValueList& factory = FactoryValues();
  int compared = 0;
  for (const auto& line : decoded.lines()) {
    const std::string name = line.substr(0, line.find('='));
    if (!factory.Contains(name)) continue;
    EXPECT_EQ(decoded.ReadText(name), factory.ReadText(name)) << name;
    ++compared;
  }
  EXPECT_GT(compared, 100);
  // Another access code for a new memory goes to its place only.
  const auto other = factory_memory("AB12");
  EXPECT_EQ(std::string(other.begin() + 0x161C, other.end()), "AB12");
  EXPECT_TRUE(std::equal(other.begin(), other.begin() + 0x161C, bytes.begin()));
}

// Each case gives the request, the expected answer code, status and payload size; for example, a
// Get of 3 bytes answers 5, two address bytes and the data.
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
      {"set time 29 Feb 2000", request(op::kSetTime, {0x00, 0x02, 0x29, 0x00, 0x00, 0x00}), op::kTimeAnswer, 0, 6},
      {"set time 30 Feb", request(op::kSetTime, {0x24, 0x02, 0x30, 0x10, 0x00, 0x00}), op::kTimeAnswer, 12, 0},
      {"set time not BCD", request(op::kSetTime, {0x24, 0x0A, 0x01, 0x10, 0x00, 0x00}), op::kTimeAnswer, 12, 0},
      {"get time", request(op::kGetTime, {}), op::kTimeAnswer, 0, 6},
      {"unknown", request(0x33, {}), op::kReject, 8, 0},
  };
  // All cases run in order on the same device, so the accepted Set at 0x0010 stays in memory for
  // the checks below.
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

// Writing ABCD at 0x161C changes the code for the very next request: 7C3A is then refused with 14
// and ABCD is accepted.
TEST_F(DeviceTest, NewAccessCodeTakesEffectAtOnce) {
  ASSERT_EQ(device.handle(request(op::kSet, {0x16, 0x1C, 'A', 'B', 'C', 'D'})).status, 0);
  EXPECT_EQ(device.handle(request(op::kGetEvCnt, {})).status, 14);
  EXPECT_EQ(device.handle(request(op::kGetEvCnt, {}, "ABCD")).status, 0);
}

TEST(DeviceClock, ConvertsCivilTimesAndRefusesImpossibleOnes) {
  const std::uint8_t leap[] = {0x24, 0x02, 0x29, 0x23, 0x59, 0x59};
  // 24-02-29 23:59:59 converts to seconds and back unchanged, and one second later is 24-03-01
  // 00:00:00, which shows the leap day is counted.
  const auto seconds = civil_seconds_from_bcd(leap);
  ASSERT_TRUE(seconds);
  EXPECT_EQ(bcd_from_civil_seconds(*seconds), (BcdTime{0x24, 0x02, 0x29, 0x23, 0x59, 0x59}));
  EXPECT_EQ(bcd_from_civil_seconds(*seconds + 1), (BcdTime{0x24, 0x03, 0x01, 0x00, 0x00, 0x00}));
  // Year 00 is 2000, a leap year (divisible by 400); 99 is the last year.
  const BcdTime good[] = {{0x00, 0x02, 0x29, 0x12, 0x00, 0x00}, {0x00, 0x01, 0x01, 0, 0, 0},
                          {0x99, 0x12, 0x31, 0x23, 0x59, 0x59}};
  // Good times must convert both ways without change, including the leap day of 2000 and the last
  // second of 99.
  for (const auto& g : good) {
    const auto s = civil_seconds_from_bcd(g);
    ASSERT_TRUE(s) << int{g[0]} << " " << int{g[1]} << " " << int{g[2]};
    EXPECT_EQ(bcd_from_civil_seconds(*s), g);
  }
  // Each bad time breaks one rule: 29 February in 2023 and in 2001, month 13, 31 April, hour 24,
  // minute 60, day 0, and a year byte that is not BCD.
  const std::uint8_t bad[][6] = {{0x23, 0x02, 0x29, 0, 0, 0}, {0x01, 0x02, 0x29, 0, 0, 0}, {0x24, 0x13, 0x01, 0, 0, 0},
                                 {0x24, 0x04, 0x31, 0, 0, 0}, {0x24, 0x01, 0x01, 0x24, 0, 0},
                                 {0x24, 0x01, 0x01, 0, 0x60, 0}, {0x24, 0x01, 0x00, 0, 0, 0},
                                 {0x2A, 0x01, 0x01, 0, 0, 0}};
  for (const auto& b : bad) EXPECT_FALSE(civil_seconds_from_bcd(b)) << int{b[0]} << " " << int{b[1]};
}

TEST(EventLog, SeedUsesEveryCodeNewestFirstAndCapsAt2000) {
  // Seeding 69 records cycles the codes so that index 0, the newest, has code 68 and index 68 has
  // code 0; the set of codes must hold all 69.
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
    // For codes 36 and 37 the second byte must lie in 1 to 36; every record's bytes from index 2
    // on must form a valid BCD time.
    if (r[0] == 36 || r[0] == 37) {
      EXPECT_TRUE(r[1] >= 1 && r[1] <= 36);
    }
    EXPECT_TRUE(civil_seconds_from_bcd(std::span(r).subspan(2))) << i;
  }
  // A seed request above 2000 records is capped at 2000.
  log.seed(3000);
  EXPECT_EQ(log.size(), 2000u);
}

TEST(DeviceMemory, PersistsEveryWriteAndRefusesAForeignFile) {
  const auto dir = std::filesystem::temp_directory_path() / ("tarvek-sim-mem-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = (dir / "memory.bin").string();
  std::string error;
  {
    // A write is saved to the file at once: a second open of the same path sees 8 at 0x101, and no
    // .tmp file remains.
    auto memory = DeviceMemory::open(file, DeviceMemory::blank_image(), error);
    ASSERT_TRUE(memory) << error;
    const std::uint8_t data[] = {9, 8, 7};
    ASSERT_TRUE(memory->write(0x100, data, error));
  }
  {
    auto memory = DeviceMemory::open(file, DeviceMemory::blank_image(), error);
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->bytes()[0x101], 8);
  }
  EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
  const auto foreign = (dir / "foreign.bin").string();
  { std::ofstream(foreign) << "not a memory image"; }
  // A file that is not a memory image is refused, the error says it was left unchanged, and its
  // content is indeed untouched.
  EXPECT_FALSE(DeviceMemory::open(foreign, DeviceMemory::blank_image(), error));
  EXPECT_NE(error.find("left unchanged"), std::string::npos);
  std::ifstream in(foreign);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a memory image");

  // A folder that takes no new files is refused at once, not at the first Set.
  const auto not_a_folder = (dir / "plain-file").string();
  { std::ofstream(not_a_folder) << "x"; }
  // The memory path's parent is a plain file, so open fails immediately and the error names it.
  EXPECT_FALSE(DeviceMemory::open(not_a_folder + "/memory.bin", DeviceMemory::blank_image(), error));
  EXPECT_NE(error.find("plain-file"), std::string::npos) << error;

  // A save that fails leaves the memory as it was and says so.
  {
    auto memory = DeviceMemory::open(file, DeviceMemory::blank_image(), error);
    ASSERT_TRUE(memory) << error;
    // A folder named like the .tmp file blocks the save; write then returns false and 0x101 keeps
    // 8 in memory.
    std::filesystem::create_directory(file + ".tmp");  // the new file cannot be made
    const std::uint8_t data[] = {1};
    EXPECT_FALSE(memory->write(0x101, data, error));
    EXPECT_EQ(memory->bytes()[0x101], 8);
    std::filesystem::remove(file + ".tmp");
  }
  std::filesystem::remove_all(dir);
}

TEST(DeviceClock, CanBeSetStoppedOrHoldBytesThatAreNoTime) {
  DeviceClock clock;
  // force stores six bytes as given, even 30 February or a non-BCD year, and now() answers them
  // until set() accepts a valid time.
  clock.force(*bcd_from_text("000229235959"), true);
  EXPECT_EQ(clock.now(), (BcdTime{0x00, 0x02, 0x29, 0x23, 0x59, 0x59}));
  // 30 February is answered exactly as given, until a SetTime.
  clock.force(*bcd_from_text("260230120000"), false);
  EXPECT_EQ(clock.now(), (BcdTime{0x26, 0x02, 0x30, 0x12, 0x00, 0x00}));
  const std::uint8_t valid[] = {0x26, 0x03, 0x01, 0x08, 0x00, 0x00};
  ASSERT_TRUE(clock.set(valid));
  EXPECT_EQ(clock.now()[1], 0x03);
  // Not BCD at all.
  clock.force(*bcd_from_text("2A0101000000"), true);
  EXPECT_EQ(clock.now()[0], 0x2A);
  // bcd_from_text takes exactly 12 hex digits: 11 digits are refused, and so is a G.
  EXPECT_FALSE(bcd_from_text("26023012000"));
  EXPECT_FALSE(bcd_from_text("26023012000G"));
}

TEST(EventLog, ReadsRecordsFromAFileNewestFirst) {
  const auto dir = std::filesystem::temp_directory_path() / ("tarvek-sim-events-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto good = (dir / "good.txt").string();
  {
    // Each record is eight hex bytes (code, parameter, six time bytes), with or without spaces;
    // '#' lines and blank lines are skipped, CRLF is accepted, and the first line read becomes
    // index 0.
    std::ofstream(good) << "# code param yy mm dd hh nn ss\n"
                           "00 25 26 01 05 08 00 00\n"
                           "\n"
                           "450000000000 0000\n"
                           "FF0126133025 0000\r\n";
  }
  std::string error;
  const auto records = read_event_file(good, error);
  ASSERT_TRUE(records) << error;
  EventLog log;
  log.assign(*records);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log.at(0), (EventRecord{0x00, 0x25, 0x26, 0x01, 0x05, 0x08, 0, 0}));
  EXPECT_EQ(log.at(2)[0], 0xFF);
  // Values are not checked: code 0xFF and month 0x13 are kept as written.
  EXPECT_EQ(log.at(2)[3], 0x13);  // a month that is no month, as staged

  const struct {
    const char* content;
    const char* says;
  } bad[] = {{"00 25 26 01 05 08 00\n", "line 1"}, {"# c\n0025260105080000\nxx25260105080000\n", "line 3"}};
  for (const auto& b : bad) {
    const auto file = (dir / "bad.txt").string();
    { std::ofstream(file) << b.content; }
    EXPECT_FALSE(read_event_file(file, error));
    EXPECT_NE(error.find(b.says), std::string::npos) << error;
  }
  EXPECT_FALSE(read_event_file((dir / "missing.txt").string(), error));
  std::filesystem::remove_all(dir);
}

// Each fault option targets one of four successive Sets: the first reply is delayed 100 ms, the
// second carries status 5, the third fails its check, and only the fourth is marked to drop the
// link after sending; all four count as sessions.
TEST(Engine, FaultSwitchesShapeTheReplies) {
  std::string error;
  auto memory = DeviceMemory::open("", DeviceMemory::blank_image(), error);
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
    event.frame.seq = static_cast<std::uint8_t>(i + 1);  // a new request each time, not a resend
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


namespace rules {

struct Step {
  std::uint8_t code;
  std::vector<std::uint8_t> payload;
  std::uint8_t seq;  // the same seq and bytes as the step before: a resend
};

// What the engine made of one request.
struct Outcome {
  bool answered = false;
  int status = -1;
  bool damaged = false;
  bool closed = false;
  long delay_ms = 0;
  std::size_t lead = 0;
  // Defaulted equality lets whole vectors of outcomes be compared, and the operator below lets
  // gtest print them when they differ.
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "{answered " << o.answered << " status " << o.status << " damaged " << o.damaged << " closed "
            << o.closed << " delay " << o.delay_ms << " lead " << o.lead << "}";
}

// Aggregate helpers: ok is an answer with status 0, status(s) an answer with status s, silent no
// answer at all.
Outcome ok() { return {true, 0}; }
Outcome status(int s) { return {true, s}; }
Outcome silent() { return {}; }

// Builds a device on the caller's memory with 10 seeded events and parses every rule, failing the
// test on a rule that does not parse. All steps then go through one Engine and one LinkState, so
// session counts and resend detection carry from step to step, and the caller can inspect memory
// afterwards.
std::vector<Outcome> run_rules(const std::vector<std::string>& rule_texts, const std::vector<Step>& steps,
                               DeviceMemory& memory) {
  Device device(memory, DeviceIdentity{});
  device.events().seed(10);
  FaultOptions faults;
  for (const auto& text : rule_texts) {
    std::string error;
    auto rule = parse_fault_rule(text, error);
    EXPECT_TRUE(rule) << text << ": " << error;
    if (rule) faults.rules.push_back(*rule);
  }
  Engine engine(device, faults, nullptr);
  LinkState link;
  std::vector<Outcome> out;
  for (const auto& step : steps) {
    wire::ParseEvent event;
    event.frame = request(step.code, step.payload);
    event.frame.seq = step.seq;
    const auto reply = engine.on_event(event, link, "test");
    Outcome o;
    if (reply) {
      o.closed = reply->close_now;
      o.delay_ms = static_cast<long>(reply->delay.count());
      o.lead = reply->lead.size();
      if (!reply->bytes.empty()) {
        o.answered = true;
        wire::FrameParser p;
        p.feed(reply->bytes.data(), reply->bytes.size());
        const auto got = p.next();
        // Damaged covers no event, a BadCheck, or bytes left over after the frame, as when the
        // length field was altered.
        o.damaged = !got || got->kind != wire::ParseEvent::Kind::Frame || p.buffered() != 0;
        o.status = o.damaged ? -1 : got->frame.status;
      }
    }
    out.push_back(o);
  }
  return out;
}

}  // namespace rules

TEST(Engine, FaultRulesHitTheSessionTheyName) {
  using namespace rules;
  // The last two Sets carry the same bytes with different seqs, so the third step is a new
  // session, not a resend.
  const Step set0{op::kSet, {0x00, 0x00, 0x11}, 1};
  const Step set01b8{op::kSet, {0x01, 0xB8, 0x22}, 2};
  const Step set01b8_again{op::kSet, {0x01, 0xB8, 0x22}, 3};
  const Step version{op::kGetVer, {}, 4};
  auto event = [](std::uint8_t index, std::uint8_t seq) { return Step{op::kGetEvent, {0, index}, seq}; };
  const struct {
    const char* name;
    std::vector<std::string> rules;
    std::vector<Step> steps;
    std::vector<Outcome> expected;
  } cases[] = {
      {"address once", {"Set@01B8:fail=5"}, {set0, set01b8, set01b8_again}, {ok(), status(5), ok()}},
      {"address always", {"set@1b8:fail=5:always"}, {set0, set01b8, set01b8_again}, {ok(), status(5), status(5)}},
      // Version reads in between do not shift the count of GetEvent.
      {"nth of an operation",
       {"GetEvent#2:drop"},
       {event(0, 1), version, event(1, 2), version, event(2, 3)},
       {ok(), ok(), silent(), ok(), ok()}},
      {"event index", {"GetEvent@2:fail=16"}, {event(1, 1), event(2, 2)}, {ok(), status(16)}},
      {"nth session of the run", {"any#2:close"}, {set0, version, set01b8}, {ok(), {false, -1, false, true}, ok()}},
      {"stray bytes before a late answer",
       {"Get@0000:stray=2,delay=1500"},
       {Step{op::kGet, {0, 0, 4}, 1}},
       {{true, 0, false, false, 1500, 2}}},
      {"damaged length", {"Get:damage=length"}, {Step{op::kGet, {0, 0, 4}, 1}}, {{true, -1, true}}},
      {"damaged magic", {"GetTime:damage=magic"}, {Step{op::kGetTime, {}, 1}}, {{true, -1, true}}},
      {"damaged check", {"GetEvCnt:damage=check"}, {Step{op::kGetEvCnt, {}, 1}}, {{true, -1, true}}},
      // A lost answer: the resend (same sequence number) is answered from
      // the last answer and is not a new Set, so Set#2 is the next one.
      {"resend after a lost answer",
       {"Set#1:drop-answer", "Set#2:fail=7"},
       {set0, set0, set01b8},
       {silent(), ok(), status(7)}},
      // A lost request: the resend is the same session, done now.
      {"resend after a lost request", {"Set#1:drop", "Set#2:fail=7"}, {set0, set0, set01b8}, {silent(), ok(), status(7)}},
  };
  for (const auto& k : cases) {
    std::string error;
    auto memory = DeviceMemory::open("", DeviceMemory::blank_image(), error);
    EXPECT_EQ(run_rules(k.rules, k.steps, *memory), k.expected) << k.name;
  }
}

TEST(Engine, AnUnstoredWriteIsAcknowledgedAndARepeatIsNotDoneTwice) {
  using namespace rules;
  std::string error;
  auto memory = DeviceMemory::open("", DeviceMemory::blank_image(), error);
  // The unstored Set at 0x0010 is answered with status 0 but memory keeps 0 there; the Set at
  // 0x0020 is stored.
  const auto outcomes = run_rules({"Set@0010:unstored"},
                                  {{op::kSet, {0x00, 0x10, 0xAA}, 1}, {op::kSet, {0x00, 0x20, 0xBB}, 2}}, *memory);
  EXPECT_EQ(outcomes, (std::vector<Outcome>{ok(), ok()}));
  EXPECT_EQ(memory->bytes()[0x10], 0);
  EXPECT_EQ(memory->bytes()[0x20], 0xBB);

  // A resent access-code change is answered as before, although the code
  // it was sent with is no longer the device's.
  const std::vector<std::uint8_t> change = {0x16, 0x1C, 'A', 'B', 'C', 'D'};
  // Seq 9 twice is a resend and gets the earlier answer again; seq 10 is a new request, and its
  // 7C3A no longer matches ABCD, so it gets 14.
  EXPECT_EQ(run_rules({}, {{op::kSet, change, 9}, {op::kSet, change, 9}, {op::kSet, change, 10}}, *memory),
            (std::vector<Outcome>{ok(), ok(), status(14)}));
}

TEST(FaultRules, RefusesWhatIsNoRule) {
  // Each text must be refused with a message: a missing or unknown action or operation, a bad
  // address, zero counts, a status of 0 or of 256 which does not fit a byte, an unknown damage
  // kind or qualifier, always together with once, and options the named operation does not allow.
  for (const char* text : {"Set", "Set:", "Bogus:drop", "Set@XYZ:drop", "GetTime@1:drop", "Set#0:drop",
                           "Set:fail=0", "Set:fail=256", "Set:damage=soft", "Set:drop:sometimes", "Get:unstored",
                           "Set:drop:always:once", "Set:stray=0", "Get:short=0", "Get:echo=12",
                           "GetTime:echo=0000"}) {
    std::string error;
    EXPECT_FALSE(parse_fault_rule(text, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace
}  // namespace tarvek::sim
