#!/usr/bin/env bash
# Builds and runs the transfer benchmark: a full write and read-back of the
# configuration memory over TCP, UDP, calling in, and the serial line
# (unthrottled and throttled to the given baud rate, default 19200).
#   bench/transfer/run_transfer_bench.sh [--baud B] [--repeat N]
set -euo pipefail
cd "$(dirname "$0")/../.."
preset=default
if [ ! -f "build/$preset/CMakeCache.txt" ]; then
  cmake --preset "$preset" >/dev/null
fi
cmake --build --preset "$preset" --target tarvek_transfer_bench >/dev/null
export TARVEK_BIN_DIR="$PWD/build/$preset/bin"
export TARVEK_PROTOCOLS_DIR="$TARVEK_BIN_DIR/Program/Protocols"
exec "build/$preset/bin/tarvek_transfer_bench" "$@"
