// Fuzzes what the simulated transmitter reads from a computer: arbitrary
// bytes go through the frame parser into the device with every fault
// switch in play; every answer must itself be a well-formed frame.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sim/core/device.h"
#include "sim/core/engine.h"
#include "wire/codes.h"
#include "wire/frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::string error;
  auto memory = tarvek::sim::DeviceMemory::open("", tarvek::sim::DeviceMemory::blank_image(), error);
  tarvek::sim::Device device(*memory, tarvek::sim::DeviceIdentity{});
  device.events().seed(data[0] % 80);
  tarvek::sim::FaultOptions faults;
  faults.corrupt_every = data[1] % 5;
  faults.drop_after = data[1] >> 5;
  faults.fail_session = (data[1] >> 3) & 3;
  faults.fail_code = 4;
  tarvek::sim::Engine engine(device, faults, nullptr);
  tarvek::sim::LinkState link;

  tarvek::wire::FrameParser parser;
  parser.feed(data + 2, size - 2);
  while (auto event = parser.next()) {
    const auto reply = engine.on_event(*event, link, "fuzz");
    if (!reply) continue;
    tarvek::wire::FrameParser check;
    check.feed(reply->bytes.data(), reply->bytes.size());
    const auto answer = check.next();
    if (!answer) __builtin_trap();
    // A damaged answer is what the corruption switch is for; any other
    // answer is exactly one good frame.
    if (answer->kind == tarvek::wire::ParseEvent::Kind::BadCheck) {
      if (faults.corrupt_every == 0) __builtin_trap();
    } else if (check.buffered() != 0) {
      __builtin_trap();
    }
  }
  if (memory->bytes().size() != tarvek::wire::kMemorySize) __builtin_trap();
  return 0;
}
