#!/usr/bin/env bash
# The checks before printing: 1,000 certificates into a PDF without and with the checks, and the
# checks alone, in a Release build. Writes the raw output beside this script.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DBELGEBAS_BENCH=ON -DBELGEBAS_TESTS=OFF >/dev/null
cmake --build build/bench --target print_checks_bench -j2 >/dev/null
out="bench/print_checks/results-$(date -u +%Y-%m-%d).txt"
{
  echo "# $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load: $(cut -d' ' -f1-3 /proc/loadavg)"
  build/bench/bench/print_checks_bench "${1:-1000}" "${2:-9}" 2>/dev/null
} | tee "$out"
