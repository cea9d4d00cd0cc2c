/*
 * Reads a tool's input from a named file or standard input, turns its UTF-8 lines into a
 * Windows-1250 value list, writes such lists back as UTF-8, and checks an output path in advance.
 * ReadInput and ParseUtf8List report a failure through Refuse on the given streams and return an
 * empty optional, so callers only test for a value. OutputPathProblem instead returns its reason
 * for the caller to report.
 */
#include "cli_io.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "config/conversion_error.h"
#include "config/line_scrambling.h"
#include "text/cp1250.h"
#include "text/system_reason.h"

namespace tarvek::cli {

std::optional<std::string> ReadInput(const std::string* name, CliStreams& io) {
  // Standard input is read to its end, and only a bad stream counts as failure, since reaching the
  // end sets the other flags.
  if (name == nullptr || *name == "-") {
    std::string content{std::istreambuf_iterator<char>(io.in), std::istreambuf_iterator<char>()};
    if (io.in.bad()) {
      Refuse(io, "nie można odczytać standardowego wejścia");
      return std::nullopt;
    }
    return content;
  }
  std::error_code ec;
  // A directory is refused up front with the EISDIR reason, whatever opening it as a stream would
  // do.
  if (std::filesystem::is_directory(*name, ec)) {
    Refuse(io, "nie można odczytać pliku " + *name + ": " + SystemReasonText(EISDIR));
    return std::nullopt;
  }
  errno = 0;
  std::ifstream file(*name, std::ios::binary);
  if (!file) {
    Refuse(io, "nie można odczytać pliku " + *name + ": " + SystemReasonText(errno));
    return std::nullopt;
  }
  std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) {
    Refuse(io, "nie można odczytać pliku " + *name + ": " + SystemReasonText(errno));
    return std::nullopt;
  }
  return content;
}

std::optional<ValueList> ParseUtf8List(std::string_view content, CliStreams& io) {
  ValueList list;
  const std::vector<std::string> lines = SplitFileLines(content);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string error;
    auto line = Utf8ToCp1250(lines[i], &error);
    if (!line) {
      // Lines are numbered from 1, and the first bad line rejects the whole input.
      Refuse(io, "wiersz " + std::to_string(i + 1) + ": " + error);
      return std::nullopt;
    }
    list.Add(std::move(*line));
  }
  return list;
}

std::string Utf8Message(const std::exception& error) {
  if (const auto* conversion = dynamic_cast<const ConversionError*>(&error)) {
    return conversion->MessageWith(Cp1250ToUtf8(conversion->value()));
  }
  return error.what();
}

std::optional<std::string> OutputPathProblem(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (path.empty()) return std::string("pusta nazwa pliku");
  if (fs::is_directory(path, ec)) return "to jest katalog, a nie plik: " + path;
  fs::path folder = fs::path(path).parent_path();
  // A bare file name has no parent, so the current directory is checked.
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec)) return "brak katalogu " + folder.string() + " (plik " + path + ")";
#if !defined(_WIN32)
  // Only the folder's write permission is tested, and only outside Windows.
  if (::access(folder.c_str(), W_OK) != 0) {
    return "brak prawa zapisu w katalogu " + folder.string() + " (plik " + path + ")";
  }
#endif
  return std::nullopt;
}

void WriteUtf8List(const ValueList& list, std::ostream& out) {
  for (const std::string& line : list.lines()) out << Cp1250ToUtf8(line) << '\n';
}

}  // namespace tarvek::cli
