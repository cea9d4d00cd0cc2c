// Test helper: a temporary protocols folder holding stand-in libraries (or
// the real ones) under the file names a test chooses.
#pragma once

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tarvek::test {

inline std::string FixtureLibrary(const std::string& target) {
  return std::string(TARVEK_FIXTURE_LIBRARY_DIR) + "/" + target + ".so";
}

// Copies each (source path, name in folder) pair into `folder`.
inline void FillFolder(const std::filesystem::path& folder,
                       const std::vector<std::pair<std::string, std::string>>& files) {
  std::filesystem::create_directories(folder);
  for (const auto& [source, name] : files) {
    std::filesystem::copy_file(source, folder / name, std::filesystem::copy_options::overwrite_existing);
  }
}

// True while the process holds the library at `path` loaded.
inline bool IsLoadedInProcess(const std::string& path) {
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  ::dlclose(handle);
  return true;
}

}  // namespace tarvek::test
