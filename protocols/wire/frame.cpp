// Frame encoding and the resynchronising parser.
#include "wire/frame.h"

#include <algorithm>

#include "wire/codes.h"
#include "wire/crc16.h"

namespace tarvek::wire {

std::vector<std::uint8_t> encode_frame(const Frame& frame) {
  // The length field carries the cut length, so an over-long payload still yields a frame whose
  // check passes.
  const std::size_t length = std::min(frame.payload.size(), kMaxPayload);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kHeaderSize + length + kTrailerSize);
  bytes.push_back(kMagic0);
  bytes.push_back(kMagic1);
  // The length is big-endian. An empty payload gives a 13-byte frame.
  bytes.push_back(static_cast<std::uint8_t>(length >> 8));
  bytes.push_back(static_cast<std::uint8_t>(length & 0xFF));
  bytes.push_back(frame.seq);
  bytes.push_back(frame.code);
  bytes.push_back(frame.status);
  bytes.insert(bytes.end(), frame.access.begin(), frame.access.end());
  bytes.insert(bytes.end(), frame.payload.begin(), frame.payload.begin() + static_cast<std::ptrdiff_t>(length));
  // The CRC covers everything after the two magic bytes, header and payload, and is appended high
  // byte first. next() checks the same span.
  const std::uint16_t crc = crc16(bytes.data() + 2, bytes.size() - 2);
  bytes.push_back(static_cast<std::uint8_t>(crc >> 8));
  bytes.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  return bytes;
}

std::array<std::uint8_t, 4> access_bytes(const char* text) {
  std::array<std::uint8_t, 4> out{};
  // Stops at the terminator: "12" gives '1','2',0,0, and a null text gives all zeros.
  for (std::size_t i = 0; text != nullptr && i < out.size() && text[i] != '\0'; ++i) {
    out[i] = static_cast<std::uint8_t>(text[i]);
  }
  return out;
}

void FrameParser::feed(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size == 0) return;
  // Consumed bytes are erased only once they make up at least half the buffer, so erase work stays
  // in proportion to the data fed. This happens before the insert, while next() is not holding
  // pointers.
  if (head_ > 0 && head_ >= buffer_.size() / 2) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
  buffer_.insert(buffer_.end(), data, data + size);
}

void FrameParser::clear() {
  buffer_.clear();
  head_ = 0;
  garbage_ = 0;
}

bool FrameParser::flush_stalled(std::vector<ParseEvent>& found) {
  bool dropped = false;
  // Dropping one byte at a time and reparsing after each lets a whole frame that begins inside the
  // stalled bytes still be found.
  while (buffered() > 0) {
    drop(1);
    dropped = true;
    while (auto event = next()) found.push_back(std::move(*event));
  }
  return dropped;
}

void FrameParser::drop(std::size_t count) {
  // Every dropped byte counts as garbage. When nothing remains, the buffer is reset instead of
  // growing.
  head_ += count;
  garbage_ += count;
  if (head_ == buffer_.size()) {
    buffer_.clear();
    head_ = 0;
  }
}

std::optional<ParseEvent> FrameParser::next() {
  for (;;) {
    const std::size_t available = buffer_.size() - head_;
    const std::uint8_t* p = buffer_.data() + head_;
    if (available == 0) return std::nullopt;
    if (p[0] != kMagic0) {
      // Skip to the next possible start in one step.
      const auto* found = std::find(p + 1, p + available, kMagic0);
      // When no magic byte follows, everything available is dropped.
      drop(static_cast<std::size_t>(found - p));
      continue;
    }
    if (available < 2) return std::nullopt;
    if (p[1] != kMagic1) {
      drop(1);
      continue;
    }
    if (available < kHeaderSize) return std::nullopt;
    const std::size_t length = (static_cast<std::size_t>(p[2]) << 8) | p[3];
    // A length over kMaxPayload means this was no frame start, so only its first byte is dropped.
    if (length > kMaxPayload) {
      drop(1);
      continue;
    }
    const std::size_t total = kHeaderSize + length + kTrailerSize;
    if (available < total) return std::nullopt;
    const std::uint16_t expected = crc16(p + 2, kHeaderSize - 2 + length);
    const std::uint16_t carried = static_cast<std::uint16_t>((p[total - 2] << 8) | p[total - 1]);
    ParseEvent event;
    event.frame.seq = p[4];
    event.frame.code = p[5];
    event.frame.status = p[6];
    std::copy(p + 7, p + 11, event.frame.access.begin());
    // A failed check drops just the first byte, so a genuine frame starting inside the damaged one
    // is still found. The rest of the damaged bytes are dropped later as garbage.
    if (expected != carried) {
      event.kind = ParseEvent::Kind::BadCheck;
      drop(1);
      return event;
    }
    event.frame.payload.assign(p + kHeaderSize, p + kHeaderSize + length);
    // A good frame's bytes are consumed without counting as garbage.
    head_ += total;
    if (head_ == buffer_.size()) {
      buffer_.clear();
      head_ = 0;
    }
    return event;
  }
}

}  // namespace tarvek::wire
