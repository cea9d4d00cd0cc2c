// Times reading a full event log of 2000 events through the real network
// library from kt512-sim, without a window: one session per event, every
// event described, as the event list gets them. Prints the time.
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <iostream>

#include "comm/event_reading.h"
#include "comm/library_discovery.h"
#include "comm/operation_table.h"
#include "comm/transmission_session.h"
#include "quiet_session_host.h"
#include "sim_process.h"

namespace {

using namespace tarvek;

constexpr int kEvents = 2000;

}  // namespace

int main() {
  QTemporaryDir folder;
  std::filesystem::copy_file(std::string(TARVEK_PROTOCOLS_DIR_DEFAULT) + "/tarvek-net-client.so",
                             folder.path().toStdString() + "/net.so");
  const LibraryList libraries =
      FindProtocolLibraries(folder.path().toStdString(), kDevice.LibraryMask, kLibraryFamily).Libraries;
  test::SimConfig config;
  config.verbose = false;
  config.extra = {"--events", std::to_string(kEvents)};
  test::SimProcess sim(config);

  // Shows nothing; the reading runs as fast as the link allows.
  bench::QuietHost host;
  host.fields.RemoteIp = "127.0.0.1";
  host.fields.Timeout = 5;
  host.fields.Tcp = true;
  TransmissionSession session(host, folder.path().toStdString());
  RConnectionParams record{};
  record.RemotePort = static_cast<std::uint32_t>(sim.tcp_port());
  record.Flags = TARVEK_CONNFLAG_TCP;
  if (session.Open(0x40, record, [] { return std::string("7C3A"); }, libraries) !=
      TransmissionSession::OpenResult::Connected) {
    std::cerr << "no connection to kt512-sim\n";
    return 1;
  }
  InstallModelEventDescriber();
  std::vector<EventRow> rows;
  const auto start = std::chrono::steady_clock::now();
  const EventReadResult result = ReadEvents(session, kEvents, rows);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (result != EventReadResult::Read || rows.size() != kEvents) {
    std::cerr << "reading ended after " << rows.size() << " events\n";
    return 1;
  }
  std::cout << "read and described " << rows.size() << " events over TCP in " << elapsed.count() << " s ("
            << elapsed.count() * 1000.0 / kEvents << " ms per event, station numbers included)\n";
  return 0;
}
