/*
 * Prepares what every device command shares and opens the connection to each target.
 * StartDeviceCommand runs a fixed order: parse the arguments, settle the access-code source,
 * prepare the environment, apply the profile, then resolve the targets. Preparing the environment
 * covers folders, the settings file, the value lists, the protocol libraries and an optional
 * trace. A command then builds one DeviceLink per target and calls Open. Open picks a matching
 * library, fills the window fields and the library's connection record, wires a CliSessionHost and
 * a TransmissionSession together, and connects. A library that cannot be chosen is marked as a
 * usage fault, so commands can tell it apart from a failure to reach the device.
 */
#include "device/device_link.h"

#include <QString>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <ostream>

#if !defined(_WIN32)
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#endif
#include <fstream>

#include "comm/comm_trace.h"
#include "comm/library_discovery.h"
#include "comm/operation_table.h"
#include "config/builtin_values.h"
#include "config/factory_secrets.h"
#include "settings/app_folders.h"
#include "settings/port_settings.h"

namespace tarvek::cli {

namespace {

constexpr const char* kDiagnosticsSection = "Diagnostics";
constexpr const char* kTraceFileKey = "TraceFile";

// The folder of this program: the configurator's folders are found from it.
std::string ExecutableFolder() {
  std::error_code ec;
#if !defined(_WIN32)
  // On Linux the program's real path comes from /proc/self/exe. Elsewhere, or when that link
  // cannot be read, the current directory is used.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return exe.parent_path().string();
#endif
  return std::filesystem::current_path(ec).string();
}

// Case-insensitive comparison of single bytes, used to match --library against library names.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// --library matches a library's reported name, its file name, or its file name without the
// extension, ignoring case. For example "Proto.so" matches both "proto" and "PROTO.SO".
bool NamesLibrary(const RProtLibraryInfoEx& library, const std::string& wanted) {
  if (SameText(LibraryName(library.Info), wanted) || SameText(library.FileName, wanted)) return true;
  const std::string stem = std::filesystem::path(library.FileName).stem().string();
  return SameText(stem, wanted);
}

// A serial target needs a local library. Network targets are split by the call-in flag: client
// libraries lack it and call-in libraries carry it.
bool ServesTarget(const RProtLibraryInfo& info, LinkKind kind) {
  switch (kind) {
    case LinkKind::Serial:
      return info.Kind == TARVEK_KIND_LOCAL;
    case LinkKind::Client:
      return info.Kind == TARVEK_KIND_NETWORK && (info.Flags & TARVEK_LIBFLAG_CALL_IN) == 0;
    case LinkKind::CallIn:
      return info.Kind == TARVEK_KIND_NETWORK && (info.Flags & TARVEK_LIBFLAG_CALL_IN) != 0;
  }
  return false;
}

const char* KindWanted(LinkKind kind) {
  switch (kind) {
    case LinkKind::Serial:
      return "lokalnej (port szeregowy)";
    case LinkKind::Client:
      return "sieciowej (klient)";
    case LinkKind::CallIn:
      return "sieciowej z oczekiwaniem na nadajnik (serwer)";
  }
  return "";
}

// Progress lines are drawn only when err is std::cerr itself and stderr is a terminal. On Windows
// they are never drawn.
bool IsTerminal(std::ostream& err) {
#if defined(_WIN32)
  (void)err;
  return false;
#else
  return &err == &std::cerr && ::isatty(STDERR_FILENO) != 0;
#endif
}

}  // namespace

// The settings file comes from --settings or from the folder layout. The factory access code and
// cipher key are read from it, with built-in defaults, and passed to InitValueLists before the
// libraries are searched. Returns nothing, after printing the reason, when discovery fails or the
// trace file cannot be opened.
std::optional<DeviceEnvironment> DeviceEnvironment::Prepare(const ConnectionOptions& options, CliStreams& io) {
  DeviceEnvironment environment;
  const AppFolders folders = DecideFolders(QString::fromStdString(ExecutableFolder()));
  CreateUserFolders(folders);
  environment.settings_ = std::make_unique<IniFile>(options.settingsFile ? *options.settingsFile
                                                                         : folders.settingsFile.toStdString());
  environment.backups_ = folders.backups.toStdString();
  environment.protocols_ = options.protocolsFolder ? *options.protocolsFolder : folders.protocols.toStdString();
  // --protocols names the one folder searched; otherwise the package's and
  // the user's folders when installed.
  std::vector<std::string>& protocolFolders = environment.protocolFolders_;
  if (options.protocolsFolder) {
    protocolFolders = {*options.protocolsFolder};
  } else {
    for (const QString& folder : folders.protocolFolders) protocolFolders.push_back(folder.toStdString());
  }
  const IniFile& settings = *environment.settings_;
  InitValueLists(settings.ReadString(kFactorySettingsSection, kFactoryAccessCodeKey, kDefaultFactoryAccessCode),
                 settings.ReadString(kFactorySettingsSection, kFactoryCipherKeyKey, kDefaultFactoryCipherKey));

  // A failed discovery is reported with the duplicate listing and file that it returned.
  DiscoveryResult found = FindProtocolLibraries(protocolFolders, kDevice.LibraryMask, kLibraryFamily);
  if (!found.Success) {
    Refuse(io, DuplicateProtocolText(found.DuplicateListed, found.DuplicateFile));
    return std::nullopt;
  }
  environment.libraries_ = std::move(found.Libraries);

  // --trace takes precedence over TraceFile in the Diagnostics section; an empty path means no
  // trace.
  const std::string tracePath =
      options.trace ? *options.trace : settings.ReadString(kDiagnosticsSection, kTraceFileKey, "");
  if (!tracePath.empty()) {
    std::string error;
    std::unique_ptr<CommTrace> trace = CommTrace::Open(tracePath, error);
    if (!trace) {
      Refuse(io, "nie można zapisać śladu komunikacji do " + tracePath + ": " + error);
      return std::nullopt;
    }
    environment.trace_ = std::move(trace);
  }
  return environment;
}

// Exactly one candidate must remain after filtering by --library, when given, and by the kind the
// target needs. No candidate and several candidates are both errors, and the second asks for
// --library.
const RProtLibraryInfoEx* ChooseLibrary(const LibraryList& libraries, const Target& target,
                                        const std::optional<std::string>& wanted, std::string& error) {
  if (libraries.empty()) {
    error = "Brak bibliotek obsługi transmisji!";
    return nullptr;
  }
  std::vector<const RProtLibraryInfoEx*> candidates;
  for (const RProtLibraryInfoEx& library : libraries) {
    if (wanted && !NamesLibrary(library, *wanted)) continue;
    if (ServesTarget(library.Info, target.kind)) candidates.push_back(&library);
  }
  if (candidates.size() == 1) return candidates.front();
  if (candidates.empty()) {
    error = wanted ? "biblioteka \"" + *wanted + "\" nie obsługuje połączenia " + KindWanted(target.kind) +
                         " (zob. tarvek-cli devices)"
                   : std::string("Brak odpowiedniego protokołu transmisji! (potrzebna biblioteka ") +
                         KindWanted(target.kind) + ")";
  } else {
    error = std::string("kilka bibliotek obsługuje to połączenie; wybierz jedną opcją --library");
  }
  return nullptr;
}

// At most one of --code, --code-file and --ask-code may be given. The last two are turned into
// options.code here, so later steps only look at code.
bool ResolveAccessCodeSource(ConnectionOptions& options, std::string& error) {
  const int sources = (options.code ? 1 : 0) + (options.codeFile ? 1 : 0) + (options.askCode ? 1 : 0);
  if (sources > 1) {
    error = "podaj kod dostępu tylko jednym sposobem (--code, --code-file albo --ask-code)";
    return false;
  }
  if (options.codeFile) {
    std::ifstream file(*options.codeFile, std::ios::binary);
    std::string line;
    // Only the first line counts. An empty file is an error, while an empty first line gives an
    // empty code.
    if (!file || !std::getline(file, line)) {
      error = "--code-file: nie można odczytać kodu dostępu z pliku " + *options.codeFile;
      return false;
    }
    // A Windows line ending would otherwise leave '\r' as part of the code.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    options.code = line;
  }
  if (options.askCode) {
#if defined(_WIN32)
    error = "--ask-code: brak terminala";
    return false;
#else
    // The prompt uses the controlling terminal rather than the standard streams, so it still works
    // when those are redirected.
    const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
    termios saved{};
    if (tty < 0 || ::tcgetattr(tty, &saved) != 0) {
      if (tty >= 0) ::close(tty);
      error = "--ask-code: brak terminala, na którym można zapytać o kod dostępu";
      return false;
    }
    termios quiet = saved;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    // ICANON keeps line editing, so the answer arrives when Enter is pressed.
    quiet.c_lflag |= ICANON;
    // Echo goes off before the prompt shows: whatever is typed once the
    // prompt is there is kept (the flush only drops what came before it).
    ::tcsetattr(tty, TCSAFLUSH, &quiet);
    const std::string prompt = "Kod dostępu: ";
    (void)!::write(tty, prompt.data(), prompt.size());
    // The answer is read byte by byte until a newline, end of input or 64 characters. The saved
    // terminal settings are then restored, and a newline is written because the typed one was not
    // echoed.
    std::string line;
    char c = 0;
    while (::read(tty, &c, 1) == 1 && c != '\n' && line.size() < 64) line.push_back(c);
    ::tcsetattr(tty, TCSANOW, &saved);
    (void)!::write(tty, "\n", 1);
    ::close(tty);
    options.code = line;
#endif
  }
  return true;
}

// The option code comes first, which includes one from --code-file or --ask-code. Next comes
// TARVEK_ACCESS_CODE if it is not empty, and last the caller's fallback.
std::string ChosenAccessCode(const ConnectionOptions& options, const std::string& fallback) {
  if (options.code) return *options.code;
  if (const char* code = std::getenv("TARVEK_ACCESS_CODE"); code != nullptr && *code != '\0') return code;
  return fallback;
}

// Prints the target and the reason and returns kExitDeviceFailed, which differs from kExitRefused,
// so a command can record the failure and go on with other targets.
int DeviceFailure(CliStreams& io, const std::string& where, const std::string& text) {
  io.err << "tarvek-cli: " << where << ": " << text << '\n' << std::flush;
  return kExitDeviceFailed;
}

DeviceLink::DeviceLink(const DeviceEnvironment& environment, const ConnectionOptions& options, const Target& target,
                       CliStreams& io)
    : environment_(environment), options_(options), target_(target), io_(io) {}

// Closes the session, then ends the host's output, so no progress line is left on the terminal.
DeviceLink::~DeviceLink() {
  if (session_) session_->Close();
  if (host_) host_->FinishOutput();
}

// A failure set by this class takes precedence over the host's text drawn from the log. Such
// failures come from choosing the library, the transport check and the open reason.
std::string DeviceLink::FailureText() const {
  if (!failure_.empty()) return failure_;
  return host_ ? host_->FailureText() : std::string();
}

// The code is stored so Reopen can log in again. A failed library choice or transport mismatch
// sets the usage flag; a failed connection does not.
bool DeviceLink::Open(const std::string& accessCode) {
  code_ = accessCode;
  const RProtLibraryInfoEx* library = ChooseLibrary(environment_.Libraries(), target_, options_.library, failure_);
  if (library == nullptr) {
    usage_ = true;
    return false;
  }
  const PortSettings last = ReadPortSettings(environment_.Settings());
  WindowConnectionFields fields;
  RConnectionParams record{};
  if (target_.kind == LinkKind::Serial) {
    fields.Port = target_.port;
  } else {
    const std::uint8_t flags = library->Info.Flags;
    const bool canTcp = (flags & TARVEK_LIBFLAG_TCP) != 0;
    const bool canUdp = (flags & TARVEK_LIBFLAG_UDP) != 0;
    // The transport is the option when given. Otherwise it is TCP when the library can do TCP and
    // either cannot do UDP or the last connection used TCP. For example, a library that can do
    // both, with a saved Tcp of 0, gets UDP.
    const bool tcp = options_.tcp ? *options_.tcp : (canTcp && (!canUdp || last.Tcp == 1));
    if ((tcp && !canTcp) || (!tcp && !canUdp)) {
      failure_ = "biblioteka " + library->FileName + " nie obsługuje protokołu " + (tcp ? "TCP" : "UDP");
      usage_ = true;
      return false;
    }
    // The timeout is the option, or the low byte of the saved value, and 0 becomes 10 seconds.
    int timeout = options_.timeout ? *options_.timeout : static_cast<int>(last.Timeout & 0xFF);
    if (timeout == 0) timeout = 10;
    fields.Tcp = tcp;
    fields.Timeout = timeout;
    // Call-in has no remote address; its record carries this computer's listening port instead of
    // the transmitter's port.
    fields.RemoteIp = target_.kind == LinkKind::Client ? target_.host : std::string();
    SetRecordAddress(record, fields.RemoteIp);
    if (target_.kind == LinkKind::Client) {
      record.RemotePort = static_cast<std::uint32_t>(target_.port);
    } else {
      record.LocalPort = static_cast<std::uint32_t>(target_.port);
    }
    // The flags pack the transport bit together with the timeout shifted into its field.
    record.Flags = (tcp ? TARVEK_CONNFLAG_TCP : TARVEK_CONNFLAG_UDP) |
                   (static_cast<std::uint32_t>(timeout) << TARVEK_CONNFLAG_TIMEOUT_SHIFT);
  }
  // The session reports through the host. Attach lets the host's Ctrl+C handling abort this
  // session.
  host_ = std::make_unique<CliSessionHost>(io_.err, options_.verbose, IsTerminal(io_.err), fields);
  if (options_.waitSeconds) host_->SetWaitLimit(std::chrono::seconds(*options_.waitSeconds));
  session_ = std::make_unique<TransmissionSession>(*host_, environment_.ProtocolsFolder());
  session_->SetTrace(environment_.Trace());
  host_->Attach(session_.get());
  protocol_ = library->Info.Protocol;
  record_ = record;
  return Reopen();
}

// The session's own state and the library's connected flag must both say connected.
bool DeviceLink::Connected() const {
  return session_ && session_->IsConnected() && session_->Library().Connected() != 0;
}

// Any earlier session is closed first, so this can be called again after a drop. The code is
// copied into the callback that the session calls for it.
bool DeviceLink::Reopen() {
  session_->Close();
  const std::string code = code_;
  const auto result = session_->Open(protocol_, record_, [code] { return code; }, environment_.Libraries());
  host_->FinishOutput();
  // A serial port the user cannot have: the whole explanation, not only
  // its last log row.
  if (result != TransmissionSession::OpenResult::Connected) failure_ = session_->OpenFailureReason();
  return result == TransmissionSession::OpenResult::Connected;
}

// Each step refuses with the command name as a prefix; Prepare prints its own refusal. The
// access-code source is settled before the environment touches any folders. The environment must
// exist before the profile, because the profile is read from its settings file. Targets are
// resolved last, so they see the profile's values.
std::optional<DeviceCommandStart> StartDeviceCommand(const std::string& command, const std::vector<std::string>& args,
                                                     const std::set<std::string>& flags,
                                                     const std::set<std::string>& values, CliStreams& io) {
  DeviceCommandStart start;
  std::string error;
  auto parsed = ParseArguments(args, flags, values, error);
  if (!parsed) {
    Refuse(io, command + ": " + error);
    return std::nullopt;
  }
  start.args = std::move(*parsed);
  if (!ResolveAccessCodeSource(start.args.connection, error)) {
    Refuse(io, command + ": " + error);
    return std::nullopt;
  }
  start.environment = DeviceEnvironment::Prepare(start.args.connection, io);
  if (!start.environment) return std::nullopt;
  if (!ApplyProfile(start.environment->Settings(), start.args.connection, error)) {
    Refuse(io, command + ": " + error);
    return std::nullopt;
  }
  auto targets = ResolveTargets(start.args.connection, start.environment->Settings(), error);
  if (!targets) {
    Refuse(io, command + ": " + error);
    return std::nullopt;
  }
  start.targets = std::move(*targets);
  return start;
}

}  // namespace tarvek::cli
