// CRC-16/CCITT-FALSE, the integrity check of every wire frame.
// Pure function; shared by the libraries and the simulated transmitter.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarvek::wire {

// Polynomial 0x1021, initial value 0xFFFF, no reflection, no final XOR.
std::uint16_t crc16(const std::uint8_t* data, std::size_t size, std::uint16_t crc = 0xFFFF);

}  // namespace tarvek::wire
