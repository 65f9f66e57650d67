// The close-up of the generated data set, opened from the courtyard's stone planter: a
// clay seal half buried under a heap of soil (dug away, then taken into the inventory), a
// pebble that rolls about when pushed and the planter's cracked rim to look at. With it
// come the close-up's frame and buttons, the seal's catalogue entry and icon, and the
// banners and strips behind help lines and zone labels, which every board shows.
#pragma once

#include "tools/demodata/scenes/DemoScene.h"
#include "tools/demodata/scenes/DemoWalkScene.h"

#include <string>
#include <utility>
#include <vector>

namespace tools {

// Every close-up's frame: what the player sees of a close-up, a window over its scene. It
// is tall enough for the places the game's code moves things to (the ship chest's herbs
// go to a centre 440 down).
constexpr int kCloseUpWidth = 540, kCloseUpHeight = 500;

// The level the planter's zone opens.
extern const std::string kDemoCloseUpLevel;

std::vector<DemoPicture> DemoCloseUpPictures();
// Level, scene, item and zone files: path (relative to the data folder) and contents.
std::vector<std::pair<std::string, std::string>> DemoCloseUpFiles();
// The seal's line of the item catalogue.
std::string DemoCloseUpItemDescs();
std::vector<std::pair<int, const wchar_t*>> DemoCloseUpTexts();
std::vector<DemoTone> DemoCloseUpTones();
// What the generator checks before it writes anything.
DemoLevel DemoCloseUpLevel();

}  // namespace tools
