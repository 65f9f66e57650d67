#!/usr/bin/env bash
# Compiles the C++ blocks of a Markdown file as the file prints them (its ```cpp fences), so
# that a recipe cannot drift from the code. Each block holds rows of the story: its first
# line is a comment naming the episode's file they belong in (game/quest/epN/...), and they
# are compiled as the entries of a table of that episode, with the episode's names, the
# effects and the shared routines in scope. The compiler's messages name the Markdown file's
# own lines.
#
# usage: compile_recipe_rows.sh FILE.md OUT_FOLDER COMPILER INCLUDE_DIRS [COMPILER FLAGS...]
# (INCLUDE_DIRS a CMake list: the folders separated by semicolons)
# Fails on a block that does not compile, a block naming no episode's file, a block left
# open, or a file without blocks.
set -euo pipefail
markdown=$1
out=$2
compiler=$3
IFS=';' read -ra include_dirs <<<"$4"
shift 4
flags=("$@")
for dir in "${include_dirs[@]}"; do flags+=("-I$dir"); done

mkdir -p "$out"
rm -f "$out"/block_*.cpp

awk -v out="$out" -v md="$markdown" '
  function fault(line, text) { printf "%s:%d: %s\n", md, line, text > "/dev/stderr"; bad = 1 }
  /^```cpp[[:space:]]*$/ && !open { open = 1; first = NR + 1; body = ""; next }
  open && /^```[[:space:]]*$/ {
    open = 0
    if (!match(header, /game\/quest\/ep[1-7]\//)) { fault(first, "the first line of the block names no game/quest/epN/ file"); next }
    ep = substr(header, RSTART + 13, 1)
    file = sprintf("%s/block_%d.cpp", out, ++count)
    printf "#include \"game/quest/Routines.h\"\n#include \"game/quest/ep%s/Ep%sScript.h\"\n\n", ep, ep > file
    printf "namespace Quest::ep%s {\n\nTable RecipeRows() {\n  return {\n", ep > file
    printf "#line %d \"%s\"\n%s  };\n}\n\n}  // namespace Quest::ep%s\n", first, md, body, ep > file
    close(file)
    next
  }
  open && NR == first { header = $0 }
  open { body = body $0 "\n" }
  END {
    if (open) fault(first - 1, "the block is never closed")
    if (!count && !bad) fault(1, "the file holds no ```cpp block")
    exit bad
  }
' "$markdown"

status=0
for source in "$out"/block_*.cpp; do
  "$compiler" "${flags[@]}" -fsyntax-only "$source" || status=1
done
exit $status
