// The libraries' session runner against a scripted line: what it makes of
// stray bytes, stalled and damaged frames, rejects, silence and a send that
// cannot leave, and when it sends its request again.
#include <gtest/gtest.h>

#include <asio.hpp>
#include <thread>

#include "common/session.h"
#include "wire/codes.h"
#include "wire/frame.h"

namespace tarvek::protolib {
namespace {

using namespace std::chrono_literals;

// Bytes that arrive at given moments after the first send.
struct Arrival {
  std::chrono::milliseconds at;
  std::vector<std::uint8_t> bytes;
};

class ScriptedLink final : public Link {
 public:
  ScriptedLink(std::vector<Arrival> arrivals, bool lossy, bool send_times_out = false)
      : arrivals_(std::move(arrivals)), lossy_(lossy), send_times_out_(send_times_out) {}

  std::error_code send(std::span<const std::uint8_t> bytes, Clock::time_point) override {
    if (send_times_out_) return asio::error::timed_out;
    if (sends_.empty()) start_ = Clock::now();
    sends_.emplace_back(bytes.begin(), bytes.end());
    return {};
  }

  std::error_code receive(std::vector<std::uint8_t>& out, Clock::time_point deadline) override {
    if (next_ < arrivals_.size()) {
      const auto due = start_ + arrivals_[next_].at;
      if (due <= deadline) {
        std::this_thread::sleep_until(due);
        out = arrivals_[next_++].bytes;
        return {};
      }
    }
    std::this_thread::sleep_until(deadline);
    return asio::error::timed_out;
  }

  void drain() override {}
  bool datagram() const override { return false; }
  std::chrono::milliseconds stall_silence() const override { return 100ms; }
  bool lossy() const override { return lossy_; }

  const std::vector<std::vector<std::uint8_t>>& sends() const { return sends_; }

 private:
  std::vector<Arrival> arrivals_;
  bool lossy_;
  bool send_times_out_;
  std::size_t next_ = 0;
  Clock::time_point start_ = Clock::now();
  std::vector<std::vector<std::uint8_t>> sends_;
};

// The answer to the runner's first request (sequence number 1).
std::vector<std::uint8_t> answer(std::uint8_t status = 0, std::uint8_t code = wire::op::kEvCntAnswer) {
  wire::Frame f;
  f.seq = 1;
  f.code = code;
  f.status = status;
  if (status == 0) f.payload = {0x00, 0x07};
  return wire::encode_frame(f);
}

std::vector<std::uint8_t> with_bad_check(std::vector<std::uint8_t> bytes) {
  bytes.back() ^= 0x5A;
  return bytes;
}

std::vector<std::uint8_t> with_long_length(std::vector<std::uint8_t> bytes) {
  bytes[3] = 60;
  return bytes;
}

TEST(SessionRunner, ResultsAndResendsOnAScriptedLine) {
  const struct {
    const char* name;
    std::vector<Arrival> arrivals;
    bool lossy;
    std::chrono::milliseconds timeout;
    int result;
    std::size_t sends;
  } cases[] = {
      {"clean answer", {{10ms, answer()}}, false, 800ms, 0, 1},
      // A stray byte does not end the wait: the answer comes in time.
      {"stray byte, then a slow answer", {{0ms, {0x13}}, {650ms, answer()}}, false, 1000ms, 0, 2},
      // A frame that promised more bytes than came is given up after a
      // short silence, and the request is sent again.
      {"stalled frame, answered again", {{0ms, with_long_length(answer())}, {400ms, answer()}}, false, 1000ms, 0, 2},
      {"damaged answer, answered again", {{0ms, with_bad_check(answer())}, {400ms, answer()}}, false, 1000ms, 0, 2},
      {"transmitter got the request damaged",
       {{0ms, answer(wire::result::kVerifyError, wire::op::kReject)}, {400ms, answer()}},
       false, 1000ms, 0, 2},
      {"only damaged answers", {{0ms, with_bad_check(answer())}}, false, 700ms, 10, 2},
      {"only a stalled frame", {{0ms, with_long_length(answer())}}, false, 700ms, 10, 2},
      {"only garbage", {{0ms, {0x01, 0x02, 0x03}}}, false, 700ms, 13, 2},
      {"nothing on a reliable link", {}, false, 600ms, 2, 1},
      // A lossy link is asked again a few times when it stays silent.
      {"nothing on a lossy link", {}, true, 1200ms, 2, 4},
      {"lost request on a lossy link", {{350ms, answer()}}, true, 1200ms, 0, 2},
      {"error status", {{0ms, answer(14)}}, false, 800ms, 14, 1},
      {"wrong answer code", {{0ms, answer(0, wire::op::kVerAnswer)}}, false, 800ms, 3, 1},
  };
  for (const auto& k : cases) {
    ScriptedLink link(k.arrivals, k.lossy);
    SessionRunner runner;
    Request request;
    request.code = wire::op::kGetEvCnt;
    request.response_code = wire::op::kEvCntAnswer;
    std::vector<std::uint8_t> payload;
    EXPECT_EQ(runner.run(link, request, k.timeout, payload), k.result) << k.name;
    EXPECT_EQ(link.sends().size(), k.sends) << k.name;
    for (const auto& sent : link.sends()) EXPECT_EQ(sent, link.sends().front()) << k.name << ": same request";
    if (k.result == 0) {
      EXPECT_EQ(payload, (std::vector<std::uint8_t>{0x00, 0x07})) << k.name;
    }
  }
}

TEST(SessionRunner, ARequestThatCannotLeaveIsAWriteError) {
  ScriptedLink link({}, false, true);
  SessionRunner runner;
  Request request;
  request.code = wire::op::kGetEvCnt;
  request.response_code = wire::op::kEvCntAnswer;
  std::vector<std::uint8_t> payload;
  EXPECT_EQ(runner.run(link, request, 500ms, payload), wire::result::kWriteError);
}

}  // namespace
}  // namespace tarvek::protolib
