// Factory memory from the configuration model's own factory values and codec.
#include "sim/core/factory_image.h"

#include "config/builtin_values.h"
#include "config/image_codec.h"
#include "sim/core/device_memory.h"
#include "wire/codes.h"

namespace tarvek::sim {

std::vector<std::uint8_t> factory_memory(std::string_view access_code) {
  std::vector<std::uint8_t> memory = DeviceMemory::blank_image(access_code);
  ImageBuffer buffer{};
  const std::size_t used = ImageTextToBytes(EncodeImage(FactoryValues()), buffer);
  std::copy_n(buffer.begin(), std::min<std::size_t>(used, wire::kAccessCodeAddress), memory.begin());
  return memory;
}

}  // namespace tarvek::sim
