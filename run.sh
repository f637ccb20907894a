#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program on the demo school (set up on first
# use in build/demo-okul, or in BELGEBAS_HOME when set): with a display the windowed program
# belgebas opens on it; without one, the main job is done without windows and the bulk run of
# all graduates of the marked certificate date is printed to one PDF.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBELGEBAS_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

cli="$build/src/cli/belgebas-cli"
data="${BELGEBAS_HOME:-$PWD/build/demo-okul}"

if [ ! -f "$data/DIPLOMA2.sqlite" ] || [ ! -d "$data/demo" ]; then
  "$cli" --data-dir "$data" demo
  # The demo prints with the built-in default layout.
  "$cli" --data-dir "$data" layout defaults --form 1
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "Belge Basımı demo okuluyla açılıyor: $data"
  exec "$build/src/app/belgebas" --data-dir "$data"
fi

pdf="${1:-$PWD/build/demo-belgeler.pdf}"
"$cli" --data-dir "$data" print --all --pdf "$pdf"
echo "Demo okulunun belgeleri: $pdf"
