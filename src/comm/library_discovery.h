// Finding the communication libraries of the protocols folder that belong
// to the product family and serve this model, and identifying one library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "comm/library_record.h"

namespace tarvek {

// The platform's shared-library files of a folder ("*.so" here, "*.dll" on
// Windows), matched and sorted without regard to case; names without folder.
std::vector<std::string> ListLibraryFiles(const std::string& folder);

struct IdentifiedLibrary {
  RProtLibraryInfo Info{};
  std::uint32_t Family = 0;
};

// Loads the library, asks it what it is and unloads it again, on every path.
// Nothing when it does not load, lacks an export, is no protocol library or
// (with a non-zero filter) belongs to another family.
std::optional<IdentifiedLibrary> IdentifyLibrary(const std::string& path, std::uint32_t familyFilter);

struct DiscoveryResult {
  std::vector<RProtLibraryInfoEx> Libraries;  // larger Order first
  bool Success = true;
  // Two libraries describing one Protocol: the file already listed and the
  // file that repeated it. Discovery stopped there.
  std::string DuplicateListed;
  std::string DuplicateFile;
};

DiscoveryResult FindProtocolLibraries(const std::string& folder, std::uint32_t mask,
                                      std::uint32_t family);
// The same over several folders, searched in order as if they were one: a
// Protocol described in two of them is a duplicate too. The duplicate's
// files are then named with their folders.
DiscoveryResult FindProtocolLibraries(const std::vector<std::string>& folders, std::uint32_t mask,
                                      std::uint32_t family);

// The error text for a duplicate Protocol, naming both files.
std::string DuplicateProtocolText(const std::string& listed, const std::string& file);

}  // namespace tarvek
