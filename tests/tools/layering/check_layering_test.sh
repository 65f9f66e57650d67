#!/usr/bin/env bash
# The layering check on a small tree of its own: it passes a clean tree (SDL in platform/
# and in the benchmark's bare program, each layer including those below it), and fails on
# each kind of include planted outside platform/, on each upward include between the layers
# and between the game's libraries, naming the file and the line.
set -euo pipefail

checker=${1:?usage: check_layering_test.sh <checker>}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/platform" "$tree/engine/gl" "$tree/tests/engine" "$tree/tests/game/shell" \
  "$tree/game/shell" "$tree/game/scene" "$tree/game/closeups" "$tree/game/menus" "$tree/game/main" \
  "$tree/game/quest" "$tree/framework/graphics" "$tree/framework/app" "$tree/tools/bench/bare" \
  "$tree/engine/d3d" "$tree/demo"
printf '#include <SDL.h>\n#include <pthread.h>\n' >"$tree/platform/PlatformWindow.cpp"
printf '#include "platform/PlatformWindow.h"\n#include <vector>\n' >"$tree/engine/KWindow.cpp"
# Each layer includes its own and those below: platform, engine, framework graphics,
# framework app, game, tools, demo.
printf '#include "engine/KWindow.h"\n#include "framework/graphics/Rect.h"\n' \
  >"$tree/framework/graphics/Graphics.cpp"
printf '#include "framework/graphics/Graphics.h"\n#include "framework/app/Widget.h"\n' \
  >"$tree/framework/app/Dialog.cpp"
printf '#include "framework/app/Dialog.h"\n#include "platform/PlatformFiles.h"\n' \
  >"$tree/game/shell/CGameApp.cpp"
printf '#include "game/main/GameMain.h"\n#include "tools/bench/Ours.h"\n' >"$tree/tools/bench/OursGame.cpp"
printf '#include "tools/fontgen/FontGenerator.h"\n#include "demo/Demo.h"\n' >"$tree/demo/DemoText.cpp"
printf '#include <unistd.h>\n' >"$tree/tests/engine/KSystemTest.cpp"
# Each game library includes those below it; tests may reach any of them.
printf '#include "game/shell/CGameApp.h"\n' >"$tree/game/shell/GameWidgets.cpp"
printf '#include "game/shell/CGameApp.h"\n#include "game/scene/boards/CBaseBoard.h"\n' \
  >"$tree/game/scene/CWalkBoard.cpp"
printf '#include "game/scene/boards/CBaseBoard.h"\n#include "game/menus/CGameDialog.h"\n' \
  >"$tree/game/menus/CMainMenu.cpp"
printf '#include "game/scene/boards/CBaseBoard.h"\n' >"$tree/game/closeups/CCloseUpDialog.cpp"
printf '#include "game/closeups/CloseUpDialogs.h"\n' >"$tree/game/menus/GameDialogs.cpp"
printf '#include "game/menus/MenuBoards.h"\n#include "game/scene/boards/SceneBoards.h"\n' \
  >"$tree/game/main/GameMain.cpp"
printf '#include "game/menus/CMainMenu.h"\n' >"$tree/tests/game/shell/CGameAppTest.cpp"
printf '#include <SDL.h>\n' >"$tree/tools/bench/bare/BareMain.cpp"
if ! "$checker" "$tree" >/dev/null; then
  echo "FAIL: a clean tree was refused"
  exit 1
fi

failures=0
# The line planted as the second of a new file in the folder must be refused, naming the
# file and the line.
expect_refused() {
  local file=$1/Planted.h line=$2 output
  printf '#include <string>\n%s\n' "$line" >"$tree/$file"
  if output=$("$checker" "$tree"); then
    echo "FAIL: '$line' in $file was accepted"
    failures=$((failures + 1))
  elif [[ $output != *"$file:2:"* ]]; then
    echo "FAIL: '$line' in $file was refused without naming the file and line: $output"
    failures=$((failures + 1))
  fi
  rm "$tree/$file"
}

for planted in '#include <SDL.h>' '#include <SDL_video.h>' '#include <pthread.h>' \
  '#include <dlfcn.h>' '#include <unistd.h>' '#include <sys/stat.h>' '  #  include <fcntl.h>'; do
  for folder in engine/gl tools/bench; do expect_refused "$folder" "$planted"; done
done
# An include against the order platform, engine, framework graphics, framework app, game,
# tools, demo.
for planted in 'platform engine/KWindow.h' 'engine/gl framework/graphics/Graphics.h' \
  'engine/d3d demo/Demo.h' 'framework/graphics framework/app/VoroAppBase.h' \
  'framework/graphics  game/shell/CGameApp.h' 'framework/app game/shell/GameWidgets.h' \
  'game/quest tools/questlint/QuestLint.h' 'tools/bench demo/Demo.h'; do
  read -r folder header <<<"$planted"
  expect_refused "$folder" "#include \"$header\""
done
# An include against the order game/shell <- game/scene <- game/closeups <- game/menus.
for planted in 'shell game/scene/boards/CBaseBoard.h' 'shell game/menus/MP_Device_WRAP.h' \
  'scene game/menus/CPassLevelHintController.h' 'scene   game/main/GameMain.h' \
  'scene game/closeups/CCloseUpDialog.h' 'closeups game/menus/CGameDialog.h' \
  'quest game/closeups/CIncreaseDialog.h'; do
  read -r library header <<<"$planted"
  expect_refused "game/$library" "#  include \"$header\""
done
exit $((failures > 0))
