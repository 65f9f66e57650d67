// What each episode adds to the generated data set: its levels under the story's names, the
// pictures, texts and tones they use, its lines of the item catalogue and the objects that
// start hidden. An episode's generator file (DemoEpisodeN.cpp) hands back one DemoEpisode,
// which DemoEpisodes() lists; the generator writes and checks them with the rest.
#pragma once

#include "tools/demodata/scenes/DemoScene.h"
#include "tools/demodata/scenes/DemoWalkScene.h"

#include <string>
#include <utility>
#include <vector>

namespace tools {

struct DemoEpisode {
  // What the generator checks before it writes anything.
  std::vector<DemoLevel> levels;
  std::vector<DemoPicture> pictures;
  // Level, scene, zone, item and hint files: path (relative to the data folder) and contents.
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::pair<int, const wchar_t*>> texts;
  std::vector<DemoTone> tones;
  // Child elements of data/items_descs.xml, one per item.
  std::string itemDescs;
  // `object` elements of the settings' `disabled_objects` list: level_xml and image.
  std::string disabledObjects;
};

DemoEpisode DemoEpisode1();
DemoEpisode DemoEpisode2();
DemoEpisode DemoEpisode3();
DemoEpisode DemoEpisode4();
DemoEpisode DemoEpisode5();
DemoEpisode DemoEpisode6();
DemoEpisode DemoEpisode7();

std::vector<DemoEpisode> DemoEpisodes();

}  // namespace tools
