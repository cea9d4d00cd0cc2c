// The simulator's command line.
#include <gtest/gtest.h>

#include "sim/core/sim_commands.h"
#include "sim/core/sim_options.h"
#include "wire/codes.h"

namespace tarvek::sim {
namespace {

// Several flag pairs are chosen to show how values combine: --pty-link alone turns on the
// pseudo-terminal, and --damage-every given after --corrupt-every replaces its count.
TEST(SimOptions, ReadsEveryFlag) {
  // --tcp 0 is accepted as a valid port, so port 0 passes the range check that refuses 65536
  // below.
  const auto parsed = parse_options({"--memory", "m.bin", "--device-id", "44", "--version", "1.0209", "--events",
                                     "70", "--pty-link", "/tmp/x", "--tcp", "0", "--udp", "4000", "--call-in",
                                     "udp:127.0.0.1:5000", "--drop-after", "3", "--corrupt-every", "4",
                                     "--delay-ms", "500", "--delay-session", "2", "--fail-session", "6",
                                     "--fail-code", "14", "--baud", "9600", "-v", "--fault", "Set@01B8:fail=5",
                                     "--fault", "GetEvent#5:drop:always", "--damage-every", "50:length",
                                     "--udp-loss", "50", "--seed", "7", "--clock", "260230120000",
                                     "--clock-stopped", "--access-code", "AB12"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const auto& o = *parsed.options;
  EXPECT_EQ(o.memory_file, "m.bin");
  EXPECT_EQ(o.identity.id, 44u);
  EXPECT_EQ(o.identity.version, "1.0209");
  EXPECT_EQ(o.events, 70u);
  EXPECT_TRUE(o.pty);
  EXPECT_EQ(o.pty_link, "/tmp/x");
  EXPECT_EQ(o.tcp_port, 0);
  EXPECT_EQ(o.udp_port, 4000);
  ASSERT_TRUE(o.call_in);
  EXPECT_FALSE(o.call_in->tcp);
  EXPECT_EQ(o.call_in->host, "127.0.0.1");
  EXPECT_EQ(o.call_in->port, 5000);
  EXPECT_EQ(o.faults.drop_after, 3u);
  EXPECT_EQ(o.faults.delay_ms, 500u);
  EXPECT_EQ(o.faults.delay_session, 2u);
  EXPECT_EQ(o.faults.fail_session, 6u);
  EXPECT_EQ(o.faults.fail_code, 14);
  EXPECT_EQ(o.faults.baud, 9600u);
  EXPECT_TRUE(o.verbose);
  ASSERT_EQ(o.faults.rules.size(), 2u);
  // Fault rules keep their command-line order. In Set@01B8:fail=5 the part after @ is read as hex,
  // so target is 0x01B8. In GetEvent#5:drop:always the number after # becomes nth, and each
  // trailing word sets its own flag.
  EXPECT_EQ(o.faults.rules[0].op, wire::op::kSet);
  EXPECT_EQ(o.faults.rules[0].target, 0x01B8u);
  EXPECT_EQ(o.faults.rules[0].fail_code, 5);
  EXPECT_FALSE(o.faults.rules[0].always);
  EXPECT_EQ(o.faults.rules[1].nth, 5u);
  EXPECT_TRUE(o.faults.rules[1].drop);
  EXPECT_TRUE(o.faults.rules[1].always);
  EXPECT_EQ(o.faults.corrupt_every, 50u);  // --damage-every overrides --corrupt-every
  // In 50:length the count before the colon sets corrupt_every and the word after it selects
  // DamageKind::Length.
  EXPECT_EQ(o.faults.corrupt_kind, DamageKind::Length);
  EXPECT_EQ(o.faults.udp_loss, 50u);
  EXPECT_EQ(o.faults.seed, 7u);
  // Each two-digit pair of the twelve-digit clock becomes one BCD byte, so 260230120000 reads as
  // 0x26, 0x02, 0x30, 0x12, 0x00, 0x00.
  EXPECT_EQ(o.clock, (BcdTime{0x26, 0x02, 0x30, 0x12, 0x00, 0x00}));
  EXPECT_TRUE(o.clock_stopped);
  EXPECT_EQ(o.access_code, "AB12");
  // Without --access-code the parsed options carry the literal default checked here.
  EXPECT_EQ(parse_options({"--tcp", "0"}).options->access_code, "7C3A");
}

// Each case must fail with a non-empty error message rather than a partial set of options.
TEST(SimOptions, RefusesWhatItCannotUse) {
  // The cases pin the bounds. 65536 is one past the largest port. 2001 events is refused while 70
  // passes. Fail codes 0 and 256 are refused while 14 passes. --fail-session needs --fail-code,
  // and a call-in port of 0 is refused. The clock needs all twelve digits, and --events cannot be
  // combined with --events-file.
  const std::vector<std::vector<std::string>> bad = {
      {},                                            // no transport
      {"--tcp"},                                     // missing value
      {"--tcp", "65536"},
      {"--tcp", "x"},
      {"--tcp", "0", "--events", "2001"},
      {"--tcp", "0", "--fail-session", "2"},         // no code
      {"--tcp", "0", "--fail-code", "0"},
      {"--tcp", "0", "--fail-code", "256"},
      {"--call-in", "sctp:127.0.0.1:5"},
      {"--call-in", "tcp:127.0.0.1"},
      {"--call-in", "tcp:127.0.0.1:0"},
      {"--tcp", "0", "--bogus"},
      {"--tcp", "0", "--version", ""},
      {"--tcp", "0", "--version", std::string(61, 'x')},  // no longer fits one frame
      {"--tcp", "0", "--fault", "Set@01B8"},
      {"--tcp", "0", "--damage-every", "5:soft"},
      {"--tcp", "0", "--clock", "2602301200"},
      {"--tcp", "0", "--access-code", "ABCDE"},
      {"--tcp", "0", "--events", "5", "--events-file", "e.txt"},
  };
  for (const auto& args : bad) {
    const auto parsed = parse_options(args);
    // args.back() names the failing case; the empty case prints a placeholder because back() on an
    // empty vector is undefined.
    EXPECT_FALSE(parsed.options) << (args.empty() ? "(none)" : args.back());
    EXPECT_FALSE(parsed.error.empty());
  }
  // --help is reported through the help flag, so it passes even though no transport is given.
  EXPECT_TRUE(parse_options({"--help"}).help);
  // Commands alone are enough: the transmitter can be told to call in later.
  EXPECT_TRUE(parse_options({"--stdin-commands"}).options);
}

// Each command line maps to exactly one kind: the first word picks the command and the rest must
// match that command's argument form.
TEST(SimCommands, ParsesEveryCommandAndRefusesOthers) {
  using K = SimCommand::Kind;
  const struct {
    const char* line;
    K kind;
  } good[] = {{"quit", K::Quit},
              {"call-in udp:127.0.0.1:5000", K::CallIn},
              {"fault Set@01B8:fail=5", K::AddFault},
              {"faults-clear", K::ClearFaults},
              {"damage-every 0", K::DamageEvery},
              {"udp-loss 50", K::UdpLoss},
              {"clock 260230120000", K::SetClock},
              {"clock 000229000000 stopped", K::SetClock},
              {"clock host", K::HostClock},
              {"event 25 00 26 01 05 08 00 00", K::AddEvent},
              {"events-file /tmp/e.txt", K::EventsFile},
              {"events-clear", K::ClearEvents}};
  for (const auto& g : good) {
    std::string error;
    const auto c = parse_command(g.line, error);
    ASSERT_TRUE(c) << g.line << ": " << error;
    EXPECT_EQ(c->kind, g.kind) << g.line;
  }
  std::string error;
  // The word stopped after the digits sets the stopped flag. In 000229000000 each pair fills one
  // byte in order, so the third byte is 0x29.
  const auto stopped = parse_command("clock 000229000000 stopped", error);
  EXPECT_TRUE(stopped->stopped);
  EXPECT_EQ(stopped->clock[2], 0x29);
  // Refused lines cover trailing words after a complete command (quit now, clock ... later) and
  // missing arguments (fault Set, events-file, a call-in without port). They also cover a
  // ten-digit clock, an event with a single byte and a non-numeric udp-loss.
  for (const char* line : {"nonsense", "quit now", "fault Set", "clock 0002290000", "clock 000229000000 later",
                           "event 25", "udp-loss x", "events-file", "call-in tcp:127.0.0.1"}) {
    EXPECT_FALSE(parse_command(line, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

}  // namespace
}  // namespace tarvek::sim
