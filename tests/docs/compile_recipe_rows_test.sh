#!/usr/bin/env bash
# The recipe check on a Markdown file of its own: it passes rows that compile, and refuses
# each planted fault, naming the file's line: a method rows do not have, words standing in
# for names, a block naming no episode's file after a good one, a block left open, a file
# without a block.
set -euo pipefail

check=${1:?usage: compile_recipe_rows_test.sh <check> COMPILER INCLUDE_DIRS [COMPILER FLAGS...]}
shift
compile=("$@")
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# A heading, a line of text, then the lines given, the block starting on line 5.
write() {
  printf '# Recipe\n\nA row:\n\n' >"$tree/recipe.md"
  printf '%s\n' "$@" >>"$tree/recipe.md"
}
run() { bash "$check" "$tree/recipe.md" "$tree/out" "${compile[@]}" 2>&1; }

header='// game/quest/ep1/Ep1ClickZone.cpp, in ClickZoneRows():'
on='Row::On({"to_lattice"})'
guard='    .If(FlagIsNot("enabled_kelvora_tent_key", "enabled"))'
effects='    .Do({SetFlag("enabled_kelvora_tent_key", "enabled"), Enable(kCamp, "to_kelvoras_tent_key")}),'

write '```cpp' "$header" "$on" "$guard" "$effects" '```'
if ! output=$(run); then
  echo "FAIL: rows that compile were refused: $output"
  exit 1
fi

failures=0
# The fault the output must name, then the lines of the file after its text.
refused() {
  local expected=$1
  shift
  write "$@"
  if output=$(run); then
    echo "FAIL: accepted: $*"
    failures=$((failures + 1))
  elif ! grep -q -- "$expected" <<<"$output"; then
    echo "FAIL: '$expected' not named for: $*"
    echo "$output"
    failures=$((failures + 1))
  fi
}
refused 'recipe.md:8:[0-9]*: error: .*When' '```cpp' "$header" "$on" '    .When(FlagIsNot("enabled_kelvora_tent_key", "enabled"))' "$effects" '```'
refused 'recipe.md:7:[0-9]*: error: .*keys' '```cpp' "$header" 'Row::On({keys}).If(condition).Do({effects}),' '```'
refused 'recipe.md:12: the first line of the block names no game/quest/epN/ file' '```cpp' "$header" "$on" "$effects" '```' '' \
  '```cpp' '// In ClickZoneRows():' "$on" "$effects" '```'
refused 'recipe.md:5: the block is never closed' '```cpp' "$header" "$on" "$effects"
refused 'recipe.md:1: the file holds no ```cpp block' '    Row::On({"to_lattice"}).Do({}),'

[ "$failures" -eq 0 ]
