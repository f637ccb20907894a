#!/usr/bin/env bash
# Installs what is missing, builds, and does the program's main job.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBELGEBAS_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

cli="$build/src/cli/belgebas-cli"
data="${BELGEBAS_HOME:-$PWD/build/demo-data}"
mkdir -p "$data"
"$cli" --data-dir "$data" init
"$cli" --data-dir "$data" layout show
