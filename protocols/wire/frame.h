// Wire frames: encoding, and a stream parser that resynchronises after
// garbage. Used on both ends (protocol libraries and kt512-sim).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tarvek::wire {

struct Frame {
  std::uint8_t seq = 0;
  std::uint8_t code = 0;
  std::uint8_t status = 0;
  std::array<std::uint8_t, 4> access{};
  std::vector<std::uint8_t> payload;
};

// The bytes of one frame. Payloads longer than kMaxPayload are the caller's
// error: they are cut to kMaxPayload.
std::vector<std::uint8_t> encode_frame(const Frame& frame);

// The four bytes of an access code text: its first four characters in
// order, missing characters as zero bytes.
std::array<std::uint8_t, 4> access_bytes(const char* text);

struct ParseEvent {
  enum class Kind { Frame, BadCheck } kind = Kind::Frame;
  // For BadCheck the header fields (seq, code) are those the damaged frame
  // claimed, so that a receiver can answer it; the payload is empty.
  Frame frame;
};

// Accumulates received bytes and hands out complete frames in order.
// Bytes that cannot start a frame are dropped and counted; a frame whose
// check fails is reported once and the search goes on from its next byte.
class FrameParser {
 public:
  void feed(const std::uint8_t* data, std::size_t size);
  std::optional<ParseEvent> next();

  // The line has been quiet, so what is buffered will never be completed
  // (a damaged length promised more bytes than came): drops it a byte at a
  // time, handing out any whole frame found inside. True when bytes were
  // dropped.
  bool flush_stalled(std::vector<ParseEvent>& found);

  std::size_t garbage_bytes() const { return garbage_; }
  std::size_t buffered() const { return buffer_.size() - head_; }
  void clear();

 private:
  void drop(std::size_t count);

  std::vector<std::uint8_t> buffer_;
  std::size_t head_ = 0;
  std::size_t garbage_ = 0;
};

}  // namespace tarvek::wire
