// Test helper: the connection records the program hands to
// PL_OpenConnection, and the 100 ms PL_Connected poll it runs afterwards.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#include "protocol_library.h"

namespace tarvek::test {

// A client of the transmitter at 127.0.0.1:`port`, over TCP or UDP.
inline RConnectionParams client_record(int port, bool tcp, unsigned timeout_s, std::uint32_t local_port = 0) {
  RConnectionParams p;
  std::memset(&p, 0, sizeof p);
  const char* address = "127.0.0.1";
  p.Address[0] = static_cast<std::uint8_t>(std::strlen(address));
  std::memcpy(p.Address + 1, address, std::strlen(address));
  p.RemotePort = static_cast<std::uint32_t>(port);
  p.LocalPort = local_port;
  p.Flags = (tcp ? TARVEK_CONNFLAG_TCP : TARVEK_CONNFLAG_UDP) | (timeout_s << TARVEK_CONNFLAG_TIMEOUT_SHIFT);
  return p;
}

// The listener a transmitter calls in to, on `port`.
inline RConnectionParams call_in_record(int port, bool tcp, unsigned timeout_s) {
  RConnectionParams p;
  std::memset(&p, 0, sizeof p);
  p.LocalPort = static_cast<std::uint32_t>(port);
  p.Flags = (tcp ? TARVEK_CONNFLAG_TCP : TARVEK_CONNFLAG_UDP) | (timeout_s << TARVEK_CONNFLAG_TIMEOUT_SHIFT);
  return p;
}

// Polls PL_Connected every 100 ms, as the program does, until it answers
// yes or `limit` has passed.
inline bool wait_connected(ProtocolLibrary& lib, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (lib.connected() != 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return lib.connected() != 0;
}

}  // namespace tarvek::test
