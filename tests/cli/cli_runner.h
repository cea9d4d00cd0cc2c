// Runs the built tarvek-cli through the shell for the end-to-end tests:
// arguments quoted, stdin from a file, stdout and stderr captured in files.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace tarvek::test {

// `arg` as one shell word.
inline std::string Quote(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) {
    if (c == '\'') {
      q.append("'\\''");
    } else {
      q.push_back(c);
    }
  }
  q.push_back('\'');
  return q;
}

struct RunResult {
  int code;
  std::string out;
  std::string err;
};

// tarvek-cli with `args`, stdin from `input`, `environment` (VAR=value ...)
// before it; the output lands in stdout and stderr inside `folder`.
inline RunResult RunCli(const std::vector<std::string>& args, const std::filesystem::path& folder,
                        const std::filesystem::path& input, const std::string& environment = {}) {
  std::string command = environment + " " + Quote(TARVEK_CLI_PATH);
  for (const auto& a : args) command.append(" ").append(Quote(a));
  command.append(" <").append(Quote(input.string()));
  command.append(" >").append(Quote((folder / "stdout").string()));
  command.append(" 2>").append(Quote((folder / "stderr").string()));
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testing::ReadAll(folder / "stdout"), testing::ReadAll(folder / "stderr")};
}

// As RunCli, but killed after `seconds`: a test of a wait that must end
// never hangs itself (a killed run gives code 137).
inline RunResult RunCliWithin(int seconds, const std::vector<std::string>& args, const std::filesystem::path& folder,
                              const std::filesystem::path& input, const std::string& environment = {}) {
  return RunCli(args, folder, input, environment + " timeout -s KILL " + std::to_string(seconds));
}

}  // namespace tarvek::test
