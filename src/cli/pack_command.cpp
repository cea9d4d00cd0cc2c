// tarvek-cli pack: name=value lines written as a configuration file.
#include <ostream>

#include "cli_io.h"
#include "command.h"
#include "config/config_file.h"
#include "config/model_identity.h"

namespace tarvek::cli {

namespace {

// Takes an optional list source and a target file, then reads and parses the lines as UTF-8. It
// refuses an empty list, a line without '=', or an Application line that is missing or differs
// from kApplicationId. It then writes the file with a callback that declines every question, so a
// backup that cannot be made cancels the write. The writer's status is mapped to the exit code.
int RunPack(const std::vector<std::string>& args, CliStreams& io) {
  if (args.empty() || args.size() > 2) return Refuse(io, "pack: podaj [LISTA|-] PLIK");
  // With a single argument that argument is the target and a null source reads standard input.
  const std::string* source = args.size() == 2 ? &args[0] : nullptr;
  const std::string& target = args.back();
  const auto content = ReadInput(source, io);
  if (!content) return kExitRefused;
  const auto list = ParseUtf8List(*content, io);
  if (!list) return kExitRefused;
  // What no reader of configuration files would take is not written.
  if (list->size() == 0) return Refuse(io, "pack: pusta lista: podaj wiersze nazwa=wartość");
  // Line numbers in the message count from 1, so the third line is reported as "wiersz 3".
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (list->lines()[i].find('=') == std::string::npos) {
      return Refuse(io, "pack: wiersz " + std::to_string(i + 1) + ": brak znaku \"=\" (podaj nazwa=wartość)");
    }
  }
  // Contains is checked first so ReadText is never asked for an absent name; the value must equal
  // kApplicationId exactly.
  if (!list->Contains("Application") || list->ReadText("Application") != kApplicationId) {
    return Refuse(io, std::string("pack: brak wiersza Application=") + std::string(kApplicationId) +
                          " (bez niego żaden program nie otworzy pliku)");
  }
  // Nobody is there to answer, so a file whose backup cannot be made is not
  // overwritten.
  const FileResult written =
      WriteConfigurationFile(target, *list, [](const std::string&) { return false; });
  switch (written.status) {
    case FileStatus::Ok:
      return kExitOk;
    // Cancelled here comes from the declining callback; the message names the backup path from
    // BackupPathFor.
    case FileStatus::Cancelled:
      return Refuse(io, "nie można utworzyć kopii dotychczasowej konfiguracji " +
                            BackupPathFor(target).string() + "; plik nie został zapisany");
    // Every other failure passes the writer's own message through.
    default:
      return Refuse(io, written.message);
  }
}

}  // namespace

extern const Command kPackCommand{
    "pack",
    "[LISTA|-] PLIK",
    "zapisuje wiersze nazwa=wartość jako plik konfiguracji",
    "Zapisuje wiersze nazwa=wartość (UTF-8) z pliku LISTA lub ze standardowego\n"
    "wejścia, w podanej kolejności, jako zaszyfrowany plik konfiguracji PLIK.\n"
    "Poprzednia zawartość PLIKU zostaje w pliku .bak; nowa zawartość zastępuje\n"
    "plik w całości albo wcale.\n",
    RunPack,
};

}  // namespace tarvek::cli
