// The third episode of the generated data set: its scenes, items, texts and tones
// (DemoEpisode3.cpp) and its level-pass hints in story order (DemoEpisode3Hints.cpp).
#pragma once

#include "tools/demodata/story/DemoStoryKit.h"

#include <vector>

namespace tools {

// "data/hints_ep3.xml": the story's steps in order.
std::vector<StoryHint> DemoEpisode3Hints();

}  // namespace tools
