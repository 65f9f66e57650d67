// "data/gametexts.txt" from the input: the table, then every text through the word
// splitters the game's wrapper and readers use, and the number readers over its words.
#include "game/shell/GameTexts.h"
#include "tests/fuzz/FuzzInput.h"

#include <cmath>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepareEngine();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  GameTexts texts;
  texts.Load(fuzz::inputFile(data, size, "gametexts.txt"));
  std::istringstream lines(bytes);
  for (std::string line = ReadTextLine(lines); !line.empty(); line = ReadTextLine(lines)) {
    std::vector<std::string> words;
    SplitBySpaces(line, words);
    for (const std::string& word : words) {
      // Whatever the text, a number that is not finite can only come from one too large.
      const float value = TextToFloat(word);
      if (std::isnan(value)) __builtin_trap();
      texts.Has(TextToInt(word));
    }
  }
  for (int id = -2; id < 64; ++id) {
    std::vector<std::wstring> words;
    SplitWordsForWrap(texts.Get(id), words);
    if (!texts.Has(id) && !words.empty()) __builtin_trap();
  }
  return 0;
}
