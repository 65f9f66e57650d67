#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (under a virtual X display for the
# tests that open a window).
#
#   bash scripts/test.sh                  sanitized Debug build (AddressSanitizer and
#                                         UndefinedBehaviorSanitizer), as CI runs it
#   bash scripts/test.sh RelWithDebInfo   optimised build without sanitizers (or Release)
#   bash scripts/test.sh --whole [TYPE]   instead, each test program once as one process
#                                         with no filter (the sanitized build by default)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

whole=false
if [ "${1:-}" = --whole ]; then
  whole=true
  shift
fi
type=${1:-Sanitized}
case "$type" in
  # clang compiles the sanitized build in half to two thirds of g++'s time, with the same checks
  # and one more (calls through a function pointer of the wrong type).
  Sanitized) build=build/test
    options=(-DCMAKE_BUILD_TYPE=Debug -DTAVORUND_SANITIZE=ON -DCMAKE_C_COMPILER=clang
             -DCMAKE_CXX_COMPILER=clang++) ;;
  Debug|Release|RelWithDebInfo|MinSizeRel)
    build=build/test-$(echo "$type" | tr '[:upper:]' '[:lower:]')
    options=(-DCMAKE_BUILD_TYPE="$type" -DTAVORUND_SANITIZE=OFF) ;;
  *) echo "Unknown build type: $type (Sanitized, Debug, Release, RelWithDebInfo, MinSizeRel)" >&2
     exit 2 ;;
esac

jobs=$(nproc)
# CMake keeps the compiler a build folder was made with: one made with another starts afresh.
if [ "$type" = Sanitized ] && [ -f "$build/CMakeCache.txt" ] &&
   ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$build/CMakeCache.txt"; then
  echo "$build was made with another compiler: building it afresh with clang."
  rm -rf "$build"
fi
# Ninja schedules the many small steps of this build with less overhead than make; a build
# folder made earlier keeps the generator it was made with.
generator() { [ -f "$1/CMakeCache.txt" ] || echo "-GNinja"; }
cmake -S . -B "$build" $(generator "$build") "${options[@]}" -DBUILD_TESTING=ON
cmake --build "$build" -j"$jobs"
if $whole; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$build" --output-on-failure -j"$jobs" -L '^whole$'
fi

# The Direct3D back ends built for Windows and run on Wine's Direct3D 9 and 8. They need
# nothing of the build above, so they run beside its tests, on a display of their own, and
# take up the time when a core has nothing to run; their output follows the tests' output.
windows_log=build/windows.log
(cmake -S . -B build/windows $(generator build/windows) -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW64.cmake \
   -DCMAKE_BUILD_TYPE=Release && cmake --build build/windows -j"$jobs" &&
 xvfb-run -a -n 150 -s "-screen 0 1280x1024x24" \
   ctest --test-dir build/windows --output-on-failure --timeout 300) > "$windows_log" 2>&1 &
windows_side=$!

tests=0
# The suites that read the whole screen run alone: first, while the Windows side keeps the
# other cores busy, then the rest in parallel.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$build" --output-on-failure --timeout 300 -L '^screen$' || tests=$?
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 300 -LE '^(whole|screen)$' \
  || tests=$?

windows=0
wait "$windows_side" || windows=$?
cat "$windows_log"
if [ "$tests" -ne 0 ]; then exit "$tests"; fi
if [ "$windows" -ne 0 ]; then
  echo "The Windows build or its tests on Wine failed (the output is above)." >&2
  exit "$windows"
fi
