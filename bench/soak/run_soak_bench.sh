#!/usr/bin/env bash
# Builds and runs the soak benchmark: full program + read-back cycles over
# UDP losing one datagram in 50 and a serial line damaging one frame in 50,
# against clean links.
#   bench/soak/run_soak_bench.sh [--cycles N] [--clean-cycles N] [--udp-loss N] [--damage-every N]
#                                [--links udp|serial|both]
set -euo pipefail
cd "$(dirname "$0")/../.."
preset=default
if [ ! -f "build/$preset/CMakeCache.txt" ]; then
  cmake --preset "$preset" >/dev/null
fi
cmake --build --preset "$preset" --target tarvek_soak_bench >/dev/null
export TARVEK_BIN_DIR="$PWD/build/$preset/bin"
export TARVEK_PROTOCOLS_DIR="$TARVEK_BIN_DIR/Program/Protocols"
exec "build/$preset/bin/tarvek_soak_bench" "$@"
