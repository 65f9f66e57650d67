#!/usr/bin/env bash
# Fails when code outside platform/ includes SDL or an operating-system service header that
# platform/ wraps, or when a game library includes one above it; prints each offending line.
# Usage: check_layering.sh <source root>.
# Tests are left out: they may set up fixtures with the operating system directly (a child
# process, file modes), and tests/platform exercises the platform layer itself. So is the
# benchmark's bare side, a program that stands for one using nothing of ours.
set -euo pipefail

root=${1:?usage: check_layering.sh <source root>}
cd "$root"

# The services platform/ offers: SDL (windows, input, audio, clipboard, message boxes) and
# POSIX threads, modules, files, folders, signals, sockets, memory maps and processes.
forbidden='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(SDL[^>]*|pthread\.h|dlfcn\.h|unistd\.h|fcntl\.h|dirent\.h|signal\.h|execinfo\.h|ucontext\.h|sched\.h|semaphore\.h|poll\.h|spawn\.h|termios\.h|sys/[^>]*)>'

# The game's libraries, each with the game folders it may include: game/shell <- game/scene
# <- game/closeups <- game/menus <- game/main. The story (game/quest) and the puzzle boards
# (game/minigames) sit on the scenes and the shell; only game/main brings everything together.
declare -A game_includes=(
  [shell]="shell"
  [scene]="shell scene"
  [closeups]="shell scene closeups"
  [menus]="shell scene closeups menus"
  [quest]="shell scene quest"
  [minigames]="shell scene minigames"
  [main]="shell scene closeups menus quest minigames main"
)
game_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*"game/([^/"]+)/'

status=0
# One grep over every file: a process per file takes minutes on a busy machine.
mapfile -d '' files < <(find . \( -path ./platform -o -path ./tests -o -path ./tools/bench/bare \
  -o -path './build*' -o -path ./.git \) \
  -prune -o -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' \) \
  -print0)
files=("${files[@]#./}")
[[ ${#files[@]} -gt 0 ]] || exit 0

if matches=$(grep -nHE "$forbidden" -- "${files[@]}"); then
  while IFS= read -r line; do echo "$line: only platform/ may include this"; done <<<"$matches"
  status=1
fi

game_files=()
for file in "${files[@]}"; do
  if [[ $file =~ ^game/([^/]+)/ && -n ${game_includes[${BASH_REMATCH[1]}]+set} ]]; then
    game_files+=("$file")
  fi
done
# Each include of a game library's file that reaches a game folder above it.
while IFS= read -r line; do
  file=${line%%:*}
  text=${line#*:}
  text=${text#*:}
  [[ $file =~ ^game/([^/]+)/ ]]
  library=${BASH_REMATCH[1]}
  [[ $text =~ $game_include ]] || continue
  folder=${BASH_REMATCH[1]}
  [[ " ${game_includes[$library]} " == *" $folder "* ]] && continue
  echo "$line: game/$library may not include game/$folder"
  status=1
done < <([[ ${#game_files[@]} -gt 0 ]] && grep -nHE "$game_include" -- "${game_files[@]}")
exit $status
