// tarvek-cli encode: the device image text of a value list.
#include <ostream>

#include "cli_io.h"
#include "command.h"
#include "config/conversion_error.h"
#include "config/image_codec.h"

namespace tarvek::cli {

namespace {

// Reads one name=value list from the named file or, with no argument, from standard input, parses
// it as UTF-8 and prints the encoded device image on one line. Notices from the encoder go to
// stderr with the "tarvek-cli: " prefix and do not stop it, while a ConversionError refuses and
// nothing is printed to stdout.
int RunEncode(const std::vector<std::string>& args, CliStreams& io) {
  if (args.size() > 1) return Refuse(io, "encode: podaj co najwyżej jedną listę");
  // With no argument a null source is passed, which is how standard input is chosen.
  const auto content = ReadInput(args.empty() ? nullptr : &args[0], io);
  if (!content) return kExitRefused;
  const auto list = ParseUtf8List(*content, io);
  if (!list) return kExitRefused;
  try {
    const std::string image =
        EncodeImage(*list, [&io](const std::string& message) { io.err << "tarvek-cli: " << message << '\n'; });
    io.out << image << '\n';
  } catch (const ConversionError& e) {
    return Refuse(io, Utf8Message(e));
  }
  return kExitOk;
}

}  // namespace

extern const Command kEncodeCommand{
    "encode",
    "[LISTA|-]",
    "koduje listę nazwa=wartość do obrazu pamięci urządzenia",
    "Koduje wiersze nazwa=wartość (UTF-8) z pliku LISTA lub ze standardowego\n"
    "wejścia do obrazu pamięci urządzenia i wypisuje go jako jeden wiersz cyfr\n"
    "szesnastkowych. Wartość, która nie jest liczbą tam, gdzie liczba jest\n"
    "potrzebna, jest odrzucana z kodem 2.\n",
    RunEncode,
};

}  // namespace tarvek::cli
