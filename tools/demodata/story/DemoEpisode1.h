// The first episode of the generated data set: its scenes, items, texts and tones and the
// chest's lock (DemoEpisode1.cpp) and its level-pass hints in story order
// (DemoEpisode1Hints.cpp).
#pragma once

#include "tools/demodata/story/DemoStoryKit.h"

#include <vector>

namespace tools {

// "data/hints_ep1.xml": the story's steps in order.
std::vector<StoryHint> DemoEpisode1Hints();

}  // namespace tools
