// The hidden-object scene of the generated data set, behind the courtyard door: a
// storeroom with a list of five lines to find (a lamp, three coins, a ring under a rug
// that folds back, the candle lit once carried to its holder on the wall, and a dagger in
// a crate, whose close-up closes the courtyard door behind a finished search). It leads
// back to the courtyard once all is found. With it come the hidden-object HUD, the help
// dialog's frame and the first-scene help text.
#pragma once

#include "tools/demodata/scenes/DemoScene.h"
#include "tools/demodata/scenes/DemoWalkScene.h"

#include <string>
#include <utility>
#include <vector>

namespace tools {

std::vector<DemoPicture> DemoHiddenObjectScenePictures();
// Level, scene, zone and list files: path (relative to the data folder) and contents.
std::vector<std::pair<std::string, std::string>> DemoHiddenObjectSceneFiles();
std::vector<std::pair<int, const wchar_t*>> DemoHiddenObjectSceneTexts();
std::vector<DemoTone> DemoHiddenObjectSceneTones();
// What the generator checks before it writes anything: the storeroom and its crate.
std::vector<DemoLevel> DemoHiddenObjectSceneLevels();

}  // namespace tools
