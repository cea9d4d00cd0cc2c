// Numbers both ends of the wire agree on: operation codes, result codes,
// frame limits and the transmitter's memory layout.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarvek::wire {

// Request and response codes; the same numbers the program passes to
// PL_DoCommSession as two hexadecimal digits.
namespace op {
inline constexpr std::uint8_t kSet = 0x00;
inline constexpr std::uint8_t kGet = 0x01;
inline constexpr std::uint8_t kMemoryAnswer = 0x02;  // answer to Set and Get
inline constexpr std::uint8_t kGetEvCnt = 0x03;
inline constexpr std::uint8_t kEvCntAnswer = 0x04;
inline constexpr std::uint8_t kGetEvent = 0x05;
inline constexpr std::uint8_t kEventAnswer = 0x06;
inline constexpr std::uint8_t kGetVer = 0x07;
inline constexpr std::uint8_t kVerAnswer = 0x08;
inline constexpr std::uint8_t kSetTime = 0x09;
inline constexpr std::uint8_t kGetTime = 0x0A;
inline constexpr std::uint8_t kTimeAnswer = 0x0B;
// Sent by a transmitter that calls in over UDP, until the computer asks.
inline constexpr std::uint8_t kHello = 0x7E;
// The transmitter's answer to a request it could not take apart.
inline constexpr std::uint8_t kReject = 0x7F;
}  // namespace op

// Result codes carried in a frame's status byte and returned by the libraries.
namespace result {
inline constexpr std::uint8_t kOk = 0;
inline constexpr std::uint8_t kWriteError = 1;
inline constexpr std::uint8_t kReadError = 2;  // includes: no answer in time
inline constexpr std::uint8_t kWrongResponseCode = 3;
inline constexpr std::uint8_t kNotDone = 4;
inline constexpr std::uint8_t kNotReady = 5;
inline constexpr std::uint8_t kUserAbort = 6;
inline constexpr std::uint8_t kAccessError = 7;
inline constexpr std::uint8_t kBadArguments = 8;
inline constexpr std::uint8_t kWrongLength = 9;
inline constexpr std::uint8_t kVerifyError = 10;  // integrity check failed
inline constexpr std::uint8_t kTooLong = 11;
inline constexpr std::uint8_t kBadValue = 12;
inline constexpr std::uint8_t kBadStructure = 13;  // garbage instead of a frame
inline constexpr std::uint8_t kWrongAccessCode = 14;
inline constexpr std::uint8_t kLinkLost = 15;
inline constexpr std::uint8_t kOutOfRange = 16;
// The libraries' own: the connection asked for encryption, which no
// library offers yet (so nothing is sent in the clear instead).
inline constexpr std::uint8_t kEncryptionUnsupported = 17;
inline constexpr std::uint8_t kLast = 17;
}  // namespace result

// Frame layout limits.
inline constexpr std::size_t kHeaderSize = 11;  // magic 2, length 2, seq, code, status, access 4
inline constexpr std::size_t kTrailerSize = 2;  // CRC
// The longest payload the protocol carries: the version answer (identifier
// and text). A receiver takes a larger length for damage at once instead of
// waiting for bytes that will never come.
inline constexpr std::size_t kMaxPayload = 64;
inline constexpr std::uint8_t kMagic0 = 0xA5;
inline constexpr std::uint8_t kMagic1 = 0x5A;

// The transmitter's configuration memory and what it accepts.
inline constexpr std::size_t kMemorySize = 0x1620;
inline constexpr std::uint16_t kAccessCodeAddress = 0x161C;
inline constexpr std::size_t kMaxChunk = 44;
inline constexpr std::size_t kMaxEvents = 2000;
inline constexpr std::size_t kEventRecordSize = 8;
inline constexpr std::uint32_t kDeviceId = 45;

}  // namespace tarvek::wire
