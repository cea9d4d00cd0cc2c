// Between the transports and the device: counts sessions, answers a
// repeated request from its last answer, applies the fault rules and the
// damage switches, logs one line per session and encodes the answers.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string_view>
#include <vector>

#include "sim/core/device.h"
#include "sim/core/fault_rules.h"
#include "wire/frame.h"

namespace tarvek::sim {

struct FaultOptions {
  unsigned drop_after = 0;     // close each link after this many sessions on it
  unsigned corrupt_every = 0;  // damage every Nth frame sent...
  DamageKind corrupt_kind = DamageKind::Check;  // ...this way
  unsigned delay_ms = 0;       // answer this much later...
  unsigned delay_session = 0;  // ...only in this session (0: in every one)
  unsigned fail_session = 0;   // answer this session with fail_code, doing nothing
  std::uint8_t fail_code = 0;
  unsigned baud = 0;           // pace a serial link as if it ran at this rate
  unsigned udp_loss = 0;       // lose about one UDP datagram in this many, either way
  std::uint32_t seed = 1;      // of the datagram losses, so that a run can be repeated
  std::vector<FaultRule> rules;
};

// The last request a link carried, so that a resent one (same sequence
// number, same bytes) is answered again without doing the work twice.
struct LastExchange {
  wire::Frame request;
  std::uint64_t session = 0;
  unsigned op_count = 0;                // the how-manyth request of its operation
  std::optional<wire::Frame> answer;    // once the work was done
  std::chrono::steady_clock::time_point answer_due;  // when the (delayed) answer leaves
};

// What a transport keeps per link (connection, pseudo-terminal, UDP peer).
struct LinkState {
  std::uint64_t sessions = 0;
  std::optional<LastExchange> last;
};

struct Reply {
  std::vector<std::uint8_t> lead;   // stray bytes, sent at once
  std::vector<std::uint8_t> bytes;  // the answer, sent after `delay`; empty: no answer
  std::chrono::milliseconds delay{0};
  bool drop_after = false;  // close the link once these bytes are out
  bool close_now = false;   // hang up without answering
};

class Engine {
 public:
  Engine(Device& device, FaultOptions faults, std::ostream* session_log);

  // The reply to one parsed frame, or none when there is nothing to say.
  // A frame that failed its check is answered with a reject carrying the
  // verification error; it is not a session.
  std::optional<Reply> on_event(const wire::ParseEvent& event, LinkState& link, std::string_view transport);

  // What a calling-in transmitter sends first (TCP), or until the computer
  // speaks (UDP): its device identifier and access code.
  std::vector<std::uint8_t> hello_frame();

  // Whether the next UDP datagram (either way) is lost.
  bool lose_datagram();

  // Changed while running (commands on standard input).
  void add_rule(FaultRule rule) { faults_.rules.push_back(std::move(rule)); }
  void clear_rules() { faults_.rules.clear(); }
  void set_damage_every(unsigned every, DamageKind kind);
  void set_udp_loss(unsigned one_in);

  const FaultOptions& faults() const { return faults_; }
  std::uint64_t sessions() const { return sessions_; }

 private:
  struct Effect {
    std::optional<std::uint8_t> fail_code;
    bool drop = false, drop_answer = false, close = false, unstored = false;
    unsigned delay_ms = 0;
    std::optional<DamageKind> damage;
    unsigned stray = 0;
    unsigned cut = 0;
    std::optional<std::uint16_t> echo;
    std::string notes;
  };
  Effect effect_for(const wire::Frame& request, std::uint64_t session, unsigned op_count);
  std::vector<std::uint8_t> encode(const wire::Frame& frame, std::optional<DamageKind> damage);

  Device& device_;
  FaultOptions faults_;
  std::ostream* log_;
  std::uint64_t sessions_ = 0;
  std::uint64_t frames_sent_ = 0;
  std::map<std::uint8_t, unsigned> op_counts_;
  std::mt19937 random_;
};

}  // namespace tarvek::sim
