// tarvek-cli devices: the communication libraries found in the protocols
// folders and the serial ports a local library can reach, with USB adapters' names.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>

#include "comm/library_record.h"
#include "command.h"
#include "device/device_link.h"
#include "serial/port_access.h"
#include "serial/serial_ports.h"

// environ is the process environment as a null-terminated array of "NAME=value" strings, so
// OverriddenPorts can walk every variable without knowing the names beforehand.
extern char** environ;

namespace tarvek::cli {

namespace {

// A variable named with this prefix plus a port number, e.g. TARVEK_SERIAL_DEVICE_3=/dev/ttyUSB0,
// puts that device under port 3.
constexpr std::string_view kDevicePrefix = "TARVEK_SERIAL_DEVICE_";

// Port numbers the environment points somewhere else (tests, adapters).
std::map<int, std::string> OverriddenPorts() {
  std::map<int, std::string> ports;
  // The check on environ itself also covers a process whose environment array is null.
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    if (text.substr(0, kDevicePrefix.size()) != kDevicePrefix) continue;
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string number(text.substr(kDevicePrefix.size(), equals - kDevicePrefix.size()));
    const auto port = ParseNumberList(number, 1, 255);
    // An entry is kept only when the text between the prefix and '=' parses as exactly one number
    // in 1-255 and something follows '='. Both "TARVEK_SERIAL_DEVICE_3,4=x" (two numbers) and
    // "TARVEK_SERIAL_DEVICE_3=" (empty value) are skipped.
    if (port && port->size() == 1 && equals + 1 < text.size()) ports[port->front()] = std::string(text.substr(equals + 1));
  }
  return ports;
}

int RunDevices(const std::vector<std::string>& args, CliStreams& io) {
  std::string error;
  // devices declares no flags or values of its own. The parse still yields the connection options
  // that Prepare needs for --settings and --protocols.
  auto parsed = ParseArguments(args, {}, {}, error);
  if (!parsed) return Refuse(io, "devices: " + error);
  if (!parsed->positional.empty()) return Refuse(io, "devices: nieoczekiwany argument " + parsed->positional.front());
  const auto environment = DeviceEnvironment::Prepare(parsed->connection, io);
  // Prepare has already written its stderr line, so only the exit code is returned.
  if (!environment) return kExitRefused;

  std::string folders;
  // The folders are joined with ", " in the order they were searched, e.g. "a, b".
  for (const std::string& folder : environment->ProtocolFolders()) folders += (folders.empty() ? "" : ", ") + folder;
  io.out << "Biblioteki komunikacyjne (" << folders << "):\n";
  if (environment->Libraries().empty()) io.out << "  Brak bibliotek obsługi transmisji!\n";
  bool local = false;
  for (const RProtLibraryInfoEx& library : environment->Libraries()) {
    const RProtLibraryInfo& info = library.Info;
    std::string transports;
    if (info.Kind == TARVEK_KIND_NETWORK) {
      if (info.Flags & TARVEK_LIBFLAG_TCP) transports += " TCP";
      if (info.Flags & TARVEK_LIBFLAG_UDP) transports += " UDP";
      // For a network library, the transports its flags allow are listed first, then whether the
      // transmitter calls in or the program connects as a client.
      transports += (info.Flags & TARVEK_LIBFLAG_CALL_IN) ? ", nadajnik dzwoni (--call-in)" : ", klient (--host)";
    }
    // This is remembered so the port list can end with a note when no local library could reach
    // those ports.
    local = local || info.Kind == TARVEK_KIND_LOCAL;
    io.out << "  " << LibraryName(info) << "\t" << KindText(info.Kind) << transports << "\tkolejność "
           << info.Order << "\t" << library.FileName << '\n';
  }
  io.out << "Porty szeregowe:\n";
  std::map<int, std::string> ports;
  const std::vector<std::string> listed = serialports::list_serial_devices();
  // Listed devices are numbered from 1 in the order the enumeration returns them.
  for (std::size_t i = 0; i < listed.size(); ++i) ports[static_cast<int>(i) + 1] = listed[i];
  // Overrides are applied after the list, so they replace a listed device with the same number or
  // add numbers beyond it.
  for (const auto& [port, device] : OverriddenPorts()) ports[port] = device;
  if (ports.empty()) io.out << "  brak\n";
  for (const auto& [port, device] : ports) {
    io.out << "  " << port << "\t" << device;
    // The adapter's name tells which cable is which when several are in.
    const std::string adapter = serialports::usb_adapter_name(std::filesystem::path(device).filename().string());
    // An empty name means no adapter was found, and the column is left out.
    if (!adapter.empty()) io.out << "\t" << adapter;
    io.out << '\n';
  }
  if (!local && !ports.empty()) io.out << "  (brak biblioteki lokalnej: porty nie są osiągalne)\n";
  return kExitOk;
}

}  // namespace

// extern gives this namespace-scope const object external linkage, which a const would otherwise
// lack.
extern const Command kDevicesCommand{
    "devices",
    "[--protocols KATALOG]",
    "wypisuje biblioteki komunikacyjne i porty szeregowe",
    "Wypisuje znalezione biblioteki komunikacyjne (nazwa, rodzaj, kolejność, plik)\n"
    "w kolejności, w jakiej proponuje je konfigurator, oraz porty szeregowe, do\n"
    "których sięga biblioteka lokalna (numer portu, urządzenie i, dla przejściówek\n"
    "USB, producent, nazwa oraz identyfikator przejściówki).\n",
    RunDevices,
};

}  // namespace tarvek::cli
