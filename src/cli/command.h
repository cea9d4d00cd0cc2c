// One sub-command of tarvek-cli: its name, its help and the function that runs
// it. New commands add a file of their own and one line to the registry.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvek::cli {

// Exit codes: success, and an input that was refused or could not be read
// (with one line on stderr saying why).
inline constexpr int kExitOk = 0;
inline constexpr int kExitRefused = 2;

struct CliStreams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

struct Command {
  std::string_view name;
  std::string_view usage;    // arguments, e.g. "[LISTA|-] PLIK"
  std::string_view summary;  // one line for the overall help
  std::string_view help;     // the command's own help, after its usage line
  int (*run)(const std::vector<std::string>& args, CliStreams& io);
};

// Every command, in the order the overall help lists them.
std::span<const Command* const> Commands();

// Writes "tarvek-cli: <reason>" to stderr and returns kExitRefused.
int Refuse(CliStreams& io, std::string_view reason);

}  // namespace tarvek::cli
