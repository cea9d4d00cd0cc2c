/*
 * Holds the program's one transmission profile and maps an operation slot through its OpMap to a
 * row of kOperations.
 */
#include "comm/operation_table.h"

namespace tarvek {

TTransmissionProfile& TransmissionProfile() {
  static TTransmissionProfile profile;
  return profile;
}

std::optional<int> MapOperation(const TTransmissionProfile& profile, int slot) {
  if (slot < 0 || slot >= static_cast<int>(profile.OpMap.size())) return std::nullopt;
  const int row = profile.OpMap[static_cast<std::size_t>(slot)];
  // A mapped row outside kOperations, such as a negative entry, gives nothing, just as a slot
  // outside OpMap does.
  if (row < 0 || row >= static_cast<int>(kOperations.size())) return std::nullopt;
  return row;
}

std::optional<int> MapOperation(int slot) { return MapOperation(TransmissionProfile(), slot); }

}  // namespace tarvek
