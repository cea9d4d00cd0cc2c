// The communication library of an open connection: loaded by path, its
// exports looked up, released (after closing its connections) on every path.
// While a library is being loaded, the program-wide loading flag is set.
#pragma once

#include <memory>
#include <string>

#include "comm/protocol_contract.h"

class QLibrary;

namespace tarvek {

class TLoadedLibrary {
 public:
  TLoadedLibrary();
  ~TLoadedLibrary();
  TLoadedLibrary(const TLoadedLibrary&) = delete;
  TLoadedLibrary& operator=(const TLoadedLibrary&) = delete;

  bool IsLoaded() const { return module_ != nullptr; }
  const RProtLibraryInfo& Info() const { return info_; }

  PL_GetDeviceVersion_t GetDeviceVersion = nullptr;
  PL_OpenConnection_t OpenConnection = nullptr;
  PL_Connected_t Connected = nullptr;
  PL_CloseConnections_t CloseConnections = nullptr;
  PL_DoCommSession_t DoCommSession = nullptr;
  PL_GetResultDesc_t GetResultDesc = nullptr;
  // Optional: null when the library does not tell about its callers.
  PL_TakeCallerNotes_t TakeCallerNotes = nullptr;

 private:
  friend bool LoadProtocolLibrary(const std::string& path, TLoadedLibrary& record);
  friend void UnloadProtocolLibrary(TLoadedLibrary& record);

  std::unique_ptr<QLibrary> module_;
  RProtLibraryInfo info_{};
};

// Unloads whatever the record holds, then loads the library at `path` and
// looks up its seven PL_ exports; false (nothing loaded) when the file does
// not load or an export is missing.
bool LoadProtocolLibrary(const std::string& path, TLoadedLibrary& record);
// Closes the library's connections, releases it and clears the record.
void UnloadProtocolLibrary(TLoadedLibrary& record);

// True while a library is being loaded; the main window refuses to close.
bool IsLoadingLibrary();

// Sets the loading flag for a scope (nested scopes count).
class LoadingFlag {
 public:
  LoadingFlag();
  ~LoadingFlag();
  LoadingFlag(const LoadingFlag&) = delete;
  LoadingFlag& operator=(const LoadingFlag&) = delete;
};

}  // namespace tarvek
