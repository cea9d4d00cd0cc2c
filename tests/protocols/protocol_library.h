// Test helper: one protocol library loaded with dlopen from
// $TARVEK_PROTOCOLS_DIR, its eight exports resolved, released on scope exit.
#pragma once

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "comm/protocol_contract.h"

namespace tarvek::test {

// Loads one protocol library from the protocols directory and exposes its exports as public
// function pointers that tests call directly. protocols_dir takes $TARVEK_PROTOCOLS_DIR, falls
// back to the build-time default when that is unset or empty and the default is defined, and
// otherwise yields an empty string, which makes the path start at "/". The constructor loads with
// RTLD_NOW and throws when loading fails or any of the eight required symbols is absent. The
// destructor closes connections before unloading. run, describe and caller_notes copy malloc'd
// text the library hands back into std::string and free it.
inline std::string protocols_dir() {
  const char* dir = std::getenv("TARVEK_PROTOCOLS_DIR");
#ifdef TARVEK_PROTOCOLS_DIR_DEFAULT
  if (dir == nullptr || *dir == '\0') return TARVEK_PROTOCOLS_DIR_DEFAULT;
#endif
  return dir == nullptr ? std::string() : std::string(dir);
}

class ProtocolLibrary {
 public:
  explicit ProtocolLibrary(const std::string& file_name) {
    const std::string path = protocols_dir() + "/" + file_name;
    handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // dlerror supplies the loader's own reason, such as a missing file or an unresolved
    // dependency.
    if (handle_ == nullptr) throw std::runtime_error("cannot load " + path + ": " + ::dlerror());
    resolve(tl_info, "TL_GetTarvLibraryInfo");
    resolve(info, "PL_GetProtLibraryInfo");
    resolve(open, "PL_OpenConnection");
    resolve(connected, "PL_Connected");
    resolve(close, "PL_CloseConnections");
    resolve(version, "PL_GetDeviceVersion");
    resolve(session, "PL_DoCommSession");
    resolve(result_desc, "PL_GetResultDesc");
  }
  ~ProtocolLibrary() {
    // Connections are closed while the library is still mapped, so no export is called after
    // dlclose.
    if (close != nullptr) close();
    ::dlclose(handle_);
  }
  // Copying would let two objects close and dlclose the same handle.
  ProtocolLibrary(const ProtocolLibrary&) = delete;
  ProtocolLibrary& operator=(const ProtocolLibrary&) = delete;

  // One session; the response text (if asked for) is freed here.
  int run(const char* req, const char* resp, const char* access, int length, const char* data,
          std::string* response = nullptr) {
    char* out = nullptr;
    // Only the low byte of the session result is kept. When no response is wanted, a null
    // out-pointer tells the library not to allocate text.
    const int code = session(req, resp, access, length, 0, data, response != nullptr ? &out : nullptr) & 0xFF;
    if (response != nullptr) {
      *response = out != nullptr ? out : "";
      std::free(out);
    }
    return code;
  }

  std::string describe(int code) {
    char* text = nullptr;
    result_desc(&text, code);
    std::string out = text != nullptr ? text : "";
    std::free(text);
    return out;
  }

  // What the optional PL_TakeCallerNotes says ("" when not exported).
  std::string caller_notes() {
    // This export is optional, so it is looked up here rather than through resolve, which would
    // throw when it is absent.
    const auto take = reinterpret_cast<PL_TakeCallerNotes_t>(::dlsym(handle_, "PL_TakeCallerNotes"));
    if (take == nullptr) return {};
    char* text = nullptr;
    take(&text);
    std::string out = text != nullptr ? text : "";
    std::free(text);
    return out;
  }

  TL_GetTarvLibraryInfo_t tl_info = nullptr;
  PL_GetProtLibraryInfo_t info = nullptr;
  PL_OpenConnection_t open = nullptr;
  PL_Connected_t connected = nullptr;
  PL_CloseConnections_t close = nullptr;
  PL_GetDeviceVersion_t version = nullptr;
  PL_DoCommSession_t session = nullptr;
  PL_GetResultDesc_t result_desc = nullptr;

 private:
  template <class F>
  void resolve(F& target, const char* name) {
    target = reinterpret_cast<F>(::dlsym(handle_, name));
    if (target == nullptr) throw std::runtime_error(std::string("missing export ") + name);
  }

  void* handle_ = nullptr;
};

}  // namespace tarvek::test
