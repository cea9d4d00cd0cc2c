#!/usr/bin/env bash
# Builds and runs the benchmark of tarvek-cli programming 20 simulated
# transmitters in a row over TCP; prints the time per device.
#   bench/cli/run_cli_program_bench.sh [--devices N] [--no-safeguards]
set -euo pipefail
cd "$(dirname "$0")/../.."
preset=default
if [ ! -f "build/$preset/CMakeCache.txt" ]; then
  cmake --preset "$preset" >/dev/null
fi
cmake --build --preset "$preset" --target tarvek_cli_program_bench >/dev/null
export TARVEK_BIN_DIR="$PWD/build/$preset/bin"
exec "build/$preset/bin/tarvek_cli_program_bench" "$@"
