// Input and output of tarvek-cli: files or standard streams on the outside,
// UTF-8 there and Windows-1250 value lists inside.
#pragma once

#include <exception>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "command.h"
#include "config/value_list.h"

namespace tarvek::cli {

// The whole content of the named file, or of standard input for "-" or no
// name; nothing (after refusing on stderr) when it cannot be read.
std::optional<std::string> ReadInput(const std::string* name, CliStreams& io);

// UTF-8 lines (any line break) into a Windows-1250 value list; nothing (after
// refusing on stderr, naming the line) when a line is not valid UTF-8 or holds
// a character that Windows-1250 lacks.
std::optional<ValueList> ParseUtf8List(std::string_view content, CliStreams& io);

// An error's text for the terminal, in UTF-8 also where it quotes a
// Windows-1250 value.
std::string Utf8Message(const std::exception& error);

// Why a file cannot be written at `path` (a folder, a missing folder, a
// folder without write permission), in Polish; nothing when it can. Checked
// before a long transfer, so that its result is not lost at the end.
std::optional<std::string> OutputPathProblem(const std::string& path);

// Each line converted to UTF-8, followed by a line feed.
void WriteUtf8List(const ValueList& list, std::ostream& out);

}  // namespace tarvek::cli
