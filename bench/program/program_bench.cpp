// Times programming the factory configuration (129 Set sessions and the
// clock) and reading it back (129 Get sessions) through the configurator's
// own sequences and session runner, over TCP, UDP and a serial line
// throttled to a baud rate; for serial it prints measured time / wire time.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "comm/config_transfer.h"
#include "comm/device_sequences.h"
#include "comm/library_discovery.h"
#include "comm/operation_table.h"
#include "comm/transmission_session.h"
#include "config/builtin_values.h"
#include "config/image_codec.h"
#include "config/value_list.h"
#include "quiet_session_host.h"
#include "sim_process.h"

namespace {

using namespace tarvek;
using Seconds = std::chrono::duration<double>;

constexpr std::size_t kFrameOverhead = 13;  // header 11 + check 2 (docs/wire-protocol.md)

enum class Link { Tcp, Udp, Serial };

// Send and read-back times in seconds. ok stays false unless both succeed, and also when the
// session never opens.
struct Result {
  double send_s = 0;
  double read_s = 0;
  bool ok = false;
};

// Starts a simulator local to this call for the one link and opens a session. It then times
// SendImage of the factory values, then ReadImage over the same range, and closes the session.
Result Measure(Link link, unsigned baud, const std::string& protocols, const std::string& folder) {
  test::SimConfig config;
  config.verbose = false;
  config.tcp = link == Link::Tcp;
  config.udp = link == Link::Udp;
  const std::string pty = folder + "/ttyBench";
  // For serial, the simulator serves a pseudo-terminal throttled to the baud rate. The environment
  // variable points serial port 1 at it, the port set in the host fields below.
  if (link == Link::Serial) {
    config.pty_link = pty;
    config.extra = {"--baud", std::to_string(baud)};
    ::setenv("TARVEK_SERIAL_DEVICE_1", pty.c_str(), 1);
  }
  test::SimProcess sim(config);
  bench::QuietHost host;
  host.fields.Port = 1;
  host.fields.RemoteIp = "127.0.0.1";
  host.fields.Timeout = 5;
  host.fields.Tcp = link == Link::Tcp;
  const LibraryList libraries = FindProtocolLibraries(protocols, kDevice.LibraryMask, kLibraryFamily).Libraries;
  RConnectionParams record = BuildConnectionRecord(0, 0, "");
  record.RemotePort = static_cast<std::uint32_t>(link == Link::Tcp ? sim.tcp_port() : sim.udp_port());
  record.Flags |= link == Link::Tcp ? TARVEK_CONNFLAG_TCP : TARVEK_CONNFLAG_UDP;
  TransmissionSession session(host, protocols);
  // Serial links open with one protocol number, TCP and UDP with the other.
  const std::uint16_t protocol = link == Link::Serial ? 0x20 : 0x40;
  Result result;
  if (session.Open(protocol, record, [] { return std::string("7C3A"); }, libraries) !=
      TransmissionSession::OpenResult::Connected) {
    return result;
  }
  const TTransmissionProfile& profile = TransmissionProfile();
  const ValueList& factory = FactoryValues();
  int current = profile.ConfigFirst;
  const auto t0 = std::chrono::steady_clock::now();
  const bool sent = SendImage(session, factory, true, profile.ConfigLast, current, LocalNow());
  // The clock is read between the send and the read-back so each gets its own figure. Closing
  // comes after t2 and is not timed.
  const auto t1 = std::chrono::steady_clock::now();
  ValueList read;
  const bool got = ReadImage(session, read, profile.ConfigFirst, profile.ConfigLast);
  const auto t2 = std::chrono::steady_clock::now();
  session.Close();
  result.send_s = Seconds(t1 - t0).count();
  result.read_s = Seconds(t2 - t1).count();
  result.ok = sent && got;
  return result;
}

// Frame bytes of the chunk sessions of one Send and one Read-back, both ways.
std::size_t ChunkWireBytes() {
  // Half the encoded length is taken as the image size in bytes.
  const std::size_t image = EncodeImage(FactoryValues()).size() / 2;
  const TTransmissionProfile& profile = TransmissionProfile();
  std::size_t bytes = 0;
  // Walks config memory in ChunkSize steps up to ConfigLast, and the last chunk may be shorter.
  // Only the part of a chunk inside the image is sent: a request of 13 + 2 + data bytes and a
  // 13-byte answer. Every chunk is read back: a 16-byte request and an answer of 13 + 2 + chunk
  // bytes. A 16-byte chunk wholly inside the image counts 31 + 13 + 16 + 31 = 91 bytes.
  for (std::size_t address = 0; address <= profile.ConfigLast; address += profile.ChunkSize) {
    const std::size_t n = std::min<std::size_t>(profile.ChunkSize, profile.ConfigLast + 1 - address);
    const std::size_t sent = address < image ? std::min(n, image - address) : 0;
    if (sent > 0) bytes += (kFrameOverhead + 2 + sent) + kFrameOverhead;
    bytes += (kFrameOverhead + 3) + (kFrameOverhead + 2 + n);
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned baud = 19200;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--baud") == 0 && i + 1 < argc) {
      // Text that strtoul cannot read gives 0, which the check below turns away.
      baud = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else {
      std::fprintf(stderr, "usage: tarvek_program_bench [--baud B]\n");
      return 2;
    }
  }
  // Anything below 50 baud is refused, including 0 from an unreadable number.
  if (baud < 50) {
    std::fprintf(stderr, "tarvek_program_bench: bad --baud\n");
    return 2;
  }
  const char* dir = std::getenv("TARVEK_PROTOCOLS_DIR");
  const std::string protocols = dir != nullptr ? dir : TARVEK_PROTOCOLS_DIR_DEFAULT;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarvek-program-bench";
  std::filesystem::create_directories(folder);
  ::setenv("TARVEK_SERIAL_TIMEOUT_MS", "5000", 1);

  std::printf("%-22s %10s %10s %10s\n", "link", "send s", "read s", "total s");
  int failures = 0;
  // The links run in this order, each with its own simulator. A failed link prints FAILED and
  // counts towards the exit status, and the links after it still run.
  const struct {
    const char* name;
    Link link;
  } rows[] = {{"tcp", Link::Tcp}, {"udp", Link::Udp}, {"serial (throttled)", Link::Serial}};
  for (const auto& row : rows) {
    const Result r = Measure(row.link, baud, protocols, folder.string());
    if (!r.ok) {
      std::printf("%-22s %10s\n", row.name, "FAILED");
      ++failures;
      continue;
    }
    std::printf("%-22s %10.3f %10.3f %10.3f\n", row.name, r.send_s, r.read_s, r.send_s + r.read_s);
    if (row.link == Link::Serial) {
      const std::size_t bytes = ChunkWireBytes();
      // 8N1 sends ten bits per byte: a start bit, eight data bits and a stop bit. 10000 bytes at
      // 19200 baud take 10000 × 10 / 19200 ≈ 5.208 s. The ratio printed compares the measured time
      // with that floor.
      const double wire_s = static_cast<double>(bytes) * 10.0 / baud;
      std::printf("  at %u baud: the chunk frames (%zu bytes) need %.3f s on the wire (8N1); "
                  "measured/wire = %.3f\n",
                  baud, bytes, wire_s, (r.send_s + r.read_s) / wire_s);
    }
  }
  std::filesystem::remove_all(folder);
  // Exit status 1 means at least one link failed.
  return failures == 0 ? 0 : 1;
}
