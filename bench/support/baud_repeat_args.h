// Command line of the end-to-end timings that throttle the serial line:
// [--baud B] [--repeat N], checked, with a usage message naming the program.
#pragma once

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

namespace tarvek::bench {

struct BaudRepeat {
  unsigned baud = 19200;
  int repeat = 1;
};

// The parsed options over `defaults`; nothing (after telling why on stderr)
// when the line is wrong, in which case the program exits with 2.
inline std::optional<BaudRepeat> ParseBaudRepeat(int argc, char** argv, const char* program, BaudRepeat defaults) {
  BaudRepeat args = defaults;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--baud") == 0 && i + 1 < argc) {
      args.baud = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) {
      args.repeat = std::atoi(argv[++i]);
    } else {
      std::cerr << "usage: " << program << " [--baud B] [--repeat N]\n";
      return std::nullopt;
    }
  }
  if (args.baud < 50 || args.repeat < 1) {
    std::cerr << program << ": bad --baud or --repeat\n";
    return std::nullopt;
  }
  return args;
}

}  // namespace tarvek::bench
