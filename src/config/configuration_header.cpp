/*
 * Finds which stored lines a configuration list lacks, and adds the lines a saved file carries
 * around its fields. MissingStoredLines checks against FileFieldOrder and the numbered phone
 * lines. CompleteStoredConfiguration and AddFileHeader insert at position 0, so each later insert
 * lands above the earlier ones. ReadDescription reads back the InfoCount and InfoText lines that
 * CompleteStoredConfiguration writes.
 */
#include "config/configuration_header.h"

#include <algorithm>

#include "config/file_field_order.h"
#include "config/model_identity.h"

namespace tarvek {

std::vector<std::string> MissingStoredLines(const ValueList& list) {
  std::vector<std::string> missing;
  for (std::string_view name : FileFieldOrder()) {
    if (!list.Contains(name)) missing.emplace_back(name);
  }
  // The phone list: 36 entries of three lines.
  for (int n = 1; n <= 36; ++n) {
    for (const char* stem : {"cmSBOpis", "edStacja", "edSBNazwa"}) {
      std::string name = stem + std::to_string(n);
      if (!list.Contains(name)) missing.push_back(std::move(name));
    }
  }
  return missing;
}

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
  // When run after CompleteStoredConfiguration, the list begins Valid, Application, CfgVersion,
  // Device, in that order.
  list.Insert(0, finished ? "Valid=1" : "Valid=0");
}

std::vector<std::string> ReadDescription(const ValueList& list) {
  // A missing or negative count gives no lines, and a count above kMaxDescriptionLines is cut down
  // to it, so a damaged file cannot ask for a huge reservation.
  const std::int64_t count = std::clamp<std::int64_t>(list.ReadInteger("InfoCount", 0), 0, kMaxDescriptionLines);
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) lines.push_back(list.ReadText("InfoText" + std::to_string(i)));
  return lines;
}

}  // namespace tarvek
