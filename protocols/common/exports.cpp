// The eight exports of the contract, shared by every protocol library.
// They validate their arguments, run one session through the library's
// link and turn the answer into the texts the program consumes.
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "comm/protocol_contract.h"
#include "common/backend.h"
#include "common/session.h"
#include "wire/codes.h"
#include "wire/frame.h"
#include "text/hex.h"
#include "wire/result_text.h"

namespace tarvek::protolib {
namespace {

// Every call comes from one thread, but a misbehaving host must not be able
// to corrupt the state by calling from two.
std::mutex& library_mutex() {
  // Function-local static, so it is built on first use and the same mutex guards the backend and
  // runner in every export that locks it.
  static std::mutex m;
  return m;
}

// One runner lives for the whole library, so its sequence number keeps rising from session to
// session; SessionRunner::run skips any frame whose sequence differs from the current one, which
// is how a late answer to an earlier session is ignored.
SessionRunner& runner() {
  static SessionRunner r;
  return r;
}

// Returns a NUL-terminated copy in malloc'd memory, which passes to the export's caller, or
// nullptr when allocation fails; e.g. "0A1B" takes 5 bytes.
char* malloc_text(std::string_view text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out == nullptr) return nullptr;
  std::memcpy(out, text.data(), text.size());
  out[text.size()] = '\0';
  return out;
}

std::optional<std::uint8_t> code_from_text(const char* text) {
  if (text == nullptr) return std::nullopt;
  // strnlen stops at 3, so at most three characters are read and only a text of exactly two
  // passes: "1F" gives 0x1F, while "1" and "1F0" are refused, as is a non-hex pair that HexToBytes
  // gives no value for.
  const std::string_view view(text, strnlen(text, 3));
  if (view.size() != 2) return std::nullopt;
  const auto bytes = tarvek::HexToBytes(view);
  if (!bytes) return std::nullopt;
  return (*bytes)[0];
}

// A Set of the four access code bytes: from now on the transmitter wants
// the new code.
bool changes_access_code(const Request& request) {
  // The six-byte payload is a big-endian register address followed by the four new code bytes;
  // payload[0]=0x12 and payload[1]=0x34 give 0x1234, compared against kAccessCodeAddress.
  return request.code == wire::op::kSet && request.payload.size() == 6 &&
         ((request.payload[0] << 8) | request.payload[1]) == wire::kAccessCodeAddress;
}

// A session's result once it failed: a caller on trial is hung up on (the
// wait for the next one goes on); otherwise a lost link ends the connection.
int finish(int code, const char* what) {
  // The code is passed back unchanged, so each failing export can return it directly; on a caller
  // on trial the note reads "<what>: <result text>".
  auto& backend = library_backend();
  if (backend.caller_on_trial()) {
    backend.caller_failed(std::string(what) + ": " + wire::result_text(code));
  } else if (code == wire::result::kLinkLost) {
    backend.close();
  }
  return code;
}

// "odczyt wersji" and "sesja z kodem dostępu" in Windows-1250.
constexpr const char* kVersionRead = "odczyt wersji";
constexpr const char* kCodedSession = "sesja z kodem dost\xEApu";

}  // namespace

std::chrono::milliseconds timeout_from_flags(std::uint32_t flags) {
  // The time-out field is masked out and shifted down to whole seconds; a field of 30 gives 30 s,
  // and 0 falls back to 10 s.
  const std::uint32_t seconds = (flags & TARVEK_CONNFLAG_TIMEOUT_MASK) >> TARVEK_CONNFLAG_TIMEOUT_SHIFT;
  return std::chrono::seconds(seconds == 0 ? 10 : seconds);
}

std::string address_text(const RConnectionParams& params) {
  // Address is length-prefixed: byte 0 holds the count and the text follows, cut at any NUL inside
  // it; {3,'a','b','\0'} gives "ab".
  const std::size_t length = params.Address[0];
  std::string text(reinterpret_cast<const char*>(params.Address + 1), length);
  if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  return text;
}

}  // namespace tarvek::protolib

using tarvek::protolib::library_backend;
namespace wire = tarvek::wire;

