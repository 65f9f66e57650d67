#!/usr/bin/env bash
# Fails when code outside platform/ includes SDL or an operating-system service header that
# platform/ wraps, when a file includes one of a layer above its own, or when a game library
# includes one above it; prints each offending line.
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

# The layers from the bottom up; a file may include its own layer and those below it.
layers=(platform engine framework/graphics framework/app game tools demo)
layer_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"'

# The index in layers of the layer a path lies in, -1 outside them, in `layer`.
find_layer() {
  local i
  for i in "${!layers[@]}"; do
    if [[ $1 == "${layers[$i]}"/* ]]; then
      layer=$i
      return
    fi
  done
  layer=-1
}

status=0
# One grep over every file: a process per file takes minutes on a busy machine.
mapfile -d '' sources < <(find . \( -path ./tests -o -path ./tools/bench/bare -o -path './build*' \
  -o -path ./.git \) \
  -prune -o -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' \) \
  -print0)
sources=("${sources[@]#./}")
[[ ${#sources[@]} -gt 0 ]] || exit 0
files=()
for file in "${sources[@]}"; do
  [[ $file == platform/* ]] || files+=("$file")
done

if [[ ${#files[@]} -gt 0 ]] && matches=$(grep -nHE "$forbidden" -- "${files[@]}"); then
  while IFS= read -r line; do echo "$line: only platform/ may include this"; done <<<"$matches"
  status=1
fi

# Each include that reaches a layer above the file's own.
while IFS= read -r line; do
  file=${line%%:*}
  text=${line#*:}
  text=${text#*:}
  [[ $text =~ $layer_include ]] || continue
  find_layer "${BASH_REMATCH[1]}"
  included=$layer
  find_layer "$file"
  ((layer >= 0 && included > layer)) || continue
  echo "$line: ${layers[$layer]} may not include ${layers[$included]}"
  status=1
done < <(grep -nHE "$layer_include" -- "${sources[@]}")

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
