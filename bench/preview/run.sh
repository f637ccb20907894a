#!/usr/bin/env bash
# The preview over bulk runs of N certificates (bench/preview_bench.cpp): schools made by the
# demo generator as in bench/bulk_run, the first N graduates of the marked date ticked, the
# preview opened as "&Yazdır" opens it, on the offscreen platform. One line per run; the results
# are recorded by hand in bench/RESULTS.md.
#
#   bench/preview/run.sh [RUNS]        (default 3)
set -euo pipefail
RUNS=${1:-3}
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/build/bench-preview"
mkdir -p "$out"

build="$root/build/bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBELGEBAS_BENCH=ON -DBELGEBAS_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target preview_bench belgebas-cli belgebas-demo-gen belgebas-mdbread >/dev/null
cli="$build/src/cli/belgebas-cli"

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$out/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

for N in 1000 10000; do
  S=$((N * 3 + 400))
  school="$out/school_$S" data="$out/okul_$S"
  [ -f "$school/Data/Kalfa.mdb" ] || "$build/tools/demo_data/belgebas-demo-gen" --students "$S" "$school" >/dev/null
  if [ ! -f "$data/DIPLOMA2.sqlite" ]; then
    "$cli" --data-dir "$data" demo --source "$school" >/dev/null
    "$cli" --data-dir "$data" layout defaults --form 1 >/dev/null
  fi
  for i in $(seq 1 "$RUNS"); do
    echo "run=$i $("$build/bench/preview_bench" --data-dir "$data" --count "$N")"
  done
done
