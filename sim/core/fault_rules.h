// Faults aimed at what a session does ("the Set at 01B8", "the 5th
// GetEvent"), not at a global session count, and the damage they do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvek::sim {

// How an answer frame is spoiled on its way out.
enum class DamageKind { Check, Length, Magic, Stray };

struct FaultRule {
  // What the rule hits: a request code (none: any request), an address for
  // Set/Get or an event index for GetEvent, and the nth request of that
  // operation since start (the nth session of the run for "any"; 0: every).
  std::optional<std::uint8_t> op;
  std::optional<unsigned> target;
  unsigned nth = 0;
  bool always = false;  // else the rule is spent after its first hit

  // What it does; several may combine ("stray=2,delay=1500").
  std::optional<std::uint8_t> fail_code;  // answer with this status, do nothing
  bool drop = false;                      // the request is lost: no work, no answer
  bool drop_answer = false;               // the work is done, the answer is lost
  bool close = false;                     // hang up instead of answering, no work
  bool unstored = false;                  // a Set is acknowledged but not stored
  unsigned delay_ms = 0;
  std::optional<DamageKind> damage;
  unsigned stray = 0;  // garbage bytes sent at once, before the (late) answer
  // A well-formed answer with wrong content, which only the computer's own
  // checks can catch: the last `cut` payload bytes left out, and a memory
  // answer that echoes another address.
  unsigned cut = 0;
  std::optional<std::uint16_t> echo;

  std::string text;  // as given, for the session log
};

// "SELECTOR:ACTIONS[:always|:once]", for example "Set@01B8:fail=5",
// "GetEvent#5:drop:always", "Get@0000:stray=1,delay=1500", "any#3:close".
// SELECTOR: any | OPERATION | OPERATION@TARGET | OPERATION#N | any#N, where
// OPERATION is GetVer, Set, Get, SetTime, GetTime, GetEvCnt or GetEvent
// (any letter case), TARGET the 4 hex digits of a Set/Get address or the
// decimal index of a GetEvent. None, with a reason in `error`, when the text
// is not a rule.
std::optional<FaultRule> parse_fault_rule(const std::string& text, std::string& error);

// "check", "length", "magic" or "stray".
std::optional<DamageKind> parse_damage_kind(const std::string& text);

// Spoils an encoded frame in place. Stray bytes are put in front of it.
void apply_damage(std::vector<std::uint8_t>& frame, DamageKind kind, unsigned stray_count = 1);

// `count` bytes that cannot begin a frame.
std::vector<std::uint8_t> stray_bytes(unsigned count);

// The target a request aims at (Set/Get address, GetEvent index), if any.
std::optional<unsigned> request_target(std::uint8_t code, const std::vector<std::uint8_t>& payload);

}  // namespace tarvek::sim
