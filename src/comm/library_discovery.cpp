/*
 * Scans folders for protocol libraries. ListLibraryFiles gives a folder's shared-library names in
 * a fixed case-insensitive order, and IdentifyLibrary loads each file, queries its two info
 * exports and unloads it. FindProtocolLibraries keeps the libraries whose Protocol shares a bit
 * with the mask. A Protocol value seen twice stops the scan with a duplicate report; otherwise the
 * list is sorted by Order. ScopedLibrary ties each load to a scope, so every return path unloads
 * the library.
 */
#include "comm/library_discovery.h"

#include <QDir>
#include <QLibrary>
#include <algorithm>

#include "text/format_at.h"

namespace tarvek {

namespace {

#if defined(_WIN32)
constexpr const char* kLibraryPattern = "*.dll";
#else
constexpr const char* kLibraryPattern = "*.so";
#endif

// A loaded library that is released when the scope ends, whatever happened.
class ScopedLibrary {
 public:
  explicit ScopedLibrary(const std::string& path) : library_(QString::fromStdString(path)) {
    // A failed load leaves loaded_ false, so the destructor does not unload.
    loaded_ = library_.load();
  }
  ~ScopedLibrary() {
    if (loaded_) library_.unload();
  }
  ScopedLibrary(const ScopedLibrary&) = delete;
  ScopedLibrary& operator=(const ScopedLibrary&) = delete;

  bool loaded() const { return loaded_; }
  template <class F>
  F resolve(const char* name) {
    // Casts the looked-up address to the caller's function type; a missing export gives null.
    return reinterpret_cast<F>(library_.resolve(name));
  }

 private:
  QLibrary library_;
  bool loaded_ = false;
};

}  // namespace

std::vector<std::string> ListLibraryFiles(const std::string& folder) {
  QDir dir(QString::fromStdString(folder));
  // Plain files only (no folders, no hidden files); the name filter ignores
  // case because QDir::CaseSensitive is not given.
  const QStringList names = dir.entryList({QString::fromLatin1(kLibraryPattern)},
                                          QDir::Files | QDir::System, QDir::Unsorted);
  std::vector<QString> sorted(names.begin(), names.end());
  std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
    // "a.so" sorts before "B.so", and for "A.so" against "a.so" the fold is equal, so the
    // case-sensitive compare puts "A.so" first.
    const int folded = a.compare(b, Qt::CaseInsensitive);
    // Names that differ only in case still get one fixed order.
    return folded != 0 ? folded < 0 : a < b;
  });
  std::vector<std::string> out;
  out.reserve(sorted.size());
  for (const QString& name : sorted) out.push_back(name.toStdString());
  return out;
}

std::optional<IdentifiedLibrary> IdentifyLibrary(const std::string& path, std::uint32_t familyFilter) {
  ScopedLibrary library(path);
  if (!library.loaded()) return std::nullopt;
  auto tarvInfo = library.resolve<TL_GetTarvLibraryInfo_t>("TL_GetTarvLibraryInfo");
  if (tarvInfo == nullptr) return std::nullopt;
  RTarvLibraryInfo tarv{};
  // The record starts zeroed and is filled by the library itself.
  tarvInfo(&tarv);
  if (tarv.LibraryType != TARVEK_LIBRARY_TYPE_PROTOCOL) return std::nullopt;
  // A zero filter accepts every family.
  if (familyFilter != 0 && tarv.Family != familyFilter) return std::nullopt;
  auto protInfo = library.resolve<PL_GetProtLibraryInfo_t>("PL_GetProtLibraryInfo");
  if (protInfo == nullptr) return std::nullopt;
  IdentifiedLibrary found;
  found.Family = tarv.Family;
  protInfo(&found.Info);
  return found;
}

DiscoveryResult FindProtocolLibraries(const std::string& folder, std::uint32_t mask,
                                      std::uint32_t family) {
  return FindProtocolLibraries(std::vector<std::string>{folder}, mask, family);
}

DiscoveryResult FindProtocolLibraries(const std::vector<std::string>& folders, std::uint32_t mask,
                                      std::uint32_t family) {
  DiscoveryResult result;
  // Folder names go into the duplicate report only when more than one folder is searched.
  const bool named = folders.size() > 1;
  for (const std::string& folder : folders) {
    std::string base = folder;
    // A separator is added unless the folder is empty or already ends in '/' or '\'.
    if (!base.empty() && base.back() != '/' && base.back() != '\\') base += '/';
    for (const std::string& name : ListLibraryFiles(folder)) {
      const auto found = IdentifyLibrary(base + name, family);
      // Libraries with no Protocol bit in the mask are passed over silently, like those that fail
      // to identify.
      if (!found || (found->Info.Protocol & mask) == 0) continue;
      const auto same = std::find_if(result.Libraries.begin(), result.Libraries.end(),
                                     [&](const RProtLibraryInfoEx& listed) {
                                       return listed.Info.Protocol == found->Info.Protocol;
                                     });
      // A duplicate is an exact Protocol match, not just a shared bit.
      if (same != result.Libraries.end()) {
        // What was found so far stays, in file-name order.
        result.Success = false;
        result.DuplicateListed = named ? same->Folder + same->FileName : same->FileName;
        result.DuplicateFile = named ? base + name : name;
        return result;
      }
      // The folder is stored with its trailing separator, so Folder + FileName is the full path.
      result.Libraries.push_back({found->Info, found->Family, name, base});
    }
  }
  // Larger Order first; equal Orders keep their file-name order.
  std::stable_sort(result.Libraries.begin(), result.Libraries.end(),
                   [](const RProtLibraryInfoEx& a, const RProtLibraryInfoEx& b) {
                     return a.Info.Order > b.Info.Order;
                   });
  return result;
}

std::string DuplicateProtocolText(const std::string& listed, const std::string& file) {
  return FormatAt(
      "Protokół został zdefiniowany w więcej niż jednej bibliotece.\n"
      "Biblioteka \"@\" oraz biblioteka \"@\" opisują ten sam protokół.",
      {listed, file});
}

}  // namespace tarvek
