// The second episode of the generated data set: its scenes, items, texts and tones
// (DemoEpisode2.cpp) and its level-pass hints in story order (DemoEpisode2Hints.cpp).
#pragma once

#include "tools/demodata/story/DemoStoryKit.h"

#include <vector>

namespace tools {

// "data/hints_ep2.xml": the story's steps in order.
std::vector<StoryHint> DemoEpisode2Hints();

}  // namespace tools
