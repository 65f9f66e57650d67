// The lines the game's last cut scene rolls once its phrases are said: the game's name, who
// made what, and a word of thanks, as game texts of one range.
#pragma once

#include <utility>
#include <vector>

namespace tools {

// The first text id and the one after the last, as a cut scene's `credits` names them.
inline constexpr std::pair<int, int> kDemoCredits{5900, 5910};

std::vector<std::pair<int, const wchar_t*>> DemoCreditsTexts();

}  // namespace tools
