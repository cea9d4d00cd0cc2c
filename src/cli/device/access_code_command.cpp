// tarvek-cli access-code: a new access code written into the transmitter
// over a local link, and optionally into the configuration file.
#include <cctype>
#include <ostream>

#include "comm/config_transfer.h"
#include "command.h"
#include "config/builtin_values.h"
#include "config/config_file.h"
#include "device/device_link.h"

namespace tarvek::cli {

namespace {

constexpr std::size_t kCodeLength = 4;
constexpr const char* kLocalOnly = "Zmiana kodu dostępu jest możliwa tylko przy aktywnym połączeniu lokalnym.";

// Four printable characters, upper case, as the code field takes them.
std::optional<std::string> NewCode(const std::string& text) {
  // The length is a byte count, so a multibyte UTF-8 character counts as more than one byte and is
  // refused anyway for being above 0x7E. For example "ab1x" becomes "AB1X".
  if (text.size() != kCodeLength) return std::nullopt;
  std::string code;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E) return std::nullopt;
    code += static_cast<char>(std::toupper(byte));
  }
  return code;
}

// Arguments, the code and the target are all checked before any link is opened, so a usage error
// never reaches the device.
int RunAccessCode(const std::vector<std::string>& args, CliStreams& io) {
  auto start = StartDeviceCommand("access-code", args, {}, {"--file"}, io);
  if (!start) return kExitRefused;
  if (start->args.positional.size() != 1) return Refuse(io, "access-code: podaj nowy kod");
  const auto code = NewCode(start->args.positional.front());
  if (!code) return Refuse(io, "access-code: kod to dokładnie 4 znaki drukowalne (ASCII)");
  if (start->targets.size() != 1) return Refuse(io, "access-code: podaj jeden nadajnik");
  const Target& target = start->targets.front();
  // Only a serial target is accepted here; the library kind is checked again once the session is
  // open.
  if (target.kind != LinkKind::Serial) return Refuse(io, std::string("access-code: ") + kLocalOnly);

  // The code used to log in is the factory CACode, unless --file holds its own CACode.
  // ChosenAccessCode can still replace either with --code or TARVEK_ACCESS_CODE.
  std::string fallback = FactoryValues().ReadText("CACode");
  const auto file = start->args.values.find("--file");
  if (file != start->args.values.end()) {
    ValueList list;
    const FileResult read = ReadConfigurationFile(file->second, list);
    if (!read.ok()) return Refuse(io, "access-code: " + read.message);
    if (list.Contains("CACode")) fallback = list.ReadText("CACode");
  }

  // The guard is held for the whole exchange, so a first Ctrl+C becomes an abort request on the
  // session.
  InterruptGuard interrupt;
  DeviceLink link(*start->environment, start->args.connection, target, io);
  if (!link.Open(ChosenAccessCode(start->args.connection, fallback))) {
    if (link.UsageFault()) return Refuse(io, "access-code: " + link.FailureText());
    return DeviceFailure(io, target.Label(), link.FailureText());
  }
  // A second guard that checks the kind of library the opened session actually uses.
  if (link.Session().Library().Info().Kind != TARVEK_KIND_LOCAL) return Refuse(io, std::string("access-code: ") + kLocalOnly);
  const bool ok = WriteAccessCode(link.Session(), *code);
  // Ends any progress line before the result or an error is printed.
  link.Host().FinishOutput();
  if (!ok) return DeviceFailure(io, target.Label(), "Podczas zmiany kodu wystąpił błąd (" + link.FailureText() + ")");
  // The file changes only after the device has taken the new code. The callback answers no to
  // whatever it is asked. An empty failure message is replaced by kBackupQuestion.
  if (file != start->args.values.end()) {
    const FileResult updated = UpdateFileAccessCode(file->second, *code, [](const std::string&) { return false; });
    if (!updated.ok()) {
      return Refuse(io, "access-code: kod w nadajniku zmieniony, ale nie w pliku " + file->second + ": " +
                            (updated.message.empty() ? std::string(kBackupQuestion) : updated.message));
    }
  }
  // One tab-separated line on stdout: the target label and the result.
  io.out << target.Label() << "\tkod dostępu zmieniony\n";
  return kExitOk;
}

}  // namespace

extern const Command kAccessCodeCommand{
    "access-code",
    "NOWY_KOD [--file PLIK.TVK]",
    "zmienia kod dostępu nadajnika (połączenie lokalne)",
    "Zapisuje w nadajniku nowy kod dostępu (4 znaki, wielkie litery), używając\n"
    "obecnego kodu (--code, TARVEK_ACCESS_CODE, CACode pliku z --file albo kod\n"
    "fabryczny). Tylko przez połączenie lokalne. Z --file nowy kod trafia też do\n"
    "pliku konfiguracji (z nową kopią .bak).\n" TARVEK_CLI_CONNECTION_HELP,
    RunAccessCode,
};

}  // namespace tarvek::cli
