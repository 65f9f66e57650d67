#!/usr/bin/env bash
# Fuzzes every parser of outside data with clang's libFuzzer: builds the targets of
# tests/fuzz in build/fuzz, makes their seed corpus, runs each for the given time and
# reports what it ran and found. Findings are written to build/fuzz/findings/.
#
#   bash scripts/fuzz.sh [seconds per target, 600] [targets at once, 1] [name pattern, all]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
parallel=${2:-1}
pattern=${3:-.}

# clang and its libFuzzer come with the project's packages.
bash scripts/setup.sh

build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVORUND_FUZZ=ON -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target tavorund_fuzzers tavorund_fuzz_seeds

corpus=$build/corpus
rm -rf "$corpus/"*/seeds "$corpus/"*/regressions
"$build/tests/fuzz/tavorund_fuzz_seeds" "$corpus"
mkdir -p "$build/findings" "$build/logs" "$build/home/data" "$build/home/run"

run_target() {
  local name=$1
  mkdir -p "$corpus/$name/work"
  env HOME="$PWD/$build/home" XDG_DATA_HOME="$PWD/$build/home/data" \
    XDG_RUNTIME_DIR="$PWD/$build/home/run" SDL_AUDIODRIVER=dummy \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$name-" \
    "$corpus/$name/work" "$corpus/$name/seeds" $(ls -d "$corpus/$name/regressions" 2>/dev/null) \
    >"$build/logs/$name.log" 2>&1
}
export -f run_target
export build corpus seconds

targets=$(ls "$build/tests/fuzz" | sed -n 's/^fuzz_//p' | grep -E "$pattern" || true)
status=0
printf '%s\n' $targets | xargs -P "$parallel" -I{} bash -c 'run_target {}' || status=$?

for name in $targets; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$name.log")
  found=$(ls "$build/findings" | grep -c "^$name-" || true)
  printf '%-20s %10s runs in %ss, %s finding(s)\n' "$name" "${runs:-?}" "$seconds" "$found"
done
exit "$status"
