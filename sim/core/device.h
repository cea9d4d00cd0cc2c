// The simulated transmitter's answer to one request frame: access check,
// bounds checks, memory, clock, version and events.
#pragma once

#include <cstdint>
#include <string>

#include "sim/core/device_clock.h"
#include "sim/core/device_memory.h"
#include "sim/core/event_log.h"
#include "wire/frame.h"

namespace tarvek::sim {

struct DeviceIdentity {
  std::uint32_t id = 45;
  std::string version = "1.0210";  // characters 3-6 are the firmware level
};

class Device {
 public:
  Device(DeviceMemory& memory, DeviceIdentity identity) : memory_(memory), identity_(std::move(identity)) {}

  // The response to a well-formed request; `summary` gets a short text for
  // the session log ("Set 002C+44"). With `store` false an accepted Set is
  // acknowledged but not stored (a memory that fails silently).
  wire::Frame handle(const wire::Frame& request, std::string* summary = nullptr, bool store = true);

  // The answer code a request with this code gets (kReject when unknown).
  static std::uint8_t answer_code(std::uint8_t request_code);
  static const char* operation_name(std::uint8_t request_code);

  const DeviceIdentity& identity() const { return identity_; }
  DeviceClock& clock() { return clock_; }
  EventLog& events() { return events_; }
  const DeviceMemory& memory() const { return memory_; }

 private:
  DeviceMemory& memory_;
  DeviceIdentity identity_;
  DeviceClock clock_;
  EventLog events_;
};

}  // namespace tarvek::sim
