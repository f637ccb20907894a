#!/usr/bin/env bash
# Start-up of the windowed program: from the process starting to the main window's first
# paint. belgebas measures it itself: BELGEBAS_START_NS is taken just before the program is
# started, and --exit-after-paint prints the time at the first paint handed to the screen and
# ends. Runs on the offscreen platform and, when xvfb-run is there, under Xvfb (xcb); with the
# demo school, and on a first start in an empty folder (the layout database is created).
# Prints every run and the medians; the results are recorded by hand in bench/RESULTS.md.
#
#   bench/startup/run.sh [RUNS]        (default 20)
set -euo pipefail
ic=""
if [ "${1:-}" = --xvfb ]; then ic=1; shift; fi
RUNS=${1:-20}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work="$root/build/bench-startup"
build="$root/build/release"
prog="$build/src/app/belgebas"
cli="$build/src/cli/belgebas-cli"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$work/run}"

if [ -z "$ic" ]; then
  "$root/scripts/install-deps"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBELGEBAS_TESTS=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target belgebas belgebas-cli belgebas-mdbread >/dev/null
  rm -rf "$work"
  mkdir -p "$work/run"
  chmod 700 "$work/run"
  "$cli" --data-dir "$work/okul" demo >/dev/null
  "$cli" --data-dir "$work/okul" layout defaults --form 1 >/dev/null
fi

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END{ if (NR%2) print a[(NR+1)/2]; else printf "%.1f\n", (a[NR/2]+a[NR/2+1])/2 }'; }
maximum() { printf '%s\n' "$@" | sort -g | tail -1; }

# One start; prints the milliseconds to the first paint. $1: data folder.
bir_acilis() {
  BELGEBAS_START_NS=$(date +%s%N) "$prog" --data-dir "$1" --exit-after-paint \
    | sed -n 's/^ilk boyama: \([0-9.]*\) ms$/\1/p'
}

olc() { # $1: name, $2: "demo" or "bos"
  local times=() t i
  for i in $(seq 1 "$RUNS"); do
    if [ "$2" = demo ]; then
      t=$(bir_acilis "$work/okul")
    else
      rm -rf "$work/bos"
      t=$(bir_acilis "$work/bos")
      [ -f "$work/bos/DIPLOMA2.sqlite" ] || { echo "DIPLOMA2.sqlite oluşmadı" >&2; exit 1; }
    fi
    [ -n "$t" ] || { echo "$1: ölçüm yok" >&2; exit 1; }
    times+=("$t")
  done
  echo "$1: ${times[*]}"
  echo "$1: median $(median "${times[@]}") ms, max $(maximum "${times[@]}") ms (runs: $RUNS)"
}

if [ -n "$ic" ]; then
  QT_QPA_PLATFORM=xcb olc "Xvfb, demo school" demo
  QT_QPA_PLATFORM=xcb olc "Xvfb, first start" bos
  exit 0
fi
QT_QPA_PLATFORM=offscreen olc "offscreen, demo school" demo
QT_QPA_PLATFORM=offscreen olc "offscreen, first start" bos
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --xvfb "$RUNS"
fi
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
