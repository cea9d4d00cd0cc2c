#!/usr/bin/env bash
# Builds and runs the soak benchmark: full program + read-back cycles over
# UDP losing one datagram in 50 and a serial line damaging one frame in 50,
# against clean links.
#   bench/soak/run_soak_bench.sh [--cycles N] [--clean-cycles N] [--udp-loss N] [--damage-every N]
#                                [--links udp|serial|both]
exec "$(dirname "$0")/../support/run_built_bench.sh" tarvek_soak_bench "$@"
