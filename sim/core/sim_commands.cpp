// Parsing of the simulator's command lines.
#include "sim/core/sim_commands.h"

#include <charconv>

namespace tarvek::sim {
namespace {

// from_chars into unsigned refuses empty text, signs, trailing characters and values that overflow
// unsigned. There is no smaller upper bound.
bool parse_count(const std::string& text, unsigned& out) {
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

std::optional<SimCommand> parse_command(const std::string& line, std::string& error) {
  // Only the first space splits the line, so rest keeps any further spaces. Verbs are
  // case-sensitive.
  const auto space = line.find(' ');
  const std::string verb = line.substr(0, space);
  const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
  SimCommand c;
  // bad sets error and returns none, so each branch can fail in one statement.
  auto bad = [&](std::string why) -> std::optional<SimCommand> {
    error = std::move(why);
    return std::nullopt;
  };
  using K = SimCommand::Kind;
  // "quit" and the other bare verbs take no argument, so "quit now" falls through to the
  // unknown-command error.
  if (verb == "quit" && rest.empty()) {
    c.kind = K::Quit;
  } else if (verb == "call-in") {
    c.kind = K::CallIn;
    if (!parse_call_in(rest, c.call_in)) return bad("call-in needs tcp|udp:HOST:PORT");
  } else if (verb == "fault") {
    c.kind = K::AddFault;
    auto rule = parse_fault_rule(rest, error);
    // error was already filled by parse_fault_rule, so its reason is passed on unchanged.
    if (!rule) return std::nullopt;
    c.rule = std::move(*rule);
  } else if (verb == "faults-clear" && rest.empty()) {
    c.kind = K::ClearFaults;
  } else if (verb == "damage-every") {
    c.kind = K::DamageEvery;
    if (!parse_damage_every(rest, c.number, c.damage)) return bad("damage-every needs N[:check|length|magic|stray]");
  } else if (verb == "udp-loss") {
    c.kind = K::UdpLoss;
    if (!parse_count(rest, c.number)) return bad("udp-loss needs a number");
  } else if (verb == "clock" && rest == "host") {
    c.kind = K::HostClock;
  } else if (verb == "clock") {
    c.kind = K::SetClock;
    std::string digits = rest;
    // A second word is allowed only if it is "stopped", and the digits are the text before it.
    if (const auto blank = rest.find(' '); blank != std::string::npos) {
      if (rest.substr(blank + 1) != "stopped") return bad("clock YYMMDDhhmmss [stopped] | clock host");
      c.stopped = true;
      digits = rest.substr(0, blank);
    }
    const auto bytes = bcd_from_text(digits);
    if (!bytes) return bad("clock needs 12 hexadecimal digits");
    c.clock = *bytes;
  } else if (verb == "event") {
    c.kind = K::AddEvent;
    const auto record = parse_event_record(rest);
    if (!record) return bad("event needs 16 hexadecimal digits");
    c.event = *record;
  } else if (verb == "events-file") {
    c.kind = K::EventsFile;
    // The path is stored as given, and the file is not opened here.
    if (rest.empty()) return bad("events-file needs a file");
    c.path = rest;
  } else if (verb == "events-clear" && rest.empty()) {
    c.kind = K::ClearEvents;
  } else {
    return bad("unknown command: " + line);
  }
  return c;
}

}  // namespace tarvek::sim
