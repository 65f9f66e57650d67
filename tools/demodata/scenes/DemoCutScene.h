// The first episode's opening and closing cut scenes. The opening, where Play leads: a
// harbour at dusk with a talking head, two phrases under an icon, the skip button and the
// subtitle strip, and the texts it shows and the tasks it gives; three more scenes follow it
// (Troy's walls, the camp at night, Athena's owl) before the Greek camp. The ending, where
// the wooden horse leads: the horse before the gate, the night it opens the city, and Troy
// burning behind the ships, before episode 2's shipwreck. With them come the portraits of the
// episodes' speakers: Kelvora's, and Circe's for episode 4.
#pragma once

#include "tools/demodata/painting/DemoPictures.h"
#include "tools/demodata/scenes/DemoScene.h"

#include <string>
#include <utility>
#include <vector>

namespace tools {

std::vector<DemoPicture> DemoCutScenePictures();
// Level, scene and animation files: path (relative to the data folder) and contents.
std::vector<std::pair<std::string, std::string>> DemoCutSceneFiles();
std::vector<std::pair<int, const wchar_t*>> DemoCutSceneTexts();
// What the generator checks before it writes anything.
std::vector<DemoLevel> DemoCutSceneLevels();
// The first scene of the ending.
std::string DemoEpisode1Ending();

}  // namespace tools
