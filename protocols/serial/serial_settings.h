// Where serial port n lives and how fast it runs: defaults that the
// environment can override (so that tests can use a pseudo-terminal).
#pragma once

#include <chrono>
#include <string>

namespace tarvek::protolib {

// The device port n reaches (serial_ports.h: the override, else the n-th
// serial device of the machine).
std::string serial_device_path(unsigned port);
// TARVEK_SERIAL_BAUD when it holds a positive number, else 19200.
unsigned serial_baud_rate();
// TARVEK_SERIAL_TIMEOUT_MS when it holds a positive number, else 5000 ms.
std::chrono::milliseconds serial_timeout();

}  // namespace tarvek::protolib
