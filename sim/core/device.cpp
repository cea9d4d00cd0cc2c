// Request handling of the simulated transmitter.
#include "sim/core/device.h"

#include <cstdio>

#include "wire/codes.h"

namespace tarvek::sim {

namespace op = wire::op;
namespace result = wire::result;

// Set and Get share the memory answer, and SetTime and GetTime share the time answer; any other
// code gets kReject, which handle takes as an unknown request.
std::uint8_t Device::answer_code(std::uint8_t request_code) {
  switch (request_code) {
    case op::kSet: case op::kGet: return op::kMemoryAnswer;
    case op::kGetEvCnt: return op::kEvCntAnswer;
    case op::kGetEvent: return op::kEventAnswer;
    case op::kGetVer: return op::kVerAnswer;
    case op::kSetTime: case op::kGetTime: return op::kTimeAnswer;
    default: return op::kReject;
  }
}

const char* Device::operation_name(std::uint8_t request_code) {
  switch (request_code) {
    case op::kSet: return "Set";
    case op::kGet: return "Get";
    case op::kGetEvCnt: return "GetEvCnt";
    case op::kGetEvent: return "GetEvent";
    case op::kGetVer: return "GetVer";
    case op::kSetTime: return "SetTime";
    case op::kGetTime: return "GetTime";
    default: return "unknown";
  }
}

namespace {

// Reads p[at] and p[at+1] big-endian without checking either index, so callers check the payload
// size first.
std::uint16_t be16(const std::vector<std::uint8_t>& p, std::size_t at) {
  return static_cast<std::uint16_t>((p[at] << 8) | p[at + 1]);
}

void put16(std::vector<std::uint8_t>& p, std::uint16_t v) {
  p.push_back(static_cast<std::uint8_t>(v >> 8));
  p.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

// Range checks shared by Set and Get: status, or 0 when the block is valid.
std::uint8_t check_block(std::uint16_t address, std::size_t length) {
  if (length == 0) return result::kBadValue;
  if (length > wire::kMaxChunk) return result::kTooLong;
  // Widened to size_t so the sum cannot wrap: address 0xFFFF with length 2 gives 0x10001, past the
  // memory, not 1.
  if (std::size_t{address} + length > wire::kMemorySize) return result::kOutOfRange;
  return result::kOk;
}

// Masked to 16 bits and zero-padded, so 0x2C prints as "002C".
std::string hex4(unsigned v) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", v & 0xFFFF);
  return text;
}

}  // namespace

// Copying seq lets the caller pair the answer with its request. Every failure goes through fail,
// which also clears any payload already built, so a failed answer carries only its status.
wire::Frame Device::handle(const wire::Frame& request, std::string* summary, bool store) {
  wire::Frame answer;
  answer.seq = request.seq;
  answer.code = answer_code(request.code);
  std::string note = operation_name(request.code);
  const auto& p = request.payload;
  auto fail = [&](std::uint8_t status) {
    answer.status = status;
    answer.payload.clear();
  };

  if (answer.code == op::kReject) {
    fail(result::kBadArguments);
  } else if (request.code == op::kGetVer) {
    // The version read carries no access code: it is how the program finds
    // out what it is talking to.
    const auto id = identity_.id;
    answer.payload = {static_cast<std::uint8_t>(id >> 24), static_cast<std::uint8_t>(id >> 16),
                      static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id)};
    answer.payload.insert(answer.payload.end(), identity_.version.begin(), identity_.version.end());
  } else if (request.access != memory_.access_code()) {
    fail(result::kWrongAccessCode);
  } else {
    switch (request.code) {
      case op::kSet: {
        if (p.size() < 2) {
          fail(result::kBadStructure);
          break;
        }
        const std::uint16_t address = be16(p, 0);
        // A Set payload is a two-byte address followed by the data, so the data length is whatever
        // follows: 46 payload bytes give the address and 44 data bytes.
        const std::size_t length = p.size() - 2;
        note.append(" ").append(hex4(address)).append("+").append(std::to_string(length));
        if (const auto status = check_block(address, length)) {
          fail(status);
          break;
        }
        std::string error;
        // With store false, memory is never touched, yet the status stays 0, so the Set still
        // looks accepted.
        if (store && !memory_.write(address, std::span(p).subspan(2), error)) {
          note.append(" (").append(error).append(")");
          fail(result::kWriteError);
        }
        break;
      }
      case op::kGet: {
        if (p.size() != 3) {
          fail(result::kBadStructure);
          break;
        }
        const std::uint16_t address = be16(p, 0);
        // A Get payload is the address and then a one-byte length, so at most 255 bytes are asked
        // for, and kMaxChunk can limit that further.
        const std::size_t length = p[2];
        note.append(" ").append(hex4(address)).append("+").append(std::to_string(length));
        if (const auto status = check_block(address, length)) {
          fail(status);
          break;
        }
        // The answer repeats the address before the bytes, which check_block has already placed
        // inside memory.
        put16(answer.payload, address);
        const auto& bytes = memory_.bytes();
        answer.payload.insert(answer.payload.end(), bytes.begin() + address, bytes.begin() + address + length);
        break;
      }
      case op::kGetEvCnt:
        // The event count is cut to 16 bits.
        put16(answer.payload, static_cast<std::uint16_t>(events_.size()));
        break;
      case op::kGetEvent: {
        if (p.size() != 2) {
          fail(result::kBadStructure);
          break;
        }
        const std::uint16_t index = be16(p, 0);
        note.append(" ").append(std::to_string(index));
        // After the range check, the answer repeats the index before the stored record.
        if (index >= events_.size()) {
          fail(result::kOutOfRange);
          break;
        }
        put16(answer.payload, index);
        const auto& record = events_.at(index);
        answer.payload.insert(answer.payload.end(), record.begin(), record.end());
        break;
      }
      case op::kSetTime: {
        if (p.size() != 6) {
          fail(result::kBadStructure);
          break;
        }
        // clock_.set refuses non-BCD bytes and dates that do not exist. On success the answer
        // carries the clock's reading taken just after setting it.
        if (!clock_.set(p)) {
          fail(result::kBadValue);
          break;
        }
        const auto now = clock_.now();
        answer.payload.assign(now.begin(), now.end());
        break;
      }
      case op::kGetTime: {
        const auto now = clock_.now();
        answer.payload.assign(now.begin(), now.end());
        break;
      }
      default:
        fail(result::kBadArguments);
    }
  }
  // The summary is written even on failure, and it carries the address or index when parsing got
  // that far.
  if (summary != nullptr) *summary = note;
  return answer;
}

}  // namespace tarvek::sim
