/*
 * Loads one protocol library into a TLoadedLibrary. LoadProtocolLibrary empties the record, loads
 * the file and looks up the required exports, moving the handle and pointers into the record only
 * when all are found. UnloadProtocolLibrary closes the connections before unloading and nulls
 * every pointer, and the destructor calls it. A counter of loading scopes backs IsLoadingLibrary.
 */
#include "comm/loaded_library.h"

#include <QLibrary>

namespace tarvek {

namespace {
int& LoadingDepth() {
  // The flag is a count, so nested LoadingFlag scopes keep it set until the outermost one ends.
  static int depth = 0;
  return depth;
}
}  // namespace

LoadingFlag::LoadingFlag() { ++LoadingDepth(); }
LoadingFlag::~LoadingFlag() { --LoadingDepth(); }
bool IsLoadingLibrary() { return LoadingDepth() > 0; }

TLoadedLibrary::TLoadedLibrary() = default;
TLoadedLibrary::~TLoadedLibrary() { UnloadProtocolLibrary(*this); }

bool LoadProtocolLibrary(const std::string& path, TLoadedLibrary& record) {
  LoadingFlag loading;
  // The old library is released first, so a failed load leaves the record empty.
  UnloadProtocolLibrary(record);
  auto module = std::make_unique<QLibrary>(QString::fromStdString(path));
  if (!module->load()) return false;
  // Until every export is found, the handle is released when we leave.
  struct Release {
    QLibrary* library;
    ~Release() {
      if (library) library->unload();
    }
  } release{module.get()};

  auto info = reinterpret_cast<PL_GetProtLibraryInfo_t>(module->resolve("PL_GetProtLibraryInfo"));
  auto version = reinterpret_cast<PL_GetDeviceVersion_t>(module->resolve("PL_GetDeviceVersion"));
  if (!info || !version) return false;
  auto open = reinterpret_cast<PL_OpenConnection_t>(module->resolve("PL_OpenConnection"));
  if (!open) return false;
  auto connected = reinterpret_cast<PL_Connected_t>(module->resolve("PL_Connected"));
  if (!connected) return false;
  auto close = reinterpret_cast<PL_CloseConnections_t>(module->resolve("PL_CloseConnections"));
  if (!close) return false;
  auto session = reinterpret_cast<PL_DoCommSession_t>(module->resolve("PL_DoCommSession"));
  if (!session) return false;
  auto describe = reinterpret_cast<PL_GetResultDesc_t>(module->resolve("PL_GetResultDesc"));
  if (!describe) return false;

  RProtLibraryInfo libraryInfo{};
  info(&libraryInfo);
  // Clearing the guard's pointer hands the handle over to the record; every earlier return unloads
  // it through the guard.
  release.library = nullptr;
  record.module_ = std::move(module);
  record.info_ = libraryInfo;
  record.GetDeviceVersion = version;
  record.OpenConnection = open;
  record.Connected = connected;
  record.CloseConnections = close;
  record.DoCommSession = session;
  record.GetResultDesc = describe;
  // This export is looked up after the handover and not required, so it stays null when absent.
  record.TakeCallerNotes = reinterpret_cast<PL_TakeCallerNotes_t>(record.module_->resolve("PL_TakeCallerNotes"));
  return true;
}

void UnloadProtocolLibrary(TLoadedLibrary& record) {
  if (!record.module_) return;
  // Connections are closed while the library's code is still loaded.
  if (record.CloseConnections) record.CloseConnections();
  record.module_->unload();
  record.module_.reset();
  record.info_ = RProtLibraryInfo{};
  record.GetDeviceVersion = nullptr;
  record.OpenConnection = nullptr;
  record.Connected = nullptr;
  record.CloseConnections = nullptr;
  record.DoCommSession = nullptr;
  record.GetResultDesc = nullptr;
  record.TakeCallerNotes = nullptr;
}

}  // namespace tarvek
