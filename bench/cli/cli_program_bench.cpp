// Programs 20 simulated transmitters in a row over TCP with one tarvek-cli
// command (backup and verify on, as by default) and prints the time per
// device from the command's summary table, and the whole run.
//   tarvek_cli_program_bench [--devices N] [--no-safeguards]
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "complete_configuration.h"
#include "config/config_file.h"
#include "sim_process.h"

namespace {

namespace fs = std::filesystem;
using tarvek::test::SimConfig;
using tarvek::test::SimProcess;

// Runs the command through the shell and returns its exit status. A shell that did not exit
// normally, for example one killed by a signal, gives -1, so it is not read as success or as one
// of the command's codes.
int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Returns the whole file as one string. A file that cannot be opened gives an empty string, which
// the caller below treats as no rows or no errors.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  int devices = 20;
  bool safeguards = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--devices" && i + 1 < argc) {
      // Any value below one becomes one device, and so does text atoi cannot read, which it turns
      // into 0.
      devices = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--no-safeguards") {
      safeguards = false;
    } else {
      // An unknown option, or --devices with nothing after it, stops here before any simulator
      // starts.
      std::cerr << "usage: tarvek_cli_program_bench [--devices N] [--no-safeguards]\n";
      return 2;
    }
  }
  // The process id keeps two benches that run at once from sharing these files.
  const fs::path dir = fs::temp_directory_path() / ("tarvek-cli-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string cli = TARVEK_CLI_PATH;

  std::vector<std::unique_ptr<SimProcess>> sims;
  std::string ports;
  // Each simulator is its own process with its own TCP port. The ports are joined with commas in
  // start order into one --port value: ports 41001, 41002 and 41003 give "41001,41002,41003".
  for (int i = 0; i < devices; ++i) {
    SimConfig config;
    config.verbose = false;
    sims.push_back(std::make_unique<SimProcess>(config));
    if (i > 0) ports += ',';
    ports += std::to_string(sims.back()->tcp_port());
  }
  // A configuration as the editor saves it: every stored line present.
  const tarvek::ValueList site = tarvek::testing::CompleteConfiguration(
      tarvek::ValueList({"Valid=1", "Application=Tarvek2009", "CfgVersion=1", "Device=45", "edWeOpis1=Magazyn", "CACode=7C3A"}));
  if (!tarvek::WriteConfigurationFile(dir / "site.TVK", site, [](const std::string&) { return true; }).ok()) {
    std::cerr << "writing the configuration failed\n";
    return 1;
  }
  // Every path is put in single quotes so the shell takes it as one word, even if it holds spaces.
  std::string command = "'" + cli + "' program '" + (dir / "site.TVK").string() + "' --host 127.0.0.1 --tcp --port " +
                        ports + " --settings '" + (dir / "TARVEK.INI").string() + "' --backup-dir '" +
                        (dir / "Kopie").string() + "'";
  if (!safeguards) command += " --no-backup --no-verify";
  // The summary table and the diagnostics go to separate files, so the table is parsed alone.
  command += " > '" + (dir / "summary.txt").string() + "' 2> '" + (dir / "errors.txt").string() + "'";
  const auto started = std::chrono::steady_clock::now();
  const int code = Shell(command);
  const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  std::vector<double> seconds;
  std::istringstream summary(ReadAll(dir / "summary.txt"));
  std::string line;
  std::getline(summary, line);  // heading
  // Each row is split on tabs into file, target, time in seconds and result. A time atof cannot
  // read counts as 0 and sorts first.
  while (std::getline(summary, line)) {
    std::istringstream row(line);
    std::string file, target, time, result;
    std::getline(row, file, '\t');
    std::getline(row, target, '\t');
    std::getline(row, time, '\t');
    std::getline(row, result, '\t');
    std::printf("%-22s %8s s  %s\n", target.c_str(), time.c_str(), result.c_str());
    seconds.push_back(std::atof(time.c_str()));
  }
  // After sorting, front and back are the min and max, and seconds[size/2] is the median. With 20
  // rows that is the 11th value, the upper of the two middle ones.
  std::sort(seconds.begin(), seconds.end());
  // With no rows nothing is summarised, which keeps front() and back() off an empty vector.
  if (!seconds.empty()) {
    double sum = 0;
    for (double s : seconds) sum += s;
    std::printf("\n%zu devices (%s), exit %d: per device min %.3f s, median %.3f s, max %.3f s, mean %.3f s; "
                "whole command %.2f s\n",
                seconds.size(), safeguards ? "backup + verify" : "no backup, no verify", code, seconds.front(),
                seconds[seconds.size() / 2], seconds.back(), sum / static_cast<double>(seconds.size()), total);
  }
  const std::string errors = ReadAll(dir / "errors.txt");
  if (!errors.empty()) std::cerr << errors;
  fs::remove_all(dir);
  return code;
}
