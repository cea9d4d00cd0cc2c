// Between the transports and the device: counts sessions, applies the
// fault switches, logs one line per session and encodes the answers.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "sim/core/device.h"
#include "wire/frame.h"

namespace tarvek::sim {

struct FaultOptions {
  unsigned drop_after = 0;     // close each link after this many sessions on it
  unsigned corrupt_every = 0;  // damage every Nth frame sent
  unsigned delay_ms = 0;       // answer this much later...
  unsigned delay_session = 0;  // ...only in this session (0: in every one)
  unsigned fail_session = 0;   // answer this session with fail_code, doing nothing
  std::uint8_t fail_code = 0;
  unsigned baud = 0;           // pace a serial link as if it ran at this rate
};

// What a transport keeps per link (connection, pseudo-terminal, UDP peer).
struct LinkState {
  std::uint64_t sessions = 0;
};

struct Reply {
  std::vector<std::uint8_t> bytes;
  std::chrono::milliseconds delay{0};
  bool drop_after = false;  // close the link once these bytes are out
};

class Engine {
 public:
  Engine(Device& device, FaultOptions faults, std::ostream* session_log)
      : device_(device), faults_(faults), log_(session_log) {}

  // The reply to one parsed frame, or none when there is nothing to say.
  // A frame that failed its check is answered with a reject carrying the
  // verification error; it is not a session.
  std::optional<Reply> on_event(const wire::ParseEvent& event, LinkState& link, std::string_view transport);

  // What a calling-in transmitter sends until the computer speaks.
  std::vector<std::uint8_t> hello_frame();

  const FaultOptions& faults() const { return faults_; }
  std::uint64_t sessions() const { return sessions_; }

 private:
  std::vector<std::uint8_t> encode(const wire::Frame& frame);

  Device& device_;
  FaultOptions faults_;
  std::ostream* log_;
  std::uint64_t sessions_ = 0;
  std::uint64_t frames_sent_ = 0;
};

}  // namespace tarvek::sim
