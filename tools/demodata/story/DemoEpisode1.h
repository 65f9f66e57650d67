// The first episode of the generated data set: its scenes, items, texts and tones and the
// chest's lock (DemoEpisode1.cpp), the ship chest's chips (DemoEpisode1Chips.cpp) and its
// level-pass hints in story order (DemoEpisode1Hints.cpp).
#pragma once

#include "tools/demodata/story/DemoStoryKit.h"

#include <vector>

namespace tools {

// "data/hints_ep1.xml": the story's steps in order.
std::vector<StoryHint> DemoEpisode1Hints();

// The ship chest's close-up (DemoEpisode1Chips.cpp): its things and zone for the story kit,
// and the chips puzzle laid out over what the kit made of them.
StoryScene ShipChestScene();
void LayOutShipChest(DemoEpisode& episode);

}  // namespace tools
