// tarvek-cli show: the plain lines of a configuration file.
#include <ostream>

#include "cli_io.h"
#include "command.h"
#include "config/config_file.h"
#include "config/conversion_error.h"

namespace tarvek::cli {

namespace {

int RunShow(const std::vector<std::string>& args, CliStreams& io) {
  if (args.size() != 1) return Refuse(io, "show: podaj dokładnie jeden plik");
  ValueList list;
  const FileResult read = ReadConfigurationFile(args[0], list);
  if (!read.ok()) return Refuse(io, read.message);
  // The same checks as opening the file in the configurator.
  try {
    if (auto refused = CheckOpenedConfiguration(list)) return Refuse(io, *refused);
  } catch (const ConversionError& e) {
    return Refuse(io, Utf8Message(e));
  }
  WriteUtf8List(list, io.out);
  return kExitOk;
}

}  // namespace

extern const Command kShowCommand{
    "show",
    "PLIK",
    "wypisuje odszyfrowane wiersze pliku konfiguracji",
    "Wypisuje wiersze nazwa=wartość pliku konfiguracji (.TVK), po jednym w wierszu,\n"
    "w UTF-8. Plik, którego konfigurator by nie otworzył (format, wersja, typ\n"
    "urządzenia), jest odrzucany z kodem 2.\n",
    RunShow,
};

}  // namespace tarvek::cli
