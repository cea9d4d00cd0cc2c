// Test helper: a protocol library connected to a running kt512-sim over one
// of the transports, the way the program connects (open, poll, version).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "link_records.h"
#include "protocol_library.h"
#include "sim_process.h"

namespace tarvek::test {

enum class Transport { TcpClient, UdpClient, Serial, TcpCallIn, UdpCallIn };

inline const char* transport_name(Transport t) {
  switch (t) {
    case Transport::TcpClient: return "TcpClient";
    case Transport::UdpClient: return "UdpClient";
    case Transport::Serial: return "Serial";
    case Transport::TcpCallIn: return "TcpCallIn";
    case Transport::UdpCallIn: return "UdpCallIn";
  }
  return "?";
}

inline const char* library_file(Transport t) {
  switch (t) {
    case Transport::TcpClient: case Transport::UdpClient: return "tarvek-net-client.so";
    case Transport::Serial: return "tarvek-serial.so";
    default: return "tarvek-net-server.so";
  }
}

// The serial port number the tests map to the simulator's pseudo-terminal.
inline constexpr unsigned kTestSerialPort = 7;

class Connection {
 public:
  // Starts the simulator with `extra` flags ("--stdin-commands" among them
  // makes sim().send_command() work), loads the library and opens a
  // connection; `timeout_s` is the library's time-out, short so that a
  // broken link fails a test quickly.
  Connection(Transport transport, std::vector<std::string> extra, unsigned timeout_s = 3,
             std::string memory_file = {})
      : transport_(transport), timeout_s_(timeout_s) {
    dir_ = std::filesystem::temp_directory_path() /
           ("tarvek-comm-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::create_directories(dir_);
    SimConfig config;
    config.memory_file = memory_file;
    if (const auto at = std::find(extra.begin(), extra.end(), "--stdin-commands"); at != extra.end()) {
      extra.erase(at);
      config.commands = true;
    }
    config.extra = std::move(extra);
    config.tcp = transport == Transport::TcpClient;
    config.udp = transport == Transport::UdpClient;
    if (transport == Transport::Serial) {
      config.pty_link = (dir_ / "ttyKT").string();
      const std::string variable = "TARVEK_SERIAL_DEVICE_" + std::to_string(kTestSerialPort);
      ::setenv(variable.c_str(), config.pty_link.c_str(), 1);
      ::setenv("TARVEK_SERIAL_TIMEOUT_MS", std::to_string(timeout_s * 1000).c_str(), 1);
    }
    library_ = std::make_unique<ProtocolLibrary>(library_file(transport));
    if (transport == Transport::TcpCallIn || transport == Transport::UdpCallIn) {
      const bool tcp = transport == Transport::TcpCallIn;
      listen_port_ = tcp ? free_tcp_port() : free_udp_port();
      open_result_ = library_->open(params());
      config.extra.insert(config.extra.end(),
                          {"--call-in", std::string(tcp ? "tcp" : "udp") + ":127.0.0.1:" + std::to_string(listen_port_)});
      sim_ = std::make_unique<SimProcess>(config);
    } else {
      sim_ = std::make_unique<SimProcess>(config);
      open_result_ = library_->open(params());
    }
    connected_ = wait_connected();
  }

  ~Connection() {
    library_.reset();
    sim_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // The record the program would hand to PL_OpenConnection.
  RConnectionParams params() const {
    RConnectionParams p{};
    switch (transport_) {
      case Transport::Serial:
        p.LocalPort = kTestSerialPort;
        return p;
      case Transport::TcpClient:
        p = client_record(sim_->tcp_port(), true, timeout_s_);
        break;
      case Transport::UdpClient:
        p = client_record(sim_->udp_port(), false, timeout_s_);
        break;
      case Transport::TcpCallIn:
      case Transport::UdpCallIn:
        p = call_in_record(listen_port_, transport_ == Transport::TcpCallIn, timeout_s_);
        break;
    }
    p.Flags |= TARVEK_CONNFLAG_EDITOR;
    return p;
  }

  // Close and open again, as the program does after a lost link.
  bool reopen() {
    library_->close();
    if (transport_ == Transport::TcpCallIn || transport_ == Transport::UdpCallIn) return false;
    // A simulator that dropped its pseudo-terminal needs a moment to offer
    // the next one.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    do {
      open_result_ = library_->open(params());
      if (open_result_ != TARVEK_OPEN_FAILED) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < deadline);
    connected_ = wait_connected();
    return connected_;
  }

  ProtocolLibrary& lib() { return *library_; }
  SimProcess& sim() { return *sim_; }
  int open_result() const { return open_result_; }
  bool connected() const { return connected_; }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }

  bool wait_connected() {
    return open_result_ != TARVEK_OPEN_FAILED && test::wait_connected(*library_, std::chrono::seconds(8));
  }


  Transport transport_;
  unsigned timeout_s_;
  std::filesystem::path dir_;
  std::unique_ptr<ProtocolLibrary> library_;
  std::unique_ptr<SimProcess> sim_;
  int listen_port_ = 0;
  int open_result_ = TARVEK_OPEN_FAILED;
  bool connected_ = false;
};

}  // namespace tarvek::test
