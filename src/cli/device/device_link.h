// What every device command does around its sequence: the settings file and
// the protocols folder, the library list, the trace, and one open connection
// to a transmitter through the same session code as the transmission window.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comm/library_list.h"
#include "comm/transmission_session.h"
#include "command.h"
#include "device/cli_session_host.h"
#include "device/connection_options.h"
#include "settings/ini_file.h"

namespace tarvek {
class CommTrace;
}

namespace tarvek::cli {

// Exit code of a device that refused or a transfer that failed.
inline constexpr int kExitDeviceFailed = 1;

// The program's surroundings as the device commands see them.
class DeviceEnvironment {
 public:
  // Settings file, protocols folder, factory values, library discovery and
  // the trace (--trace, or the setting [Diagnostics] TraceFile). Nothing
  // (after one stderr line) when one of them is refused.
  static std::optional<DeviceEnvironment> Prepare(const ConnectionOptions& options, CliStreams& io);

  const IniFile& Settings() const { return *settings_; }
  const std::string& ProtocolsFolder() const { return protocols_; }
  // Every folder the libraries were looked for in, in order.
  const std::vector<std::string>& ProtocolFolders() const { return protocolFolders_; }
  // Where device configurations are kept before programming.
  const std::string& BackupFolder() const { return backups_; }
  const LibraryList& Libraries() const { return libraries_; }
  std::shared_ptr<CommTrace> Trace() const { return trace_; }

 private:
  std::unique_ptr<IniFile> settings_;
  std::string protocols_;
  std::string backups_;
  std::vector<std::string> protocolFolders_;
  LibraryList libraries_;
  std::shared_ptr<CommTrace> trace_;
};

// The library that serves a target: --library by its name or file name, or
// the only library of that kind. Nothing, with the reason, otherwise.
const RProtLibraryInfoEx* ChooseLibrary(const LibraryList& libraries, const Target& target,
                                        const std::optional<std::string>& wanted, std::string& error);

// One open connection; closed when it goes.
class DeviceLink {
 public:
  DeviceLink(const DeviceEnvironment& environment, const ConnectionOptions& options, const Target& target,
             CliStreams& io);
  ~DeviceLink();

  // Opens the connection with `accessCode` (checking the device). False
  // with the reason in FailureText(); `usage` set when the options were at
  // fault rather than the device.
  bool Open(const std::string& accessCode);
  // Whether the library still holds the connection (a hang-up ends it).
  bool Connected() const;
  // Opens the connection again as Open did, e.g. after a hang-up.
  bool Reopen();
  TransmissionSession& Session() { return *session_; }
  CliSessionHost& Host() { return *host_; }
  const Target& Where() const { return target_; }
  // The log row that tells why the last step failed.
  std::string FailureText() const;
  bool UsageFault() const { return usage_; }

 private:
  const DeviceEnvironment& environment_;
  ConnectionOptions options_;
  Target target_;
  CliStreams& io_;
  std::string code_;
  std::unique_ptr<CliSessionHost> host_;
  std::unique_ptr<TransmissionSession> session_;
  std::string failure_;
  bool usage_ = false;
  std::uint16_t protocol_ = 0;
  RConnectionParams record_{};
};

// Turns --code-file and --ask-code into the code itself; false, with the
// reason, when the file cannot be read or no terminal can be asked.
bool ResolveAccessCodeSource(ConnectionOptions& options, std::string& error);

// The access code the options give: --code, else TARVEK_ACCESS_CODE, else
// `fallback` (the configuration's, or the factory code).
std::string ChosenAccessCode(const ConnectionOptions& options, const std::string& fallback);

// Writes "tarvek-cli: <where>: <text>" and returns kExitDeviceFailed.
int DeviceFailure(CliStreams& io, const std::string& where, const std::string& text);

// Parses the arguments and prepares the environment; the exit code when
// the command must stop (after its stderr line).
struct DeviceCommandStart {
  ParsedArguments args;
  std::optional<DeviceEnvironment> environment;
  std::vector<Target> targets;
};
std::optional<DeviceCommandStart> StartDeviceCommand(const std::string& command, const std::vector<std::string>& args,
                                                     const std::set<std::string>& flags,
                                                     const std::set<std::string>& values, CliStreams& io);

// The help text of the connection options, shared by every device command
// (a literal, so that each command's help can end with it).
#define TARVEK_CLI_CONNECTION_HELP \
  "\nPołączenie (jak w kreatorze połączenia):\n" \
  "  --port N[,N...]            port szeregowy (biblioteka lokalna)\n" \
  "  --host H --port P          adres i port nadajnika (biblioteka sieciowa, klient);\n" \
  "                             kilka adresów lub portów po przecinku: kilka nadajników\n" \
  "  --tcp | --udp              protokół połączenia sieciowego\n" \
  "  --call-in PORT             czekaj, aż nadajnik połączy się z tym portem komputera\n" \
  "  --wait S                   czekaj na nadajnik najwyżej S sekund\n" \
  "  --timeout S                czas oczekiwania na odpowiedź (1-255 s)\n" \
  "  --library NAZWA            biblioteka komunikacyjna (nazwa lub plik)\n" \
  "  --code XXXX                kod dostępu (albo zmienna TARVEK_ACCESS_CODE); uwaga:\n" \
  "                             inni użytkownicy komputera widzą go na liście procesów\n" \
  "  --code-file PLIK           kod dostępu z pierwszego wiersza pliku\n" \
  "  --ask-code                 zapytaj o kod dostępu na terminalu (bez wyświetlania)\n" \
  "  --profile NAZWA            połączenie z sekcji [Connection NAZWA] pliku ustawień\n" \
  "                             (klucze Library, Host, Port, Transport, CallIn, Timeout)\n" \
  "  --trace PLIK               dopisuj przebieg komunikacji do pliku\n" \
  "                             (albo [Diagnostics] TraceFile w pliku ustawień)\n" \
  "  --settings PLIK            plik ustawień (domyślnie ten konfiguratora: Program/TARVEK.INI\n" \
  "                             obok programu albo ~/.config/tarvek/TARVEK.INI)\n" \
  "  --protocols KATALOG        katalog bibliotek (domyślnie Program/Protocols obok programu\n" \
  "                             albo /usr/lib/tarvek/Protocols\n" \
  "                             i ~/.local/share/tarvek/Protocols)\n" \
  "  -v                         wiersze dziennika transmisji na stderr\n" \
  "Bez opcji połączenia: port szeregowy ostatniego połączenia ([Port] Port).\n" \
  "Ctrl+C przerywa transmisję po bieżącej sesji (drugie Ctrl+C natychmiast).\n" \
  "Kod wyjścia: 0 wykonano, 1 urządzenie odmówiło lub transmisja nie powiodła się,\n" \
  "2 błędne wywołanie lub dane (jeden wiersz na stderr dla każdego błędu).\n"

}  // namespace tarvek::cli
