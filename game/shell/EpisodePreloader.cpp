#include "game/shell/EpisodePreloader.h"

#include "engine/KLog.h"
#include "game/shell/CGameApp.h"
#include "game/shell/Ep1Names.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/LevelPaths.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/SceneObjectDesc.h"

#include <algorithm>
#include <map>

namespace {

constexpr int kAnimationsPerImage = 5;

struct EpisodeScenes {
  std::vector<std::string> names;  // "S" stands for "data/levels/<episode>/S/S_background.xml"
  bool fullPath = false;
};

// Each episode's backgrounds; some of the first episode's are named by their full path.
const std::map<std::string, std::vector<EpisodeScenes>>& SceneTable() {
  static const std::map<std::string, std::vector<EpisodeScenes>> table = {
      {"ep_1",
       {{{Ep1::StartCutSceneBackground,
          "data/levels/ep_1/start_cut_scene/start_cut_scene_background_01.xml",
          "data/levels/ep_1/start_cut_scene/start_cut_scene_background_02.xml",
          "data/levels/ep_1/start_cut_scene/start_cut_scene_background_03.xml"},
         true},
        {{"troy_day", "ship", "kelvoras_tent", "luggage_space", "greeks_camp", "dialog_with_athena",
          "building_yard", "agamemnon_ship"}},
        {{"data/levels/ep_1/agamemnon_ship_inside/agamemnon_ship_inside.xml",
          "data/levels/ep_1/build_horse/build_horse.xml"},
         true},
        {{"canopy_hidden"}},
        {{"data/levels/ep_1/cards_minigame/cards_minigame.xml",
          "data/levels/ep_1/athena_roll_puzzle/athena_roll_puzzle.xml",
          "data/levels/ep_1/end_cut_scene/end_cut_scene_01_background.xml",
          "data/levels/ep_1/end_cut_scene/end_cut_scene_03_background.xml"},
         true}}},
      {"ep_2",
       {{{"cyclops_cave", "cyclops_table", "dialog_with_cyclop", "dialog_with_cyclop_after_fish",
          "dialog_with_drunk_cyclop", "end_cut_scene", "entrance_to_cave", "fishing_mini_game",
          "flute_mini_game", "repair_bridge", "riverside", "shipwreck", "shipwreck_hos", "suspension_bridge"}}}},
      {"ep_3", {{{"altar", "altar_doors", "before_fontain", "camp", "camp_hos", "enter_to_temple", "steps_to_temple"}}}},
      {"ep_4",
       {{{"canyon", "circ_palace", "circ_table", "circ_wall", "coast", "forest", "palace_inside", "palm_glove"}}}},
      {"ep_5", {{{"aids_altar", "aids_temple", "aids_temple_doors", "boat", "path_to_altar", "tiresius_room"}}}},
      {"ep_6",
       {{{"distillery", "distillery_inside", "eucalyptus_grove", "hidding_place", "riverside", "vineyard",
          "waterfall"}}}},
      {"ep_7", {{{"itaka_coast", "kitchen", "kelvoras_house", "penelopes_room"}}}},
  };
  return table;
}

}  // namespace

EpisodePreloader::EpisodePreloader(CGameApp* app, const std::string& episode) : app(app) {
  if (AnimationPreloadQueue.empty()) app->ScanAnimations("data/animations/" + episode, true);
  animationCount = int(AnimationPreloadQueue.size());
  auto images = EpisodeImagePaths.find(episode);
  if (images == EpisodeImagePaths.end()) {
    imagesDone = nothingToLoad = true;
    AnimationPreloadQueue.clear();
    return;
  }
  nextImage = images->second.begin();
  endOfImages = images->second.end();
  imageCount = int(images->second.size());
  imagesDone = nextImage == endOfImages;
}

void EpisodePreloader::LoadOne() {
  if (nothingToLoad) return;
  if (imagesDone) {
    if (AnimationPreloadQueue.empty()) return;
    // Made and dropped at once: the cache keeps it, and the compiled twin is written.
    { MeshAnimation animation(AnimationPreloadQueue.back()); }
    AnimationPreloadQueue.pop_back();
    ++animationsLoaded;
    return;
  }
  // A picture that cannot be loaded counts all the same: the placeholder stands in.
  app->GetImage(*nextImage, true, true);
  ++nextImage;
  ++imagesLoaded;
  imagesDone = nextImage == endOfImages;
}

bool EpisodePreloader::IsDone() const { return imagesDone && AnimationPreloadQueue.empty(); }

float EpisodePreloader::Progress() const {
  const float loaded = float(animationsLoaded / kAnimationsPerImage + imagesLoaded);
  const float total = float(animationCount / kAnimationsPerImage + imageCount);
  if (total <= 0) return 1;
  return std::clamp(loaded / total, 0.0f, 1.0f);
}

std::vector<std::string> EpisodeBackgroundPaths(const std::string& episode) {
  std::vector<std::string> paths;
  auto scenes = SceneTable().find(episode);
  if (scenes == SceneTable().end()) return paths;
  for (const EpisodeScenes& group : scenes->second)
    for (const std::string& name : group.names)
      paths.push_back(group.fullPath ? name
                                     : "data/levels/" + episode + "/" + name + "/" + name + "_background.xml");
  return paths;
}

void PreloadEpisodeScenes(const std::string& episode) {
  for (const std::string& path : EpisodeBackgroundPaths(episode)) PreloadSceneObjects(path);
}

std::string EpisodeLoadDestination(const std::string& target, const std::string& screenPath) {
  if (!target.empty() && !PathsEqual(target, screenPath)) return target;
  engineLog("Episode loading screen without a level to load (\"%s\"): going to the main menu",
            target.c_str());
  return LevelPaths::MainMenu;
}
