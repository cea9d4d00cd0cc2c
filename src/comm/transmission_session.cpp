/*
 * Runs one connection to the transmitter through a loaded communication library. Open chooses and
 * loads the library, logs the connection parameters, connects or waits for the transmitter to call
 * in, and checks the device. After that, RunOperation carries each request of the operation table.
 * Texts cross the library boundary as Windows-1250 and come back in library-allocated buffers that
 * LibraryText frees. The host receives every log row, progress step and busy mark, and CheckAbort
 * asks it to confirm a pending abort request. A failed or aborted operation sets error_, and Close
 * unloads the library again.
 */
#include "comm/transmission_session.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "comm/access_code_backoff.h"
#include "comm/comm_trace.h"
#include "comm/device_sequences.h"
#include "comm/log_text.h"
#include "comm/operation_table.h"
#include "comm/time_left.h"
#include "serial/port_access.h"
#include "serial/serial_ports.h"
#include "text/format_at.h"
#include "text/cp1250.h"

namespace tarvek {

namespace {

// This is the poll step of the connection wait. A connection the program makes also gets this much
// extra past its time-out.
constexpr int kConnectPollMs = 100;
constexpr int kDefaultTimeoutSeconds = 10;
constexpr const char* kRule = "----------------------";

// A text the library allocated; released with the heap it came from.
struct LibraryText {
  char* text = nullptr;
  // Output texts are allocated with malloc by the library. free on a pointer that stayed null does
  // nothing, so an unanswered call is harmless.
  ~LibraryText() { std::free(text); }
  std::string bytes() const { return text != nullptr ? std::string(text) : std::string(); }
};

// Input texts travel as Windows-1250 bytes, and as null when empty.
std::string ToLibraryText(const std::string& utf8) {
  // A text that has no Windows-1250 form is passed on as its UTF-8 bytes.
  if (auto bytes = Utf8ToCp1250(utf8)) return *bytes;
  return utf8;
}

// The pointer lives only as long as the string, so callers keep the converted strings alive for
// the whole library call.
const char* OrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

void DefaultSleep(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace

// These are the program's own texts, indexed by result code 0-16 in TARVEK_RESULT_* order. Any
// other code gives its number, so 42 gives "42".
std::string ProgramResultText(int code) {
  static const std::array<const char*, 17> kTexts = {
      "OK",
      "Błąd zapisu",
      "Błąd odczytu",
      "Niewłaściwy kod odpowiedzi",
      "Operacja nie wykonana",
      "Brak gotowości centralki",
      "Transmisja przerwana przez użytkownika",
      "Błąd dostępu",
      "Błąd parametrów wywołania",
      "Niewłaściwa długość pakietu",
      "Błąd weryfikacji danych",
      "Za długi pakiet",
      "Niedopuszczalna wartość",
      "Niewłaściwa struktura pakietu",
      "Błędny kod dostępu",
      "Niespodziewane zakończenie połaczenia",
      "Wartość poza zakresem",
  };
  if (code >= 0 && code < static_cast<int>(kTexts.size())) return kTexts[static_cast<std::size_t>(code)];
  return std::to_string(code);
}

std::string RecordAddress(const RConnectionParams& params) {
  // Address[0] gives the length. A NUL inside the counted bytes ends the text early.
  std::string text(reinterpret_cast<const char*>(params.Address + 1), params.Address[0]);
  if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  return text;
}

void SetRecordAddress(RConnectionParams& params, const std::string& address) {
  const std::size_t length = std::min<std::size_t>(address.size(), sizeof(params.Address) - 1);
  std::memset(params.Address, 0, sizeof(params.Address));
  params.Address[0] = static_cast<std::uint8_t>(length);
  std::memcpy(params.Address + 1, address.data(), length);
}

TransmissionSession::TransmissionSession(SessionHost& host, std::string protocolsFolder)
    : host_(host), protocolsFolder_(std::move(protocolsFolder)), sleep_(DefaultSleep) {}

TransmissionSession::~TransmissionSession() = default;

void TransmissionSession::SetSleeper(Sleeper sleeper) {
  // An empty sleeper restores the default, so sleep_ is always callable.
  sleep_ = sleeper ? std::move(sleeper) : DefaultSleep;
}

std::string TransmissionSession::AccessCode() const { return accessCode_ ? accessCode_() : std::string(); }

void TransmissionSession::AddLogLine(const std::string& text, bool newRow) {
  const std::string row = CutToCharacters(text);
  // With no rows yet, a request to replace appends instead, because there is no last row to
  // replace.
  if (newRow || log_.empty()) {
    log_.push_back(row);
    host_.LogChanged(row, true);
  } else {
    log_.back() = row;
    host_.LogChanged(row, false);
  }
}

void TransmissionSession::AdvanceProgress(int& counter, int step, int total) {
  // A counter at its first step starts a new sequence's clock.
  const auto now = std::chrono::steady_clock::now();
  // The clock restarts whenever the counter comes in at zero or below.
  if (counter <= 0) progressStarted_ = now;
  counter += step;
  // With step 1, the fifth call has counter 5 and, say, 8 s elapsed. SecondsLeft times 4 steps,
  // giving 2 s a step, and with 20 in all that leaves 15 × 2 = 30 s.
  const std::optional<int> left =
      SecondsLeft(std::chrono::duration<double>(now - progressStarted_).count(), counter, total);
  host_.ShowTimeLeft(left ? TimeLeftText(*left) : std::string());
  host_.ShowProgress(counter, total);
  host_.ProcessEvents();
}

std::string TransmissionSession::ResultText(int code) const {
  // Before a library is loaded, or when it has no GetResultDesc, the program's own texts are used.
  if (!library_.IsLoaded() || library_.GetResultDesc == nullptr) return ProgramResultText(code);
  LibraryText text;
  library_.GetResultDesc(&text.text, code);
  return Cp1250ToUtf8(text.bytes());
}

bool TransmissionSession::CheckAbort() {
  if (!abortRequested_) return false;
  const bool confirmed = host_.ConfirmAbort();
  // The request is used up whether or not the user confirms. userAborted_ stays true once any
  // abort was confirmed. The abort text replaces the last log row.
  abortRequested_ = false;
  userAborted_ = userAborted_ || confirmed;
  if (confirmed) AddLogLine(ResultText(TARVEK_RESULT_USER_ABORT), false);
  return confirmed;
}

bool TransmissionSession::RunOperation(int row, const std::string& accessCode,
                                       const std::string& requestData, int expectedLength,
                                       std::string* response) {
  // An empty AnswerCheck means no check of the answer's shape.
  return RunOperation(row, accessCode, requestData, expectedLength, response, AnswerCheck());
}

bool TransmissionSession::RunOperation(int row, const std::string& accessCode,
                                       const std::string& requestData, int expectedLength,
                                       std::string* response, const AnswerCheck& check) {
  // Pending events are let through first, so a key press the host is holding can reach CheckAbort
  // below.
  host_.ProcessEvents();
  if (!library_.IsLoaded()) return false;
  // An unloaded library or a row outside the table returns false without setting error_.
  if (row < 0 || row >= static_cast<int>(kOperations.size())) return false;
  if (CheckAbort()) {
    error_ = true;
    return false;
  }
  HostBusy busy(host_);
  bool ok = false;
  try {
    const TCommOpRec& op = kOperations[static_cast<std::size_t>(row)];
    const std::string description = op.Description;
    // The first four characters of the request data tag the log row; requestData "161C0010" gives
    // " (161C)".
    const std::string tag = requestData.size() >= 4 ? " (" + requestData.substr(0, 4) + ")" : "";
    AddLogLine(description + tag + "...", true);
    // -1 takes the table's length, so the GetTime row asks for 12. Other negative values pass
    // through as "any length".
    const int length = expectedLength == -1 ? op.RespLen : expectedLength;
    const std::string code = ToLibraryText(accessCode);
    const std::string data = ToLibraryText(requestData);
    LibraryText answer;
    const auto started = std::chrono::steady_clock::now();
    // Only the low byte carries the result code. The answer is asked for only when the caller
    // wants a response.
    int result =
        library_.DoCommSession(op.ReqCode, op.RespCode, OrNull(code), length, 0, OrNull(data),
                               response != nullptr ? &answer.text : nullptr) &
        0xFF;
    const auto took = std::chrono::steady_clock::now() - started;
    // A library that says OK over an answer of the wrong shape is not
    // believed: loading it would shift every byte after it.
    if (result == TARVEK_RESULT_OK && check && !check(Cp1250ToUtf8(answer.bytes()))) {
      result = TARVEK_RESULT_BAD_STRUCTURE;
    }
    // On success resultText stays empty; the trace then gets the OK text looked up separately.
    const std::string resultText = result == TARVEK_RESULT_OK ? std::string() : ResultText(result);
    if (trace_) {
      const std::string answerText = Cp1250ToUtf8(answer.bytes());
      trace_->Session(row, accessCode, requestData, response != nullptr ? &answerText : nullptr, result,
                      result == TARVEK_RESULT_OK ? ResultText(result) : resultText, took);
    }
    if (result == TARVEK_RESULT_OK) {
      AddLogLine(description + tag + " - OK.", false);
      // A successful session that used an access code resets the back-off. A wrong-code result
      // counts as one refusal.
      if (!accessCode.empty()) AccessBackoff().Reset();
      if (response != nullptr) *response = Cp1250ToUtf8(answer.bytes());
      ok = true;
    } else {
      AddLogLine(description + " - Błąd: " + resultText, false);
      if (result == TARVEK_RESULT_WRONG_ACCESS_CODE) AccessBackoff().Refused();
    }
  } catch (...) {
    error_ = true;
    throw;
  }
  // Every path that does not end in OK, including a rejected answer shape, sets error_.
  if (!ok) error_ = true;
  return ok;
}

// A local link gets a fresh record that holds only the serial port. A network link starts from
// params_, and the window's fields override parts of it according to kDevice.Features. Its value
// 0x3E has all three bits this method tests.
RConnectionParams TransmissionSession::LibraryRecord(const RProtLibraryInfo& library) const {
  const WindowConnectionFields fields = host_.ConnectionFields();
  RConnectionParams record{};
  if (library.Kind == TARVEK_KIND_LOCAL) {
    record.LocalPort = static_cast<std::uint32_t>(fields.Port);
    return record;
  }
  record = params_;
  if (kDevice.Features & kFeatureNetworkAddress) {
    SetRecordAddress(record, fields.RemoteIp);
    // Only the low byte fits the flag bits, so 300 becomes 44, and 0 becomes 10. A time-out of 10
    // puts 0x0A00 into bits 8-15.
    int timeout = fields.Timeout & 0xFF;
    if (timeout == 0) timeout = kDefaultTimeoutSeconds;
    record.Flags = (record.Flags & ~static_cast<std::uint32_t>(TARVEK_CONNFLAG_TIMEOUT_MASK)) |
                   (static_cast<std::uint32_t>(timeout) << TARVEK_CONNFLAG_TIMEOUT_SHIFT);
  }
  // These lines only ever add TCP or encryption. A bit already set in params_ stays set even when
  // the window field is off.
  if ((kDevice.Features & kFeatureTransportChoice) && fields.Tcp) record.Flags |= TARVEK_CONNFLAG_TCP;
  if ((kDevice.Features & kFeatureEncryptChoice) && fields.Encrypt) {
    record.Flags |= TARVEK_CONNFLAG_ENCRYPT;
  }
  return record;
}

void TransmissionSession::LogParameters(const RProtLibraryInfo& library) {
  AddLogLine(kRule, true);
  AddLogLine("Parametry połączenia:", true);
  AddLogLine(" ", true);
  // The code is a secret: the log says one is used, and how long it is,
  // without showing it to whoever looks at the screen (or a saved log).
  if (accessCode_) AddLogLine("Kod dostępu: " + std::string(AccessCode().size(), '*'), true);
  const std::string name = LibraryName(library);
  if (library.Kind == TARVEK_KIND_LOCAL) {
    AddLogLine("Rodzaj połączenia: Połączenie lokalne (RS)", true);
    AddLogLine("Sposób komunikacji: " + name, true);
    AddLogLine("Numer portu szeregowego: " + std::to_string(host_.ConnectionFields().Port), true);
  } else if (library.Kind == TARVEK_KIND_NETWORK) {
    AddLogLine("Rodzaj połączenia: Połączenie zdalne (Sieć)", true);
    AddLogLine("Sposób komunikacji: " + name +
                   ((library.Flags & TARVEK_LIBFLAG_CALL_IN) ? " (serwer - APN publiczny)"
                                                             : " (klient - APN prywatny)"),
               true);
    // The network rows show params_ as Open received it, before the window overrides that
    // LibraryRecord applies.
    AddLogLine("Adres IP nadajnika: " + RecordAddress(params_), true);
    if (params_.Flags & TARVEK_CONNFLAG_TCP) {
      AddLogLine("Użyj protokołu TCP", true);
    } else {
      AddLogLine("Użyj protokołu UDP", true);
      AddLogLine("Numer portu w nadajniku, na który będą wysyłane pakiety z komputera: " +
                     std::to_string(params_.RemotePort),
                 true);
    }
    AddLogLine("Numer portu w komputerze, na którym będą odbierane pakiety z nadajnika: " +
                   std::to_string(params_.LocalPort),
               true);
    AddLogLine("Timeout: " +
                   std::to_string((params_.Flags & TARVEK_CONNFLAG_TIMEOUT_MASK) >>
                                  TARVEK_CONNFLAG_TIMEOUT_SHIFT) +
                   "s",
               true);
  }
  AddLogLine(kRule, true);
  AddLogLine(" ", true);
}

TransmissionSession::WaitOutcome TransmissionSession::Connect() {
  // The reason is cleared so that one from an earlier attempt is not reported again.
  openFailureReason_.clear();
  AddLogLine("Otwieranie połączenia...", true);
  const RProtLibraryInfo& info = library_.Info();
  const RConnectionParams record = LibraryRecord(info);
  const int opened = library_.OpenConnection(record);
  // A call-in wait needs both the open result 1 and a library that advertises call-in.
  callIn_ = opened == TARVEK_OPEN_CALL_IN && (info.Flags & TARVEK_LIBFLAG_CALL_IN);
  // A connection the program makes gets the record's time-out (and a poll
  // step more, so that the library's own verdict is seen); a call-in wait
  // lasts as long as the host says.
  std::optional<std::chrono::seconds> limit;
  if (callIn_) {
    limit = host_.CallInWaitLimit();
  } else {
    // The time-out comes from bits 8-15; 0x0A00 gives 10 s, and 0 falls back to 10 s.
    int seconds = static_cast<int>((record.Flags & TARVEK_CONNFLAG_TIMEOUT_MASK) >> TARVEK_CONNFLAG_TIMEOUT_SHIFT);
    limit = std::chrono::seconds(seconds == 0 ? kDefaultTimeoutSeconds : seconds);
  }
  waitEnds_.reset();
  if (limit) {
    waitLength_ = *limit;
    // With no limit, waitEnds_ stays empty and the wait ends only on connection, failure or abort.
    waitEnds_ = std::chrono::steady_clock::now() + *limit + std::chrono::milliseconds(callIn_ ? 0 : kConnectPollMs);
  }
  if (opened == TARVEK_OPEN_FAILED) {
    AddLogLine("Błąd otwarcia połączenia", true);
    ExplainLocalFailure();
    return WaitOutcome::Failed;
  }
  return AwaitConnection();
}

TransmissionSession::WaitOutcome TransmissionSession::AwaitConnection() {
  if (callIn_) host_.ShowCallInInstruction(true);
  // The libraries return at once; the connection comes up (or the
  // transmitter calls in) while we wait here, with Esc seen every step.
  bool expired = false;
  // Each step sleeps 100 ms, lets events through, asks Connected and logs caller notes. The loop
  // ends when the link is up, the deadline has passed, or the user confirms an abort.
  do {
    sleep_(kConnectPollMs);
    host_.ProcessEvents();
    const bool up = library_.Connected() != 0;
    LogCallerNotes();
    if (up) break;
    if (waitEnds_ && std::chrono::steady_clock::now() >= *waitEnds_) {
      expired = true;
      break;
    }
  } while (!CheckAbort());
  host_.ShowCallInInstruction(false);
  // Connected is asked once more, so a link that came up just as the wait ended still counts.
  if (library_.Connected() != 0) {
    AddLogLine("Połączenie otwarte", false);
    return WaitOutcome::Connected;
  }
  AddLogLine("Błąd otwarcia połączenia", true);
  if (expired && callIn_) AddLogLine(WaitEndedText(), true);
  ExplainLocalFailure();
  // A confirmed abort or a refusal by the library counts as Failed; only the deadline gives
  // Expired.
  return expired ? WaitOutcome::Expired : WaitOutcome::Failed;
}

// A serial port the user cannot have is the usual reason on a new
// computer; say which one, and what to do about it.
void TransmissionSession::ExplainLocalFailure() {
  const RProtLibraryInfo& info = library_.Info();
  // Only a local (serial) link is examined.
  if (info.Kind != TARVEK_KIND_LOCAL) return;
  const RConnectionParams record = LibraryRecord(info);
  const serialports::PortCheck check =
      serialports::check_port(record.LocalPort, serialports::serial_port_device(record.LocalPort));
  openFailureReason_ = check.text;
  // Each row of the check's text becomes its own log line, and openFailureReason_ keeps the whole
  // text.
  for (const std::string& row : SplitIntoRows(check.text)) AddLogLine(row, true);
}

std::string TransmissionSession::WaitEndedText() const {
  // The @ is replaced by the wait length, so a 120 s limit reads "(120 s)".
  return FormatAt("Minął czas oczekiwania na połączenie od nadajnika (@ s).", {std::to_string(waitLength_.count())});
}

bool TransmissionSession::ProveCaller() {
  if (!callIn_) return true;
  // The first session with the access code: whoever called in and does
  // not know it is not the transmitter (the library hangs up on it).
  const auto row = MapOperation(kSlotReadClock);
  if (!row) return true;
  std::string ignored;
  return RunOperation(*row, AccessCode(), {}, -1, &ignored);
}

void TransmissionSession::LogCallerNotes() {
  if (library_.TakeCallerNotes == nullptr) return;
  LibraryText notes;
  library_.TakeCallerNotes(&notes.text);
  const std::string text = Cp1250ToUtf8(notes.bytes());
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string note = text.substr(start, end - start);
    start = end + 1;
    if (note.empty()) continue;
    AddLogLine("Rozmówca " + note, true);
    if (trace_) trace_->Caller(note);
  }
}

TransmissionSession::OpenResult TransmissionSession::Open(std::uint16_t protocol,
                                                          const RConnectionParams& params,
                                                          AccessCodeProvider accessCode,
                                                          const LibraryList& libraries) {
  // The access code, the parameters and the abort mark are set before the checks below, so they
  // hold even when Open returns early.
  accessCode_ = std::move(accessCode);
  params_ = params;
  userAborted_ = false;
  if (libraries.empty()) return OpenResult::NoLibraries;
  const RProtLibraryInfoEx* chosen = FindLibrary(libraries, protocol);
  if (chosen == nullptr) return OpenResult::NoProtocol;
  host_.ShowProtocol(LibraryCaption(chosen->Info));
  LogParameters(chosen->Info);

  // The library's own folder wins over protocolsFolder_. A '/' is added unless the path already
  // ends in a separator.
  std::string path = chosen->Folder.empty() ? protocolsFolder_ : chosen->Folder;
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  if (!LoadProtocolLibrary(path + chosen->FileName, library_)) {
    if (trace_) {
      trace_->Connection(chosen->FileName, LibraryRecord(chosen->Info), "nie załadowano biblioteki",
                         std::chrono::steady_clock::duration::zero());
    }
    AddLogLine("Nie powiodło się załadowanie protokołu.", true);
    return OpenResult::Failed;
  }
  auto started = std::chrono::steady_clock::now();
  WaitOutcome outcome = Connect();
  for (;;) {
    const bool connected = outcome == WaitOutcome::Connected;
    if (trace_) {
      trace_->Connection(chosen->FileName, LibraryRecord(chosen->Info),
                         connected                             ? "połączono"
                         : outcome == WaitOutcome::Expired ? "minął czas oczekiwania"
                                                               : "brak połączenia",
                         std::chrono::steady_clock::now() - started);
    }
    // Being connected is not enough: the version check and, for a call-in, the access-code session
    // must both succeed, in that order.
    if (connected && CheckDevice(*this, true) && ProveCaller()) {
      LogCallerNotes();
      return OpenResult::Connected;
    }
    // A caller that failed the version read or the access code was hung up
    // on by the library (one that tells about its callers): the wait goes
    // on for the transmitter itself, as long as the wait time lasts.
    if (!connected || !callIn_ || library_.TakeCallerNotes == nullptr || userAborted_) break;
    LogCallerNotes();
    // error_ is cleared so the rejected caller's failures do not count against the next one.
    error_ = false;
    started = std::chrono::steady_clock::now();
    if (library_.Connected() != 0) {
      // The next caller was already waiting.
      AddLogLine("Połączenie otwarte", true);
      outcome = WaitOutcome::Connected;
      continue;
    }
    // Past the deadline, the loop goes round once more as Expired and stops at the break above.
    if (waitEnds_ && started >= *waitEnds_) {
      AddLogLine("Błąd otwarcia połączenia", true);
      AddLogLine(WaitEndedText(), true);
      outcome = WaitOutcome::Expired;
      continue;
    }
    AddLogLine("Oczekiwanie na kolejne połączenie...", true);
    outcome = AwaitConnection();
  }
  // Every way out of the loop is a failure, and the loaded library is unloaded before returning.
  if (trace_) trace_->Closed();
  UnloadProtocolLibrary(library_);
  return OpenResult::Failed;
}

int TransmissionSession::ReadDeviceVersion(std::uint32_t& deviceId, std::string& version) {
  HostBusy busy(host_);
  LibraryText text;
  const auto started = std::chrono::steady_clock::now();
  // As in RunOperation, only the low byte is the result code. The version text is converted even
  // on failure, and is empty when none came back.
  const int code = library_.GetDeviceVersion(&deviceId, &text.text) & 0xFF;
  const auto took = std::chrono::steady_clock::now() - started;
  version = Cp1250ToUtf8(text.bytes());
  if (trace_) trace_->VersionRead(deviceId, version, code, ResultText(code), took);
  return code;
}

void TransmissionSession::Close() {
  if (trace_ && library_.IsLoaded()) trace_->Closed();
  UnloadProtocolLibrary(library_);
  // The firmware version known for this connection is forgotten together with the library.
  firmwareVersion_.clear();
}

}  // namespace tarvek
