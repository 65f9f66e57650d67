#!/usr/bin/env bash
# The layering check on a small tree of its own: it passes a clean tree, and fails on each
# kind of include planted outside platform/, naming the file.
set -euo pipefail

checker=${1:?usage: check_layering_test.sh <checker>}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/platform" "$tree/engine/gl" "$tree/tests/engine"
printf '#include <SDL.h>\n#include <pthread.h>\n' >"$tree/platform/PlatformWindow.cpp"
printf '#include "platform/PlatformWindow.h"\n#include <vector>\n' >"$tree/engine/KWindow.cpp"
printf '#include <unistd.h>\n' >"$tree/tests/engine/KSystemTest.cpp"
if ! "$checker" "$tree" >/dev/null; then
  echo "FAIL: a clean tree was refused"
  exit 1
fi

failures=0
for planted in '#include <SDL.h>' '#include <SDL_video.h>' '#include <pthread.h>' \
  '#include <dlfcn.h>' '#include <unistd.h>' '#include <sys/stat.h>' '  #  include <fcntl.h>'; do
  printf '#include <string>\n%s\n' "$planted" >"$tree/engine/gl/Planted.h"
  if output=$("$checker" "$tree"); then
    echo "FAIL: '$planted' outside platform/ was accepted"
    failures=$((failures + 1))
  elif [[ $output != *"engine/gl/Planted.h:2:"* ]]; then
    echo "FAIL: '$planted' was refused without naming the file and line: $output"
    failures=$((failures + 1))
  fi
done
rm "$tree/engine/gl/Planted.h"
exit $((failures > 0))