extern "C" {

TARVEK_PL_API void TARVEK_PL_CALL TL_GetTarvLibraryInfo(RTarvLibraryInfo* info) {
  // A null pointer is ignored; there is nothing to report failure through.
  if (info == nullptr) return;
  info->LibraryType = TARVEK_LIBRARY_TYPE_PROTOCOL;
  info->Family = TARVEK_FAMILY;
}

TARVEK_PL_API void TARVEK_PL_CALL PL_GetProtLibraryInfo(RProtLibraryInfo* info) {
  if (info == nullptr) return;
  try {
    const auto d = library_backend().description();
    // Zeroing first leaves the unused tail of Name and any other fields at zero; the name is
    // capped at 255 because its length prefix is a single byte.
    std::memset(info, 0, sizeof(*info));
    info->Protocol = d.protocol;
    const std::size_t length = std::min<std::size_t>(d.name.size(), 255);
    info->Name[0] = static_cast<std::uint8_t>(length);
    std::memcpy(info->Name + 1, d.name.data(), length);
    info->Kind = d.kind;
    info->Order = d.order;
    info->Flags = d.flags;
  } catch (...) {
  }
}

TARVEK_PL_API std::int32_t TARVEK_PL_CALL PL_OpenConnection(RConnectionParams params) {
  try {
    // Any connection still open is closed before the new open; an exception becomes
    // TARVEK_OPEN_FAILED so that it never leaves through the C interface.
    std::lock_guard lock(tarvek::protolib::library_mutex());
    library_backend().close();
    return library_backend().open(params);
  } catch (...) {
    return TARVEK_OPEN_FAILED;
  }
}

TARVEK_PL_API std::int32_t TARVEK_PL_CALL PL_Connected(void) {
  try {
    std::lock_guard lock(tarvek::protolib::library_mutex());
    // Polling is also what advances a pending connect in the client backend and takes calls in the
    // server backend, so the program has to keep calling this.
    return library_backend().poll_connected() ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

TARVEK_PL_API void TARVEK_PL_CALL PL_CloseConnections(void) {
  try {
    std::lock_guard lock(tarvek::protolib::library_mutex());
    library_backend().close();
  } catch (...) {
  }
}

TARVEK_PL_API std::int32_t TARVEK_PL_CALL PL_GetDeviceVersion(std::uint32_t* deviceId, char** version) {
  // Cleared before anything else, so every failure path leaves *version null.
  if (version != nullptr) *version = nullptr;
  try {
    std::lock_guard lock(tarvek::protolib::library_mutex());
    auto& backend = library_backend();
    if (!backend.poll_connected() || backend.link() == nullptr) return backend.not_connected_result();
    tarvek::protolib::Request request;
    request.code = wire::op::kGetVer;
    request.response_code = wire::op::kVerAnswer;
    std::vector<std::uint8_t> answer;
    const int code = tarvek::protolib::runner().run(*backend.link(), request, backend.timeout(), answer);
    if (code != wire::result::kOk) return tarvek::protolib::finish(code, tarvek::protolib::kVersionRead);
    // The answer is four big-endian ID bytes followed by the version text; fewer than four bytes
    // count as a wrong length.
    if (answer.size() < 4) return tarvek::protolib::finish(wire::result::kWrongLength, tarvek::protolib::kVersionRead);
    const std::uint32_t id = (std::uint32_t{answer[0]} << 24) | (std::uint32_t{answer[1]} << 16) |
                             (std::uint32_t{answer[2]} << 8) | answer[3];
    if (deviceId != nullptr) *deviceId = id;
    // Another device: the program says so, and a caller is hung up on.
    if (id != wire::kDeviceId && backend.caller_on_trial()) {
      backend.caller_failed("inne urz\xB9" "dzenie (ID:" + std::to_string(id) + ")");
    }
    // The version is whatever follows the ID, up to the first NUL.
    std::string text(answer.begin() + 4, answer.end());
    if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    if (version != nullptr) *version = tarvek::protolib::malloc_text(text);
    return wire::result::kOk;
  } catch (...) {
    return wire::result::kNotDone;
  }
}

TARVEK_PL_API std::int32_t TARVEK_PL_CALL PL_DoCommSession(const char* reqCode, const char* respCode,
                                                            const char* accessCode, std::int32_t respLen,
                                                            std::int32_t /*reserved*/, const char* requestData,
                                                            char** response) {
  if (response != nullptr) *response = nullptr;
  try {
    // All argument checks run before the lock is taken, so bad input never touches the link; an
    // access code may have at most four characters, and strnlen(…, 5) reads no further than needed
    // to tell.
    const auto request_code = tarvek::protolib::code_from_text(reqCode);
    const auto response_code = tarvek::protolib::code_from_text(respCode);
    if (!request_code || !response_code) return wire::result::kBadArguments;
    if (accessCode != nullptr && strnlen(accessCode, 5) > 4) return wire::result::kBadArguments;
    // The request data is bounded before it is measured: a text longer than
    // any frame can carry is refused without reading it all.
    const std::size_t limit = 2 * wire::kMaxPayload;
    const std::size_t data_length = requestData == nullptr ? 0 : strnlen(requestData, limit + 1);
    if (data_length > limit) return wire::result::kTooLong;
    // A null requestData gives an empty payload; hex that HexToBytes cannot turn into bytes is
    // refused.
    const auto payload = tarvek::HexToBytes(std::string_view(requestData == nullptr ? "" : requestData, data_length));
    if (!payload) return wire::result::kBadArguments;

    std::lock_guard lock(tarvek::protolib::library_mutex());
    auto& backend = library_backend();
    if (!backend.poll_connected() || backend.link() == nullptr) return backend.not_connected_result();
    tarvek::protolib::Request request;
    request.code = *request_code;
    request.response_code = *response_code;
    request.access = wire::access_bytes(accessCode);
    request.payload = *payload;
    // When the caller claimed an access code in its hello, a request carrying a different code is
    // refused before anything is sent, and finish hangs up on a caller on trial.
    if (const auto claimed = backend.peer_access_code(); claimed && *claimed != request.access) {
      return tarvek::protolib::finish(wire::result::kWrongAccessCode, tarvek::protolib::kCodedSession);
    }
    std::vector<std::uint8_t> answer;
    const int code = tarvek::protolib::runner().run(*backend.link(), request, backend.timeout(), answer);
    if (code != wire::result::kOk) return tarvek::protolib::finish(code, tarvek::protolib::kCodedSession);
    // A good answer to a coded session is what proves a caller on trial.
    if (backend.caller_on_trial()) backend.caller_proved();
    // After a successful Set of the access code, the claimed code follows it, so later sessions
    // are checked against the new code.
    if (tarvek::protolib::changes_access_code(request)) {
      backend.peer_access_code_changed({request.payload[2], request.payload[3], request.payload[4], request.payload[5]});
    }
    // respLen counts hex characters: a 3-byte answer needs 6, and a negative respLen skips the
    // check. The access-code update above has already happened by then.
    if (respLen >= 0 && answer.size() * 2 != static_cast<std::size_t>(respLen)) return wire::result::kWrongLength;
    if (response != nullptr) {
      *response = tarvek::protolib::malloc_text(tarvek::BytesToHex(std::span<const std::uint8_t>(answer)));
      if (*response == nullptr) return wire::result::kNotDone;
    }
    return wire::result::kOk;
  } catch (...) {
    return wire::result::kNotDone;
  }
}

TARVEK_PL_API void TARVEK_PL_CALL PL_TakeCallerNotes(char** text) {
  if (text == nullptr) return;
  *text = nullptr;
  try {
    std::lock_guard lock(tarvek::protolib::library_mutex());
    // take_caller_notes empties the backend's notes; with nothing noted, *text stays null.
    const std::string notes = library_backend().take_caller_notes();
    if (!notes.empty()) *text = tarvek::protolib::malloc_text(notes);
  } catch (...) {
  }
}

TARVEK_PL_API void TARVEK_PL_CALL PL_GetResultDesc(char** text, std::int32_t code) {
  if (text == nullptr) return;
  *text = nullptr;
  // Takes no lock, since it touches no backend or runner state.
  try {
    *text = tarvek::protolib::malloc_text(wire::result_text(code));
  } catch (...) {
  }
}

}  // extern "C"
