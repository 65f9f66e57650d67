// The first episode of the generated data set: its walk scenes, close-ups and hidden-object
// scenes under the names the story's rows use, each drawn by code from a short description
// (where each named picture stands, which of them start hidden, which zones lead where and
// take which items), with the items' catalogue lines, the texts, tones and animations the
// story names, and the objects that start hidden.
#pragma once

#include "tools/demodata/scenes/DemoScene.h"
#include "tools/demodata/scenes/DemoWalkScene.h"

#include <string>
#include <utility>
#include <vector>

namespace tools {

// "data/levels/ep_1/" + key + "/" + the key's last part + ".xml".
std::string DemoEpisode1Level(const std::string& key);
std::vector<DemoPicture> DemoEpisode1Pictures();
// Level, scene, zone and item files: path (relative to the data folder) and contents.
std::vector<std::pair<std::string, std::string>> DemoEpisode1Files();
// The episode's lines of the item catalogue.
std::string DemoEpisode1ItemDescs();
// The episode's entries of the list of objects that start hidden.
std::string DemoEpisode1DisabledObjects();
std::vector<std::pair<int, const wchar_t*>> DemoEpisode1Texts();
std::vector<DemoTone> DemoEpisode1Tones();
// "data/hints_ep1.xml": the story's steps in order.
std::string DemoEpisode1HintsXml();
// What the generator checks before it writes anything.
std::vector<DemoLevel> DemoEpisode1Levels();

}  // namespace tools
