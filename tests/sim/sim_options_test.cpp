// The simulator's command line.
#include <gtest/gtest.h>

#include "sim/core/sim_options.h"

namespace tarvek::sim {
namespace {

TEST(SimOptions, ReadsEveryFlag) {
  const auto parsed = parse_options({"--memory", "m.bin", "--device-id", "44", "--version", "1.0209", "--events",
                                     "70", "--pty-link", "/tmp/x", "--tcp", "0", "--udp", "4000", "--call-in",
                                     "udp:127.0.0.1:5000", "--drop-after", "3", "--corrupt-every", "4",
                                     "--delay-ms", "500", "--delay-session", "2", "--fail-session", "6",
                                     "--fail-code", "14", "--baud", "9600", "-v"});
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
  EXPECT_EQ(o.faults.corrupt_every, 4u);
  EXPECT_EQ(o.faults.delay_ms, 500u);
  EXPECT_EQ(o.faults.delay_session, 2u);
  EXPECT_EQ(o.faults.fail_session, 6u);
  EXPECT_EQ(o.faults.fail_code, 14);
  EXPECT_EQ(o.faults.baud, 9600u);
  EXPECT_TRUE(o.verbose);
}

TEST(SimOptions, RefusesWhatItCannotUse) {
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
  };
  for (const auto& args : bad) {
    const auto parsed = parse_options(args);
    EXPECT_FALSE(parsed.options) << (args.empty() ? "(none)" : args.back());
    EXPECT_FALSE(parsed.error.empty());
  }
  EXPECT_TRUE(parse_options({"--help"}).help);
  // Commands alone are enough: the transmitter can be told to call in later.
  EXPECT_TRUE(parse_options({"--stdin-commands"}).options);
}

}  // namespace
}  // namespace tarvek::sim
