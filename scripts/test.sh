#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test (under a virtual X display for the tests that open a window).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build=build/test
jobs=$(nproc)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTAVORUND_SANITIZE=ON -DBUILD_TESTING=ON
cmake --build "$build" -j"$jobs"
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 300
