// The first episode's opening cut scene, where Play leads: a harbour at dusk with a
// talking head, two phrases under an icon, the skip button and the subtitle strip, and
// the texts it shows and the tasks it gives. It goes on to the Greek camp.
#pragma once

#include "tools/demodata/painting/DemoPictures.h"

#include <string>
#include <utility>
#include <vector>

namespace tools {

std::vector<DemoPicture> DemoCutScenePictures();
// Level, scene and animation files: path (relative to the data folder) and contents.
std::vector<std::pair<std::string, std::string>> DemoCutSceneFiles();
std::vector<std::pair<int, const wchar_t*>> DemoCutSceneTexts();

}  // namespace tools
