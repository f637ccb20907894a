#!/usr/bin/env bash
# Installs what is missing, builds, and does the program's main job: the demo school's bulk
# run, all graduates of the marked certificate date, printed to one PDF.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBELGEBAS_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

cli="$build/src/cli/belgebas-cli"
data="${BELGEBAS_HOME:-$PWD/build/demo-okul}"
pdf="${1:-$PWD/build/demo-belgeler.pdf}"

if [ ! -f "$data/DIPLOMA2.sqlite" ] || [ ! -d "$data/demo" ]; then
  "$cli" --data-dir "$data" demo
  # The demo prints with the built-in default layout.
  "$cli" --data-dir "$data" layout defaults --form 1
fi
"$cli" --data-dir "$data" print --all --pdf "$pdf"
echo "Demo okulunun belgeleri: $pdf"
