// tarvek-cli read: the transmitter's configuration read back into a
// configuration file, as the window's read-back and "save" would write it.
#include <ostream>

#include "comm/config_transfer.h"
#include "comm/operation_table.h"
#include "cli_io.h"
#include "command.h"
#include "config/builtin_values.h"
#include "config/config_file.h"
#include "config/device_backup.h"
#include "device/device_link.h"
#include "text/cp1250.h"

namespace tarvek::cli {

namespace {

int RunRead(const std::vector<std::string>& args, CliStreams& io) {
  auto start = StartDeviceCommand("read", args, {}, {}, io);
  if (!start) return kExitRefused;
  if (start->args.positional.size() != 1) return Refuse(io, "read: podaj dokładnie jeden plik wynikowy");
  if (start->targets.size() != 1) return Refuse(io, "read: podaj jeden nadajnik");
  const std::string& output = start->args.positional.front();
  // Checked before the first session: the reading takes minutes on a slow line.
  if (const auto problem = OutputPathProblem(output)) return Refuse(io, "read: " + *problem);
  const Target& target = start->targets.front();
  const std::string code = ChosenAccessCode(start->args.connection, FactoryValues().ReadText("CACode"));
  const auto storedCode = Utf8ToCp1250(code);
  if (!storedCode) return Refuse(io, "read: kod dostępu zawiera znak spoza Windows-1250");

  InterruptGuard interrupt;
  DeviceLink link(*start->environment, start->args.connection, target, io);
  if (!link.Open(code)) {
    if (link.UsageFault()) return Refuse(io, "read: " + link.FailureText());
    return DeviceFailure(io, target.Label(), link.FailureText());
  }
  // The file as the configurator keeps what it reads from a transmitter:
  // its values, the editor's own lines derived from them, its access code,
  // and not marked as walked through in the editor.
  const TTransmissionProfile& profile = TransmissionProfile();
  std::string image;
  const bool ok = ReadImageText(link.Session(), profile.ConfigFirst, profile.ConfigLast, image);
  link.Host().FinishOutput();
  if (!ok) {
    return DeviceFailure(io, target.Label(),
                         "Nie wszystkie dane zostały poprawnie odczytane z centralki. (" + link.FailureText() + ")");
  }
  const ValueList list = BackupConfiguration(image, profile.AccessCodeAddress, *storedCode);
  // It holds the transmitter's access code, PIN, passwords and key.
  const FileResult written =
      WriteConfigurationFile(output, list, [](const std::string&) { return false; }, FileAccess::OwnerOnly);
  if (!written.ok()) {
    return Refuse(io, "read: " + (written.message.empty()
                                      ? "nie można zachować poprzedniej zawartości pliku " + output +
                                            " jako .bak; plik nie został zmieniony"
                                      : written.message));
  }
  io.out << target.Label() << '\t' << link.Host().DeviceVersion() << '\t' << output << '\n';
  return kExitOk;
}

}  // namespace

extern const Command kReadCommand{
    "read",
    "PLIK.TVK",
    "odczytuje konfigurację z nadajnika do pliku",
    "Odczytuje całą pamięć konfiguracji nadajnika i zapisuje ją jako plik\n"
    "konfiguracji (poprzednia zawartość pliku zostaje jako .bak), tak jak kopię\n"
    "zapasową przed programowaniem: z kodem dostępu zapisanym w nadajniku, nie\n"
    "oznaczony jako przejrzany w edytorze (Valid=0).\n"
    TARVEK_CLI_CONNECTION_HELP,
    RunRead,
};

}  // namespace tarvek::cli
