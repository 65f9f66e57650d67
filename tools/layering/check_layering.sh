#!/usr/bin/env bash
# Fails when code outside platform/ includes SDL or an operating-system service header that
# platform/ wraps; prints each offending line. Usage: check_layering.sh <source root>.
# Tests are left out: they may set up fixtures with the operating system directly (a child
# process, file modes), and tests/platform exercises the platform layer itself.
set -euo pipefail

root=${1:?usage: check_layering.sh <source root>}
cd "$root"

# The services platform/ offers: SDL (windows, input, audio, clipboard, message boxes) and
# POSIX threads, modules, files, folders, signals, sockets, memory maps and processes.
forbidden='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(SDL[^>]*|pthread\.h|dlfcn\.h|unistd\.h|fcntl\.h|dirent\.h|signal\.h|execinfo\.h|ucontext\.h|sched\.h|semaphore\.h|poll\.h|spawn\.h|termios\.h|sys/[^>]*)>'

status=0
while IFS= read -r -d '' file; do
  if matches=$(grep -nE "$forbidden" "$file"); then
    while IFS= read -r line; do
      echo "${file#./}:$line: only platform/ may include this"
    done <<<"$matches"
    status=1
  fi
done < <(find . \( -path ./platform -o -path ./tests -o -path './build*' -o -path ./.git \) -prune \
  -o -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' \) \
  -print0)
exit $status
