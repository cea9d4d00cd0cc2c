// Frame encoding and the resynchronising parser, hex conversion.
#include <gtest/gtest.h>

#include "wire/codes.h"
#include "wire/crc16.h"
#include "wire/frame.h"

namespace tarvek::wire {
namespace {

// Builds a Set frame with access code 7C3A whose payload byte i is i*7 cut to 8 bits (i=40 gives
// 280 mod 256 = 24), so payloads of different sizes differ and a shifted byte shows in the
// comparison.
Frame sample(std::uint8_t seq, std::size_t payload_size) {
  Frame f;
  f.seq = seq;
  f.code = op::kSet;
  f.status = 0;
  f.access = access_bytes("7C3A");
  for (std::size_t i = 0; i < payload_size; ++i) f.payload.push_back(static_cast<std::uint8_t>(i * 7));
  return f;
}

void expect_same(const Frame& a, const Frame& b) {
  EXPECT_EQ(a.seq, b.seq);
  EXPECT_EQ(a.code, b.code);
  EXPECT_EQ(a.status, b.status);
  EXPECT_EQ(a.access, b.access);
  EXPECT_EQ(a.payload, b.payload);
}

// Checks the routine against the CRC-16/CCITT-FALSE check value over the ASCII digits 1 to 9,
// which catches a wrong polynomial, start value or bit order.
TEST(Crc16, MatchesTheCcittFalseCheckValue) {
  const std::string check = "123456789";
  EXPECT_EQ(crc16(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0x29B1);
}

TEST(Frame, LayoutIsHeaderPayloadCheck) {
  // With a 3-byte payload and seq 9, bytes 0-1 must be the magic A5 5A, bytes 2-3 the length high
  // byte first (00 03), byte 4 the seq, and bytes 7-10 the characters '7' to 'A' of the access
  // code.
  const auto bytes = encode_frame(sample(9, 3));
  ASSERT_EQ(bytes.size(), kHeaderSize + 3 + kTrailerSize);
  EXPECT_EQ(bytes[0], 0xA5);
  EXPECT_EQ(bytes[1], 0x5A);
  EXPECT_EQ(bytes[2], 0);
  EXPECT_EQ(bytes[3], 3);
  EXPECT_EQ(bytes[4], 9);
  EXPECT_EQ(bytes[7], '7');
  EXPECT_EQ(bytes[10], 'A');
}

TEST(FrameParser, RoundTripsWholeAndBytewise) {
  // The sizes are empty, one byte, a middle size and the largest allowed payload; the seq is the
  // size cut to 8 bits so that each frame differs.
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{46}, kMaxPayload}) {
    const Frame f = sample(static_cast<std::uint8_t>(size), size);
    const auto bytes = encode_frame(f);
    FrameParser whole;
    whole.feed(bytes.data(), bytes.size());
    auto event = whole.next();
    ASSERT_TRUE(event) << size;
    EXPECT_EQ(event->kind, ParseEvent::Kind::Frame);
    expect_same(event->frame, f);
    EXPECT_FALSE(whole.next());

    FrameParser bytewise;
    std::optional<ParseEvent> got;
    // Fed one byte at a time, the parser must keep the partial frame across feed calls and give
    // nothing until the last byte arrives.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      bytewise.feed(&bytes[i], 1);
      got = bytewise.next();
      if (i + 1 < bytes.size()) {
        ASSERT_FALSE(got) << size << " at " << i;
      }
    }
    ASSERT_TRUE(got);
    expect_same(got->frame, f);
  }
}

// Each prefix breaks sync in a different way: bytes without the magic, a repeated first magic
// byte, a header announcing a length over the maximum, and a header announcing two payload bytes
// with no complete frame behind it.
TEST(FrameParser, SkipsGarbageAndFindsTheNextFrame) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> prefix;
  } cases[] = {
      {"noise", {0x00, 0x13, 0xFF, 0x5A}},
      {"lone magic", {0xA5, 0xA5, 0x00}},
      {"length too large", {0xA5, 0x5A, 0xFF, 0xFF, 1, 2, 3, 4, 5, 6, 7}},
      {"truncated frame", {0xA5, 0x5A, 0x00, 0x02, 1, 0, 0, 0, 0, 0, 0, 9}},
  };
  for (const auto& k : cases) {
    const Frame f = sample(3, 10);
    auto bytes = k.prefix;
    const auto frame = encode_frame(f);
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    FrameParser parser;
    parser.feed(bytes.data(), bytes.size());
    std::optional<ParseEvent> good;
    // Drains every event and keeps only a whole frame, since the prefix may also produce other
    // events.
    while (auto event = parser.next()) {
      if (event->kind == ParseEvent::Kind::Frame) good = event;
    }
    ASSERT_TRUE(good) << k.name;
    expect_same(good->frame, f);
    EXPECT_GT(parser.garbage_bytes(), 0u) << k.name;
  }
}

TEST(FrameParser, ReportsADamagedFrameOnceAndKeepsTheNext) {
  auto damaged = encode_frame(sample(1, 20));
  // Flipping one bit of byte 15 breaks the check; the parser must report one BadCheck with the
  // header still readable as seq 1, then recover the frame after it.
  damaged[15] ^= 0x01;
  const auto good = encode_frame(sample(2, 20));
  std::vector<std::uint8_t> bytes = damaged;
  bytes.insert(bytes.end(), good.begin(), good.end());
  FrameParser parser;
  parser.feed(bytes.data(), bytes.size());
  int bad = 0;
  std::optional<Frame> found;
  while (auto event = parser.next()) {
    if (event->kind == ParseEvent::Kind::BadCheck) {
      ++bad;
      EXPECT_EQ(event->frame.seq, 1);
    } else {
      found = event->frame;
    }
  }
  EXPECT_EQ(bad, 1);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->seq, 2);
}

TEST(AccessBytes, PadsShortCodesWithZeros) {
  // Codes shorter than four characters are padded with zero bytes, and a null code gives four
  // zeros.
  EXPECT_EQ(access_bytes("7C3A"), (std::array<std::uint8_t, 4>{'7', 'C', '3', 'A'}));
  EXPECT_EQ(access_bytes("AB"), (std::array<std::uint8_t, 4>{'A', 'B', 0, 0}));
  EXPECT_EQ(access_bytes(nullptr), (std::array<std::uint8_t, 4>{}));
}

}  // namespace
}  // namespace tarvek::wire
