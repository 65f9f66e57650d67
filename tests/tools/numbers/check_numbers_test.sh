#!/usr/bin/env bash
# The numbers check on a small tree of its own: it passes a clean tree (conversions in the
# checked readers, in tests and tools, and named in comments), and fails on each kind of
# conversion planted in the game, the framework or the engine, naming the file and line,
# also in a file named as a reader but lying in another folder.
set -euo pipefail

checker=${1:?usage: check_numbers_test.sh <checker>}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/game/shell" "$tree/game/minigames" "$tree/game/scene" "$tree/framework/graphics" \
  "$tree/engine/gl" "$tree/platform/particles" "$tree/tests/game/shell" "$tree/tools/bench"
printf 'float TextToFloat(const std::string& text) { return std::strtof(text.c_str(), nullptr); }\n' \
  >"$tree/game/shell/GameTexts.cpp"
printf 'int TextToInt(const std::string& text);\n' >"$tree/game/shell/GameTexts.h"
printf 'return Voro::NumberInRange(double(TextToFloat(text)), field, file);\n' >"$tree/game/shell/XmlNumbers.cpp"
printf 'const long long value = std::wcstoll(text.c_str(), &end, 10);\n' >"$tree/framework/graphics/DataNumbers.cpp"
printf 'const double parsed = std::strtod(word.c_str(), &end);\n' >"$tree/platform/particles/PtcReader.cpp"
printf 'double version = std::strtod(versionText.c_str(), &end);\n' >"$tree/engine/gl/KWindowGL.cpp"
printf 'EXPECT_EQ(TextToInt("12"), 12);\n' >"$tree/tests/game/shell/GameTextsTest.cpp"
printf 'rounds = std::atoi(arg.c_str());\n' >"$tree/tools/bench/main.cpp"
printf '  speed = ReadNumber(node, kSpeed);  // once TextToFloat(value) here\n' \
  >"$tree/game/minigames/CFluteMiniGameBoard.cpp"
if ! output=$("$checker" "$tree"); then
  echo "FAIL: a clean tree was refused: $output"
  exit 1
fi

failures=0
for planted in 'skipTimeLeft = TextToFloat(stored);' 'layer = TextToInt (words[1]);' \
  'int index = std::atoi(stem.c_str());' 'value = atof(text);' 'long n = strtol(text, nullptr, 10);' \
  'float f = std::strtof(text, nullptr);' 'auto v = std::wcstoul(text, nullptr, 16);' \
  'int i = std::stoi(text);' 'double d = stod(text);' 'std::sscanf(text, "%%d", &n);' \
  'swscanf(text, L"%%f", &f);' 'std::from_chars(first, last, value);'; do
  for planted_file in game/minigames/Planted.cpp framework/graphics/Planted.h engine/gl/Planted.cpp \
    game/scene/GameTexts.cpp; do
    printf '#include <string>\n  %s\n' "$planted" >"$tree/$planted_file"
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
exit $((failures > 0))
