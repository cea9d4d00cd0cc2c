#!/usr/bin/env bash
# Builds and runs the benchmark of tarvek-cli programming 20 simulated
# transmitters in a row over TCP; prints the time per device.
#   bench/cli/run_cli_program_bench.sh [--devices N] [--no-safeguards]
exec "$(dirname "$0")/../support/run_built_bench.sh" tarvek_cli_program_bench "$@"
