// Command-line parsing of kt512-sim.
#include "sim/core/sim_options.h"

#include <charconv>
#include <limits>

#include "wire/codes.h"

namespace tarvek::sim {
namespace {

// Parses into unsigned long long and compares against max before narrowing, so a value too large
// for T is refused rather than wrapped. For example, "256" fails for std::uint8_t with a max of
// 255.
template <class T>
bool parse_number(const std::string& text, T max, T& out) {
  unsigned long long value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars accepts no sign or leading blanks here, so "-1" and " 5" fail, and empty text fails
  // too.
  if (ec != std::errc() || ptr != end || text.empty() || value > static_cast<unsigned long long>(max)) return false;
  out = static_cast<T>(value);
  return true;
}

}  // namespace

bool parse_call_in(const std::string& text, CallInTarget& target) {
  // The first colon ends the transport and the last colon starts the port, so the host may itself
  // contain colons, as an IPv6 address does.
  const auto first = text.find(':');
  const auto last = text.rfind(':');
  // Fewer than two colons leave no host and port to split.
  if (first == std::string::npos || last == first) return false;
  const std::string kind = text.substr(0, first);
  if (kind != "tcp" && kind != "udp") return false;
  // Target fields are written as parsing goes, so a false result can leave target partly filled.
  target.tcp = kind == "tcp";
  target.host = text.substr(first + 1, last - first - 1);
  // Square brackets around the host are removed, so "udp:[::1]:5000" gives host "::1" and port
  // 5000.
  if (target.host.size() > 2 && target.host.front() == '[' && target.host.back() == ']') {
    target.host = target.host.substr(1, target.host.size() - 2);
  }
  // An empty host and port 0 are both refused.
  return !target.host.empty() && parse_number<std::uint16_t>(text.substr(last + 1), 65535, target.port) &&
         target.port != 0;
}

bool parse_damage_every(const std::string& text, unsigned& every, DamageKind& kind) {
  const auto colon = text.find(':');
  // Without a colon, the kind stays Check. "4" means every 4th frame with a check fault, while
  // "4:magic" picks that kind instead.
  kind = DamageKind::Check;
  if (colon != std::string::npos) {
    const auto parsed = parse_damage_kind(text.substr(colon + 1));
    if (!parsed) return false;
    kind = *parsed;
  }
  // substr(0, npos) is the whole text when there is no colon. A count of 0 is accepted.
  return parse_number<unsigned>(text.substr(0, colon), std::numeric_limits<unsigned>::max(), every);
}

// The text is kept separate from the parsers, so an option or command added to parse_options or
// parse_command needs its own line here as well.
const char* usage_text() {
  return "usage: kt512-sim [options]\n"
         "Transports:\n"
         "  --pty                serve on a pseudo-terminal; prints 'pty PATH'\n"
         "  --pty-link PATH      also keep a symbolic link PATH to the pseudo-terminal\n"
         "  --tcp PORT           serve TCP on 127.0.0.1:PORT (0 picks one); prints 'tcp-port N'\n"
         "  --udp PORT           serve UDP on 127.0.0.1:PORT (0 picks one); prints 'udp-port N'\n"
         "  --call-in tcp|udp:HOST:PORT  call a waiting computer, retrying until it answers\n"
         "  --stdin-commands     take commands from standard input, one a line (below)\n"
         "Device:\n"
         "  --memory FILE        configuration memory file; created holding the factory\n"
         "                       configuration when absent; refused when of another size\n"
         "                       or when its folder takes no new files\n"
         "  --access-code CODE   access code of a new memory (7C3A)\n"
         "  --device-id N        device identifier reported by the version read (45)\n"
         "  --version TEXT       firmware version text, up to 60 characters (1.0210)\n"
         "  --events N           seed the event log with N events (0-2000) using every code\n"
         "  --events-file FILE   event log from FILE: one 8-byte record a line as 16 hex\n"
         "                       digits (blanks allowed, '#' comments); first line = index 0,\n"
         "                       the newest\n"
         "  --clock YYMMDDhhmmss the clock's time at start (12 hex digits); digits that are\n"
         "                       no time (300230...) are answered as given until a SetTime\n"
         "  --clock-stopped      the clock does not run\n"
         "Faults aimed at a session (repeatable):\n"
         "  --fault SELECTOR:ACTIONS[:always|:once]   (once when not said)\n"
         "     SELECTOR  any | OP | OP@ADDR (Set/Get, 4 hex digits) | GetEvent@INDEX\n"
         "               | OP#N (the Nth OP since start) | any#N (the Nth session)\n"
         "               OP: GetVer Set Get SetTime GetTime GetEvCnt GetEvent\n"
         "     ACTIONS   comma-separated: fail=CODE (answer CODE, do nothing)\n"
         "               drop (request lost: no work, no answer)\n"
         "               drop-answer (work done, answer lost; a resend gets it)\n"
         "               close (hang up instead of answering) | delay=MS\n"
         "               damage=check|length|magic (spoil the answer)\n"
         "               stray=N (N garbage bytes at once, before the answer)\n"
         "               unstored (Set only: acknowledged but not stored)\n"
         "               short=N (a well-formed answer without its last N bytes)\n"
         "               echo=HHHH (Set/Get: the answer names another address)\n"
         "     e.g. --fault Set@01B8:fail=5  --fault GetEvent#5:drop:always\n"
         "          --fault Get@0000:stray=1,delay=1500\n"
         "Line faults:\n"
         "  --damage-every N[:KIND]  spoil every Nth frame sent; KIND check (default),\n"
         "                       length, magic or stray\n"
         "  --corrupt-every N    the same as --damage-every N:check\n"
         "  --udp-loss N         lose about one UDP datagram in N, either way (random)\n"
         "  --seed S             seed of the datagram losses (1)\n"
         "  --drop-after N       close each link after N sessions on it\n"
         "  --delay-ms MS        answer MS milliseconds late\n"
         "  --delay-session N    ...only in session N (default: every session)\n"
         "  --fail-session N     answer session N with --fail-code without doing it\n"
         "  --fail-code C        result code for --fail-session (1-255)\n"
         "  --baud B             pace the pseudo-terminal as a serial line at B baud\n"
         "  -v, --verbose        one line per session:\n"
         "                       'session N TRANSPORT OP [ADDR] -> STATUS [notes]'\n"
         "                       ('repeat N ...' for a resent request answered again)\n"
         "Commands (--stdin-commands), each answered 'ok LINE' or 'error WHY':\n"
         "  call-in tcp|udp:HOST:PORT   call the computer now (the user's SMS);\n"
         "                       answered 'call-in tcp|udp HOST:PORT'\n"
         "  fault RULE           add a rule as --fault\n"
         "  faults-clear         remove every rule\n"
         "  damage-every N[:KIND]  as the option; 0 stops it\n"
         "  udp-loss N           as the option; 0 stops it\n"
         "  clock YYMMDDhhmmss [stopped]   set the clock as --clock\n"
         "  clock host           back to the host's time, running\n"
         "  event HEX16          add a record as the newest event\n"
         "  events-file FILE     replace the event log from FILE\n"
         "  events-clear         empty the event log\n"
         "  quit                 stop\n"
         "Prints 'ready' when every transport is up; SIGINT/SIGTERM end it cleanly.\n";
}

ParsedOptions parse_options(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  SimOptions o;
  // fail stores the message and returns parsed before options are assigned, so the first error
  // ends the parse.
  auto fail = [&](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Help returns at once and ignores any arguments after it. Arguments before it have already
    // been checked.
    if (arg == "-h" || arg == "--help") {
      parsed.help = true;
      return parsed;
    }
    if (arg == "-v" || arg == "--verbose") {
      o.verbose = true;
      continue;
    }
    if (arg == "--pty") {
      o.pty = true;
      continue;
    }
    if (arg == "--stdin-commands") {
      o.stdin_commands = true;
      continue;
    }
    if (arg == "--clock-stopped") {
      o.clock_stopped = true;
      continue;
    }
    // Every option not handled above takes the next argument as its value, even one that starts
    // with "--". So "--memory --pty" stores "--pty" as the file name.
    if (i + 1 >= args.size()) return fail("missing value after " + arg);
    const std::string& value = args[++i];
    bool ok = true;
    unsigned number = 0;
    constexpr unsigned kMax = std::numeric_limits<unsigned>::max();
    if (arg == "--memory") {
      o.memory_file = value;
    } else if (arg == "--device-id") {
      // The identifier takes the full 32-bit range.
      ok = parse_number<std::uint32_t>(value, std::numeric_limits<std::uint32_t>::max(), o.identity.id);
    } else if (arg == "--version") {
      // The version answer carries the identifier (4 bytes) and the text
      // within one frame.
      ok = !value.empty() && value.size() <= wire::kMaxPayload - 4;
      o.identity.version = value;
    } else if (arg == "--events") {
      // Up to 2000 seeded events are allowed. 0 means none and stays compatible with
      // --events-file.
      ok = parse_number<unsigned>(value, 2000, number);
      o.events = number;
    } else if (arg == "--pty-link") {
      // A link needs the pseudo-terminal, so --pty-link turns --pty on as well.
      o.pty = true;
      o.pty_link = value;
    } else if (arg == "--tcp") {
      std::uint16_t port = 0;
      // 0 passes here, and the usage text describes it as picking a free port.
      ok = parse_number<std::uint16_t>(value, 65535, port);
      o.tcp_port = port;
    } else if (arg == "--udp") {
      std::uint16_t port = 0;
      ok = parse_number<std::uint16_t>(value, 65535, port);
      o.udp_port = port;
    } else if (arg == "--call-in") {
      CallInTarget target;
      ok = parse_call_in(value, target);
      o.call_in = target;
    } else if (arg == "--drop-after") {
      ok = parse_number<unsigned>(value, kMax, o.faults.drop_after);
    } else if (arg == "--corrupt-every") {
      // --corrupt-every and --damage-every write the same fields, so whichever comes last decides
      // both count and kind.
      ok = parse_number<unsigned>(value, kMax, o.faults.corrupt_every);
      o.faults.corrupt_kind = DamageKind::Check;
    } else if (arg == "--damage-every") {
      ok = parse_damage_every(value, o.faults.corrupt_every, o.faults.corrupt_kind);
    } else if (arg == "--udp-loss") {
      ok = parse_number<unsigned>(value, kMax, o.faults.udp_loss);
    } else if (arg == "--seed") {
      ok = parse_number<std::uint32_t>(value, std::numeric_limits<std::uint32_t>::max(), o.faults.seed);
    } else if (arg == "--fault") {
      std::string why;
      auto rule = parse_fault_rule(value, why);
      if (!rule) return fail("bad value for --fault: " + value + ": " + why);
      // Rules accumulate in command-line order.
      o.faults.rules.push_back(std::move(*rule));
    } else if (arg == "--clock") {
      // bcd_from_text checks the digits, and an empty result fails the option.
      o.clock = bcd_from_text(value);
      ok = o.clock.has_value();
    } else if (arg == "--events-file") {
      o.events_file = value;
      // Only emptiness is checked here, and the file is not opened.
      ok = !value.empty();
    } else if (arg == "--access-code") {
      o.access_code = value;
      ok = !value.empty() && value.size() <= 4;
    } else if (arg == "--delay-ms") {
      // Delays are capped at 600000 ms, the same bound the delay= fault action uses.
      ok = parse_number<unsigned>(value, 600000, o.faults.delay_ms);
    } else if (arg == "--delay-session") {
      ok = parse_number<unsigned>(value, kMax, o.faults.delay_session);
    } else if (arg == "--fail-session") {
      ok = parse_number<unsigned>(value, kMax, o.faults.fail_session);
    } else if (arg == "--fail-code") {
      // The code must be 1 to 255. 0 is refused here and is used below to mean that no code was
      // given.
      ok = parse_number<std::uint8_t>(value, 255, o.faults.fail_code) && o.faults.fail_code != 0;
    } else if (arg == "--baud") {
      // Only rates from 50 to 4000000 baud are taken.
      ok = parse_number<unsigned>(value, 4000000, o.faults.baud) && o.faults.baud >= 50;
    } else {
      --i;
      return fail("unknown option " + arg);
    }
    // Every value option reaches this one check, so the message shows the option together with its
    // raw value.
    if (!ok) return fail("bad value for " + arg + ": " + value);
  }
  // The cross-checks run after the loop, so options may come in any order. "--fail-code 5
  // --fail-session 2" and its reverse are equivalent.
  if (o.faults.fail_session != 0 && o.faults.fail_code == 0) return fail("--fail-session needs --fail-code");
  // An explicit --events 0 counts as not given, so it may be combined with --events-file.
  if (o.events != 0 && !o.events_file.empty()) return fail("give --events or --events-file, not both");
  // --stdin-commands alone passes this check, since a call-in command can then start a link later.
  if (!o.pty && !o.tcp_port && !o.udp_port && !o.call_in && !o.stdin_commands) {
    return fail("no transport: give --pty, --tcp, --udp, --call-in or --stdin-commands");
  }
  parsed.options = std::move(o);
  return parsed;
}

}  // namespace tarvek::sim
