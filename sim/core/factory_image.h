// The memory of a new transmitter: the factory configuration encoded the
// way the configurator encodes it, and the factory access code.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tarvek::sim {

// 0x1620 bytes: the encoded factory values at 0x0000-0x161B, `access_code`
// (its first four characters) at 0x161C.
std::vector<std::uint8_t> factory_memory(std::string_view access_code);

}  // namespace tarvek::sim
