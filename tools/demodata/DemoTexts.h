// Every text of the data set by id but the puzzle boards' own: the menus' and dialogs',
// then each scene's, the puzzle frame's and each episode's. The generator writes this table to
// "data/gametexts.txt" (the boards' texts after it), and the dialog tests read the same
// words, so what they check is what the player reads.
#pragma once

#include <utility>
#include <vector>

namespace tools {

// In file order; a backslash and n in a text start a new line of it.
std::vector<std::pair<int, const wchar_t*>> DemoGameTexts();

}  // namespace tools
