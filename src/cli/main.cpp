// tarvek-cli: inspect and write configuration files, encode and decode device
// images. Dispatches to the commands of the registry.
#include <QtGlobal>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli_io.h"
#include "command.h"

namespace tarvek::cli {
namespace {

// Dispatches the first argument to a registered command, matched by exact name over Commands(),
// after handling help. No arguments prints the overall help to stderr and exits refused, while
// "help", "--help" or "-h" print it to stdout. "help NAME" and a --help or -h anywhere among a
// command's arguments print that command's help instead of running it. main silences Qt's
// messages, flushes stdout, and turns a failed write or an escaping exception into exit code 1.
void PrintOverallHelp(std::ostream& out) {
  out << "Użycie: tarvek-cli POLECENIE [ARGUMENTY]\n"
         "       tarvek-cli POLECENIE --help\n\n"
         "Polecenia:\n";
  for (const Command* c : Commands()) {
    std::string line = "  " + std::string(c->name) + " " + std::string(c->usage);
    // Pads to 26 columns so the summaries line up: "  diff PLIK_A PLIK_B" is 20 characters and
    // gets 6 blanks. Longer lines are not cut, only followed by the two blanks.
    if (line.size() < 26) line.resize(26, ' ');
    out << line << "  " << c->summary << '\n';
  }
  out << "\nPolecenia nadajnika (devices ... access-code) wybierają połączenie opcjami\n"
         "opisanymi w tarvek-cli POLECENIE --help.\n"
         "Teksty na wejściu i wyjściu są w UTF-8, w plikach i obrazach w Windows-1250.\n"
         "Kod wyjścia: 0 powodzenie, 1 pliki różne (diff) albo nadajnik odmówił lub transmisja\n"
         "się nie powiodła, 2 dane odrzucone lub nieczytelne (powód na stderr).\n";
}

void PrintCommandHelp(const Command& c, std::ostream& out) {
  out << "Użycie: tarvek-cli " << c.name << ' ' << c.usage << "\n\n" << c.help;
}

const Command* Find(std::string_view name) {
  for (const Command* c : Commands())
    if (c->name == name) return c;
  return nullptr;
}

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

int Run(int argc, char** argv) {
  CliStreams io{std::cin, std::cout, std::cerr};
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    // A bare invocation is a usage error, so the help goes to stderr with the refused code.
    PrintOverallHelp(io.err);
    return kExitRefused;
  }
  if (IsHelp(args[0]) || args[0] == "help") {
    // Only "help NAME" looks up a command; "--help diff" still prints the overall help.
    if (args[0] == "help" && args.size() > 1) {
      if (const Command* c = Find(args[1])) {
        PrintCommandHelp(*c, io.out);
        return kExitOk;
      }
      return Refuse(io, "nieznane polecenie: " + args[1]);
    }
    PrintOverallHelp(io.out);
    return kExitOk;
  }
  const Command* command = Find(args[0]);
  if (command == nullptr) return Refuse(io, "nieznane polecenie: " + args[0] + " (zob. tarvek-cli --help)");
  args.erase(args.begin());
  // Any argument equal to --help or -h, even one meant as a file name, shows the help instead of
  // running.
  for (const std::string& arg : args) {
    if (IsHelp(arg)) {
      PrintCommandHelp(*command, io.out);
      return kExitOk;
    }
  }
  return command->run(args, io);
}

}  // namespace
}  // namespace tarvek::cli

int main(int argc, char** argv) {
  // Qt's own diagnostics (platform notices, painter warnings) are not the
  // program's messages: every failure is told in one Polish line of ours.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  try {
    const int code = tarvek::cli::Run(argc, argv);
    std::cout.flush();
    // Checked after the flush, so a failed write to stdout gives 1 even when the command itself
    // succeeded.
    if (!std::cout) {
      std::cerr << "tarvek-cli: nie można zapisać na standardowe wyjście\n";
      return 1;
    }
    return code;
  } catch (const std::exception& e) {
    std::cerr << "tarvek-cli: " << tarvek::cli::Utf8Message(e) << '\n';
    return 1;
  }
}
