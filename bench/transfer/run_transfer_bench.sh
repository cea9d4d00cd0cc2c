#!/usr/bin/env bash
# Builds and runs the transfer benchmark: a full write and read-back of the
# configuration memory over TCP, UDP, calling in, and the serial line
# (unthrottled and throttled to the given baud rate, default 19200).
#   bench/transfer/run_transfer_bench.sh [--baud B] [--repeat N]
exec "$(dirname "$0")/../support/run_built_bench.sh" tarvek_transfer_bench "$@"
