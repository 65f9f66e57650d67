// The screen every change of episode passes through: a night sea under the stars with the
// trough its bar fills, the bar's three pieces, and for each episode the list of its
// backdrops, which the screen loads one by one while the bar grows.
#pragma once

#include "tools/demodata/story/DemoEpisodes.h"

#include <string>
#include <utility>
#include <vector>

namespace tools {

// The loading screen's level, scene and pictures.
DemoEpisode DemoEpisodeLoadScreen();
// "images/ep_N/images_list.xml" for each episode N of the pictures: its backdrops (the JPEG
// pictures in an "ep_N" folder, the large ones worth having before the first scene shows),
// under the names the game keeps them by, so that they are let go at the next change.
std::vector<std::pair<std::string, std::string>> DemoImagesLists(const std::vector<DemoPicture>& pictures);

}  // namespace tools
