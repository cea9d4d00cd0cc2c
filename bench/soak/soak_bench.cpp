// Soak run: many full program + read-back cycles through the real
// libraries and kt512-sim over damaged links (UDP losing datagrams, a
// serial line damaging frames), against the same cycles over a clean link.
// Reports the sessions the bench had to run again, the requests the
// libraries resent (seen by the transmitter as repeats), failures, the
// bytes compared and mismatches, and the time per cycle.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "connection_fixture.h"
#include "transfer_layout.h"

namespace {

using namespace tarvek::test;
using Seconds = std::chrono::duration<double>;

constexpr int kTriesPerSession = 3;  // as an installer pressing "retry"

struct Totals {
  std::size_t cycles = 0;
  std::size_t sessions = 0;
  std::size_t retried = 0;   // sessions that failed and were run again
  std::size_t failures = 0;  // sessions that failed every try
  std::size_t resends = 0;   // requests the transmitter saw again
  std::size_t bytes_compared = 0;
  std::size_t mismatches = 0;
  double seconds = 0;
};

// One session, tried again when it fails; false when every try failed.
bool session(Connection& c, Totals& t, const char* req, int length, const std::string& data, std::string* answer) {
  for (int attempt = 0; attempt < kTriesPerSession; ++attempt) {
    ++t.sessions;
    if (c.lib().run(req, "02", "7C3A", length, data.c_str(), answer) == 0) return true;
    ++t.retried;
  }
  ++t.failures;
  return false;
}

void cycle(Connection& c, Totals& t, std::size_t n) {
  std::vector<std::uint8_t> image(kImageSize);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 31 + n * 7 + 3);
  for (std::size_t address = 0; address < kImageSize; address += kChunk) {
    const std::size_t count = std::min(kChunk, kImageSize - address);
    char head[5];
    std::snprintf(head, sizeof head, "%04X", static_cast<unsigned>(address));
    session(c, t, "00", 0, head + hex(image.data() + address, count), nullptr);
  }
  for (std::size_t address = 0; address < kMemorySize; address += kChunk) {
    const std::size_t count = std::min(kChunk, kMemorySize - address);
    char request[7];
    std::snprintf(request, sizeof request, "%04X%02X", static_cast<unsigned>(address), static_cast<unsigned>(count));
    std::string answer;
    if (!session(c, t, "01", static_cast<int>(2 * count + 4), request, &answer)) continue;
    const std::size_t compared = std::min(count, kImageSize > address ? kImageSize - address : 0);
    if (compared == 0) continue;
    t.bytes_compared += compared;
    const std::string expected = hex(image.data() + address, compared);
    for (std::size_t i = 0; i < compared; ++i) {
      if (answer.compare(4 + 2 * i, 2, expected, 2 * i, 2) != 0) ++t.mismatches;
    }
  }
}

Totals run(Transport transport, const std::vector<std::string>& flags, std::size_t cycles, unsigned timeout_s) {
  Totals t;
  Connection c(transport, flags, timeout_s);
  if (!c.connected()) {
    t.failures = 1;
    return t;
  }
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t n = 0; n < cycles; ++n) {
    cycle(c, t, n);
    ++t.cycles;
  }
  t.seconds = Seconds(std::chrono::steady_clock::now() - start).count();
  t.resends = c.sim().lines_starting("repeat ").size();
  return t;
}

void print(const char* name, const Totals& t, double clean_per_cycle) {
  const double per_cycle = t.cycles == 0 ? 0 : t.seconds / static_cast<double>(t.cycles);
  std::printf("%-26s %6zu %9zu %8zu %8zu %8zu %10zu %10zu %9.3f %9.2f\n", name, t.cycles, t.sessions, t.retried,
              t.resends, t.failures, t.bytes_compared, t.mismatches, per_cycle,
              clean_per_cycle > 0 ? per_cycle / clean_per_cycle : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // rows show as they are done
  std::size_t cycles = 1000;
  std::size_t clean_cycles = 20;
  unsigned loss = 50;    // one UDP datagram in this many lost
  unsigned damage = 50;  // one serial frame in this many damaged
  std::string links = "both";
  for (int i = 1; i < argc; ++i) {
    auto value = [&](std::size_t& out) {
      if (i + 1 >= argc) return false;
      out = std::strtoul(argv[++i], nullptr, 10);
      return true;
    };
    std::size_t number = 0;
    bool ok = true;
    if (std::strcmp(argv[i], "--cycles") == 0) {
      ok = value(cycles);
    } else if (std::strcmp(argv[i], "--clean-cycles") == 0) {
      ok = value(clean_cycles);
    } else if (std::strcmp(argv[i], "--udp-loss") == 0) {
      ok = value(number);
      loss = static_cast<unsigned>(number);
    } else if (std::strcmp(argv[i], "--links") == 0 && i + 1 < argc) {
      links = argv[++i];
      ok = links == "udp" || links == "serial" || links == "both";
    } else if (std::strcmp(argv[i], "--damage-every") == 0) {
      ok = value(number);
      damage = static_cast<unsigned>(number);
    } else {
      ok = false;
    }
    if (!ok) {
      std::cerr << "usage: tarvek_soak_bench [--cycles N (1000)] [--clean-cycles N (20)] [--udp-loss N (50)]"
                   " [--damage-every N (50)] [--links udp|serial|both]\n";
      return 2;
    }
  }
  if (cycles == 0 || clean_cycles == 0 || loss < 2 || damage < 2) {
    std::cerr << "tarvek_soak_bench: counts must be positive, loss and damage at least 2\n";
    return 2;
  }
  // Short time-outs: on loopback an answer takes milliseconds, and a lost
  // datagram is resent after a quarter of the time-out.
  const unsigned timeout_s = 1;
  std::printf("one full cycle = 129 Set + 135 Get sessions; each failed session is tried up to %d times\n",
              kTriesPerSession);
  std::printf("%-26s %6s %9s %8s %8s %8s %10s %10s %9s %9s\n", "link", "cycles", "sessions", "retried", "resent",
              "failed", "compared", "mismatch", "s/cycle", "vs clean");
  bool good = true;
  auto check = [&good](const Totals& t) { good = good && t.failures == 0 && t.mismatches == 0; };
  if (links != "serial") {
    const Totals clean = run(Transport::UdpClient, {}, clean_cycles, timeout_s);
    const double clean_cycle = clean.seconds / static_cast<double>(std::max<std::size_t>(1, clean.cycles));
    print("udp clean", clean, clean_cycle);
    const Totals lossy =
        run(Transport::UdpClient, {"--udp-loss", std::to_string(loss), "--seed", "12345"}, cycles, timeout_s);
    print(("udp 1/" + std::to_string(loss) + " lost").c_str(), lossy, clean_cycle);
    check(clean);
    check(lossy);
  }
  if (links != "udp") {
    const Totals clean = run(Transport::Serial, {}, clean_cycles, timeout_s);
    const double clean_cycle = clean.seconds / static_cast<double>(std::max<std::size_t>(1, clean.cycles));
    print("serial clean", clean, clean_cycle);
    const Totals damaged = run(Transport::Serial, {"--damage-every", std::to_string(damage)}, cycles, timeout_s);
    print(("serial 1/" + std::to_string(damage) + " damaged").c_str(), damaged, clean_cycle);
    check(clean);
    check(damaged);
  }
  return good ? 0 : 1;
}
