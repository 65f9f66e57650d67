// The first walk scene of the generated data set, where the start cut scene leads: a
// courtyard with a locked door, a key lying on the ground that opens it, the walk board's
// HUD and tutorial pictures and texts, the stock animations every board plays, and the
// level-pass hints of the first episode.
#pragma once

#include "tools/demodata/scenes/DemoScene.h"

#include <string>
#include <utility>
#include <vector>

namespace tools {

inline const std::string kDemoWalkLevel = "data/levels/ep_1/demo_walk/demo_walk.xml";

std::vector<DemoPicture> DemoWalkScenePictures();
// Level, scene, zone, sound, animation and hint files: path (relative to the data
// folder) and contents.
std::vector<std::pair<std::string, std::string>> DemoWalkSceneFiles();
std::vector<std::pair<int, const wchar_t*>> DemoWalkSceneTexts();
// The key's line of the item catalogue.
std::string DemoWalkSceneItemDescs();

// A sound of the set: a tone of that pitch (Hz) and length (seconds) that dies away.
struct DemoTone {
  std::string path;
  float frequency, seconds, decay;
};
std::vector<DemoTone> DemoWalkSceneTones();
// What the generator checks before it writes anything.
DemoLevel DemoWalkSceneLevel();

}  // namespace tools
