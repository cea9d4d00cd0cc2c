#!/usr/bin/env bash
# Start-up time of the configurator: process start to the main window shown
# (offscreen platform), median of repeated runs.
#   bench/startup/startup_bench.sh [runs]   (default 15)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-15}
scripts/build default >/dev/null
bin=build/default/bin/tarvek
export QT_QPA_PLATFORM=offscreen TARVEK_QUIT_AFTER_SHOW=1
"$bin" /NEW >/dev/null 2>&1  # warm the file cache once
times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$bin" /NEW >/dev/null 2>&1
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$(( runs / 2 ))]}
printf 'start-up to main window shown: median %d.%03d ms over %d runs (min %d.%03d, max %d.%03d)\n' \
  $((median / 1000)) $((median % 1000)) "$runs" \
  $((sorted[0] / 1000)) $((sorted[0] % 1000)) \
  $((sorted[runs - 1] / 1000)) $((sorted[runs - 1] % 1000))
