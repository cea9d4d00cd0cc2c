#!/usr/bin/env bash
# Builds one benchmark target of the optimised build and runs it with the
# built programs and protocol libraries in reach.
#   bench/support/run_built_bench.sh TARGET [ARGS...]
set -euo pipefail
cd "$(dirname "$0")/../.."
target=$1
shift
preset=default
if [ ! -f "build/$preset/CMakeCache.txt" ]; then
  cmake --preset "$preset" >/dev/null
fi
cmake --build --preset "$preset" --target "$target" >/dev/null
export TARVEK_BIN_DIR="$PWD/build/$preset/bin"
export TARVEK_PROTOCOLS_DIR="$TARVEK_BIN_DIR/Program/Protocols"
exec "build/$preset/bin/$target" "$@"
