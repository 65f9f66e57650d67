#!/usr/bin/env bash
# Installs what is missing, builds optimised and starts the game. Its data is read from the
# folder beside the program unless "--data DIR" names another.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$build" -j"$(nproc)"
exec "$build/game/main/tavorund" "$@"
