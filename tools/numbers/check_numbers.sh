#!/usr/bin/env bash
# Fails when the program's code turns text into a number outside the readers that check it,
# and prints each offending line. Every number the game reads from its data or a saved game
# goes through a checked range read (game/shell/XmlNumbers.h, framework/graphics/
# DataNumbers.h), which refuses a value outside its field's range with a log line; a bare
# conversion lets a hand-edited file's "3e9" into arithmetic that cannot hold it.
# Usage: check_numbers.sh <source root>.
# Tests and tools are left out: they read their own fixtures and command lines.
set -euo pipefail

root=${1:?usage: check_numbers.sh <source root>}
cd "$root"

# The conversions: the C library's, and the game's own leading-number reads.
conversion='(^|[^[:alnum:]_])(ato(i|l|ll|f)|strto(d|f|ld|l|ll|ul|ull|imax|umax)|wcsto(d|f|ld|l|ll|ul|ull|imax|umax)|sto(i|l|ll|ul|ull|f|d|ld)|v?[sf]?w?scanf|from_chars|TextToInt|TextToFloat)[[:space:]]*\('

# The readers that may convert, each for a reason.
declare -A readers=(
  # The game's leading-number reads themselves, and the text table's ids (every whole
  # number names a text).
  [game/shell/GameTexts.h]=1 [game/shell/GameTexts.cpp]=1
  # The game's range reads over them.
  [game/shell/XmlNumbers.cpp]=1
  # The framework's leading-number reads, under its range reads.
  [framework/graphics/DataNumbers.cpp]=1
  # The particle files, read below the framework: each number checked for its range there.
  [platform/particles/PtcReader.cpp]=1
  # The framework's resource descriptions: nothing in this game gives it one (it loads its
  # media through its own readers), so none of its numbers is ever read.
  [framework/app/ResourceManager.cpp]=1
  # Texts of the system, not of the game's files: the OpenGL driver's version, the
  # process's file-mode mask, the kernel's release.
  [engine/gl/KWindowGL.cpp]=1 [platform/PlatformFiles.cpp]=1 [platform/PlatformSystem.cpp]=1
)

# One grep over every file: a process per file takes minutes on a busy machine.
mapfile -d '' files < <(find . \( -path ./tests -o -path ./tools -o -path './build*' -o -path ./.git \) \
  -prune -o -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' \) \
  -print0)
files=("${files[@]#./}")
[[ ${#files[@]} -gt 0 ]] || exit 0

status=0
while IFS= read -r line; do
  file=${line%%:*}
  text=${line#*:}
  text=${text#*:}
  [[ -n ${readers[$file]+set} ]] && continue
  # A conversion named in a comment converts nothing.
  [[ ${text%%//*} =~ $conversion ]] || continue
  echo "$line: a bare text-to-number conversion; read the number through a checked range read"
  status=1
done < <(grep -nHE "$conversion" -- "${files[@]}" || true)
exit $status
