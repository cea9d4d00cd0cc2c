// tarvek-cli decode: the value list held by a device image text.
#include <ostream>

#include "cli_io.h"
#include "command.h"
#include "config/image_codec.h"
#include "text/hex.h"

namespace tarvek::cli {

namespace {

std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

int RunDecode(const std::vector<std::string>& args, CliStreams& io) {
  if (args.size() > 1) return Refuse(io, "decode: podaj co najwyżej jeden obraz");
  const auto content = ReadInput(args.empty() ? nullptr : &args[0], io);
  if (!content) return kExitRefused;
  const std::string_view image = TrimBlanks(*content);
  // The device path reads a damaged pair as 0; typed input is checked instead,
  // so that a typing error is not silently read as zeros.
  for (std::size_t i = 0; i < image.size(); ++i) {
    if (HexDigitValue(image[i]) < 0) {
      return Refuse(io, "znak " + std::to_string(i + 1) + " obrazu nie jest cyfrą szesnastkową");
    }
  }
  ValueList list;
  DecodeImage(image, list, [&io](const std::string& message) { io.err << "tarvek-cli: " << message << '\n'; });
  WriteUtf8List(list, io.out);
  return kExitOk;
}

}  // namespace

extern const Command kDecodeCommand{
    "decode",
    "[OBRAZ|-]",
    "odczytuje listę nazwa=wartość z obrazu pamięci urządzenia",
    "Odczytuje obraz pamięci urządzenia (cyfry szesnastkowe, dowolna wielkość\n"
    "liter) z pliku OBRAZ lub ze standardowego wejścia i wypisuje parametry jako\n"
    "wiersze nazwa=wartość w UTF-8. Parametry leżące poza obrazem są pomijane;\n"
    "nieparzysty ostatni znak jest ignorowany.\n",
    RunDecode,
};

}  // namespace tarvek::cli
