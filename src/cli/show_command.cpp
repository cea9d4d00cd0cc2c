// tarvek-cli show: the plain lines of a configuration file.
#include <ostream>

#include "cli_io.h"
#include "command.h"
#include "openable_configuration.h"

namespace tarvek::cli {

namespace {

// Exactly one argument, the file, is accepted; any other count is refused before anything is read.
int RunShow(const std::vector<std::string>& args, CliStreams& io) {
  if (args.size() != 1) return Refuse(io, "show: podaj dokładnie jeden plik");
  ValueList list;
  // A returned refusal text ends the command with that text, before any line of the list is
  // written.
  if (auto refused = ReadOpenableConfiguration("show", args[0], list, io)) return Refuse(io, *refused);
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
