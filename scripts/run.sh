#!/usr/bin/env bash
# Installs what is missing, builds optimised and starts the game on the data set the build
# generates; "--data DIR" given to this script names other data (the last --data counts).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$build" -j"$(nproc)"
exec "$build/game/main/tavorund" --data "$build/demo-data" "$@"
