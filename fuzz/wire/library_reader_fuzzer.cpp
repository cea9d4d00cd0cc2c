// Fuzzes what a protocol library reads from the transmitter: arbitrary
// bytes, cut into arbitrary pieces, arrive after a request; the session
// runner must end with a result code and never read out of bounds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <asio.hpp>

#include "common/link.h"
#include "common/session.h"
#include "wire/codes.h"
#include "text/hex.h"

namespace {

using tarvek::protolib::Clock;

// A link that answers with the fuzzer's bytes, then times out.
class ScriptedLink final : public tarvek::protolib::Link {
 public:
  ScriptedLink(const std::uint8_t* data, std::size_t size, bool datagram)
      : data_(data), size_(size), datagram_(datagram) {}

  std::error_code send(std::span<const std::uint8_t>, Clock::time_point) override { return {}; }

  std::error_code receive(std::vector<std::uint8_t>& out, Clock::time_point) override {
    if (at_ >= size_) return asio::error::timed_out;
    // Each piece is prefixed by its length, so the fuzzer controls the cuts.
    const std::size_t want = std::size_t{data_[at_++]} * 4 + 1;
    const std::size_t n = std::min(want, size_ - at_);
    out.insert(out.end(), data_ + at_, data_ + at_ + n);
    at_ += n;
    return {};
  }

  void drain() override {}
  bool datagram() const override { return datagram_; }
  std::chrono::milliseconds stall_silence() const override { return std::chrono::milliseconds(0); }
  bool lossy() const override { return datagram_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  bool datagram_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  ScriptedLink link(data + 1, size - 1, (data[0] & 1) != 0);
  tarvek::protolib::SessionRunner runner;  // the first request carries sequence number 1
  tarvek::protolib::Request request;
  request.code = tarvek::wire::op::kGet;
  request.response_code = tarvek::wire::op::kMemoryAnswer;
  request.payload = {0x00, 0x00, 0x04};
  std::vector<std::uint8_t> answer;
  const int code = runner.run(link, request, std::chrono::milliseconds(1), answer);
  if (code < 0 || code > 255) __builtin_trap();
  if (code == 0) {
    const std::string text = tarvek::BytesToHex(std::span<const std::uint8_t>(answer));
    if (text.size() != answer.size() * 2) __builtin_trap();
  }
  return 0;
}
