// Times a full configuration write (0x161C bytes in 44-byte chunks) and a
// full read-back (0x1620 bytes) through the real libraries and kt512-sim,
// over every transport. For the serial line throttled to a baud rate it
// also prints how the measured time compares with the time the frame
// bytes need on the wire at that rate.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "baud_repeat_args.h"
#include "connection_fixture.h"
#include "transfer_layout.h"

namespace {

using namespace tarvek::test;
using Seconds = std::chrono::duration<double>;

// Each frame on the wire is counted as these bytes plus its payload; the request and answer frames
// are summed separately in measure.
constexpr std::size_t kFrameOverhead = 13;  // header 11 + check 2

// The write and read times are in seconds of steady-clock time. ok turns false if the connection
// fails, if any library call returns nonzero, or if the read-back differs from what was written.
struct Measurement {
  double write_s = 0;
  double read_s = 0;
  std::size_t wire_bytes = 0;  // both directions
  bool ok = true;
};

Measurement measure(Transport transport, const std::vector<std::string>& flags) {
  Measurement m;
  Connection c(transport, flags, 60);
  if (!c.connected()) {
    m.ok = false;
    return m;
  }
  std::vector<std::uint8_t> image(kImageSize);
  // The byte pattern changes from address to address, so a chunk stored at the wrong place fails
  // the compare. For example, i = 9 gives 286, which is stored as 30.
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 31 + 7);

  auto start = std::chrono::steady_clock::now();
  // m.ok is part of the loop condition, so the first failed call stops the writes. The last chunk
  // is shorter when the image size is not a multiple of kChunk.
  for (std::size_t address = 0; address < kImageSize && m.ok; address += kChunk) {
    const std::size_t n = std::min(kChunk, kImageSize - address);
    char head[5];
    // The address is written as four hex digits plus the terminator, which is why the buffer holds
    // 5 chars; 44 becomes "002C".
    std::snprintf(head, sizeof head, "%04X", static_cast<unsigned>(address));
    const std::string data = head + hex(image.data() + address, n);
    m.ok = c.lib().run("00", "02", "7C3A", 0, data.c_str()) == 0;
    // The request carries 2 address bytes and n data bytes, and the answer is counted as a bare
    // frame. For n = 44 that is 59 + 13 = 72 bytes.
    m.wire_bytes += (kFrameOverhead + 2 + n) + kFrameOverhead;
  }
  m.write_s = Seconds(std::chrono::steady_clock::now() - start).count();

  start = std::chrono::steady_clock::now();
  std::string text;
  for (std::size_t address = 0; address < kMemorySize && m.ok; address += kChunk) {
    const std::size_t n = std::min(kChunk, kMemorySize - address);
    char request[7];
    // The request is a four-digit address followed by a two-digit count, six characters in all.
    std::snprintf(request, sizeof request, "%04X%02X", static_cast<unsigned>(address), static_cast<unsigned>(n));
    std::string answer;
    m.ok = c.lib().run("01", "02", "7C3A", static_cast<int>(2 * n + 4), request, &answer) == 0;
    // The answer's first 4 characters are dropped. An answer shorter than that is kept whole,
    // which also keeps substr from throwing.
    text += answer.substr(answer.size() >= 4 ? 4 : 0);
    m.wire_bytes += (kFrameOverhead + 3) + (kFrameOverhead + 2 + n);
  }
  m.read_s = Seconds(std::chrono::steady_clock::now() - start).count();
  // Only the part that was written is compared; the memory is read further than the image reaches.
  if (m.ok && text.substr(0, 2 * kImageSize) != hex(image.data(), kImageSize)) m.ok = false;
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  const auto args = tarvek::bench::ParseBaudRepeat(argc, argv, "tarvek_transfer_bench", {19200, 3});
  if (!args) return 2;
  const unsigned baud = args->baud;
  const int repeat = args->repeat;
  struct Row {
    const char* name;
    Transport transport;
    std::vector<std::string> flags;
    bool throttled;
  } rows[] = {
      {"tcp client", Transport::TcpClient, {}, false},
      {"udp client", Transport::UdpClient, {}, false},
      {"tcp call-in", Transport::TcpCallIn, {}, false},
      {"udp call-in", Transport::UdpCallIn, {}, false},
      {"serial (pty)", Transport::Serial, {}, false},
      {"serial (pty) throttled", Transport::Serial, {"--baud", std::to_string(baud)}, true},
  };
  std::printf("%-24s %10s %10s %10s\n", "transport", "write s", "read s", "total s");
  int failures = 0;
  for (const auto& row : rows) {
    // The throttled row is always run once, whatever --repeat says.
    const int runs = row.throttled ? 1 : repeat;
    Measurement best;
    bool any = false;
    for (int r = 0; r < runs; ++r) {
      const Measurement m = measure(row.transport, row.flags);
      if (!m.ok) {
        ++failures;
        continue;
      }
      // The best run is the successful one with the lowest total. Each failed run still counts
      // toward the exit code, even when another run of the same row succeeds.
      if (!any || m.write_s + m.read_s < best.write_s + best.read_s) best = m;
      any = true;
    }
    if (!any) {
      std::printf("%-24s %10s\n", row.name, "FAILED");
      continue;
    }
    std::printf("%-24s %10.3f %10.3f %10.3f\n", row.name, best.write_s, best.read_s, best.write_s + best.read_s);
    if (row.throttled) {
      // 8N1 sends 10 bits per byte. For example, 9600 bytes at 19200 baud need 5.000 s.
      const double wire_s = static_cast<double>(best.wire_bytes) * 10.0 / baud;
      std::printf("  at %u baud: %zu frame bytes need %.3f s on the wire (8N1); measured/wire = %.3f\n", baud,
                  best.wire_bytes, wire_s, (best.write_s + best.read_s) / wire_s);
    }
  }
  return failures == 0 ? 0 : 1;
}
