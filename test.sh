#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps

build=build/test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBELGEBAS_WERROR=ON -DBELGEBAS_SANITIZE=ON \
  -DBELGEBAS_TESTS=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure -j1
