#!/usr/bin/env bash
# The layering check on a small tree of its own: it passes a clean tree (SDL in platform/
# and in the benchmark's bare program), and fails on each kind of include planted outside
# platform/ and on each upward include between the game's libraries, naming the file and
# the line.
set -euo pipefail

checker=${1:?usage: check_layering_test.sh <checker>}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/platform" "$tree/engine/gl" "$tree/tests/engine" "$tree/tests/game/shell" \
  "$tree/game/shell" "$tree/game/scene" "$tree/game/menus" "$tree/game/main" "$tree/tools/bench/bare"
printf '#include <SDL.h>\n#include <pthread.h>\n' >"$tree/platform/PlatformWindow.cpp"
printf '#include "platform/PlatformWindow.h"\n#include <vector>\n' >"$tree/engine/KWindow.cpp"
printf '#include <unistd.h>\n' >"$tree/tests/engine/KSystemTest.cpp"
# Each game library includes those below it; tests may reach any of them.
printf '#include "game/shell/CGameApp.h"\n' >"$tree/game/shell/GameWidgets.cpp"
printf '#include "game/shell/CGameApp.h"\n#include "game/scene/boards/CBaseBoard.h"\n' \
  >"$tree/game/scene/CWalkBoard.cpp"
printf '#include "game/scene/boards/CBaseBoard.h"\n#include "game/menus/CGameDialog.h"\n' \
  >"$tree/game/menus/CMainMenu.cpp"
printf '#include "game/menus/MenuBoards.h"\n#include "game/scene/boards/SceneBoards.h"\n' \
  >"$tree/game/main/GameMain.cpp"
printf '#include "game/menus/CMainMenu.h"\n' >"$tree/tests/game/shell/CGameAppTest.cpp"
printf '#include <SDL.h>\n' >"$tree/tools/bench/bare/BareMain.cpp"
if ! "$checker" "$tree" >/dev/null; then
  echo "FAIL: a clean tree was refused"
  exit 1
fi

failures=0
for planted in '#include <SDL.h>' '#include <SDL_video.h>' '#include <pthread.h>' \
  '#include <dlfcn.h>' '#include <unistd.h>' '#include <sys/stat.h>' '  #  include <fcntl.h>'; do
  for planted_file in engine/gl/Planted.h tools/bench/Planted.h; do
    printf '#include <string>\n%s\n' "$planted" >"$tree/$planted_file"
    if output=$("$checker" "$tree"); then
      echo "FAIL: '$planted' in $planted_file was accepted"
      failures=$((failures + 1))
    elif [[ $output != *"$planted_file:2:"* ]]; then
      echo "FAIL: '$planted' was refused without naming the file and line: $output"
      failures=$((failures + 1))
    fi
    rm "$tree/$planted_file"
  done
done
# An include against the order game/shell <- game/scene <- game/menus.
for planted in 'shell game/scene/boards/CBaseBoard.h' 'shell game/menus/MP_Device_WRAP.h' \
  'scene game/menus/CPassLevelHintController.h' 'scene   game/main/GameMain.h'; do
  read -r library header <<<"$planted"
  printf '#include <string>\n#  include "%s"\n' "$header" >"$tree/game/$library/Planted.h"
  if output=$("$checker" "$tree"); then
    echo "FAIL: game/$library including $header was accepted"
    failures=$((failures + 1))
  elif [[ $output != *"game/$library/Planted.h:2:"* ]]; then
    echo "FAIL: game/$library including $header was refused without naming the file and line: $output"
    failures=$((failures + 1))
  fi
  rm "$tree/game/$library/Planted.h"
done
exit $((failures > 0))
