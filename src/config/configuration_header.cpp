#include "config/configuration_header.h"

#include <algorithm>

#include "config/model_identity.h"

namespace tarvek {

void CompleteStoredConfiguration(ValueList& list, const std::vector<std::string>& descriptionLines,
                                 std::string_view accessCode) {
  list.Insert(0, "Device=" + std::to_string(kDeviceTypeNumber));
  list.Insert(0, "CfgVersion=" + std::to_string(kConfigFormatVersion));
  list.SetValue("InfoCount", std::to_string(descriptionLines.size()));
  for (std::size_t i = 0; i < descriptionLines.size(); ++i) {
    list.SetValue("InfoText" + std::to_string(i), descriptionLines[i]);
  }
  list.SetValue("CACode", accessCode);
}

void AddFileHeader(ValueList& list, bool finished) {
  list.Insert(0, "Application=" + std::string(kApplicationId));
  list.Insert(0, finished ? "Valid=1" : "Valid=0");
}

std::vector<std::string> ReadDescription(const ValueList& list) {
  const std::int64_t count = std::clamp<std::int64_t>(list.ReadInteger("InfoCount", 0), 0, kMaxDescriptionLines);
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) lines.push_back(list.ReadText("InfoText" + std::to_string(i)));
  return lines;
}

}  // namespace tarvek
