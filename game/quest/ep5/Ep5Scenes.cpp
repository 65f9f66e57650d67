// Episode 5's scenes as the game walks between them: the walking hints' routes and the
// scene files the loading screen reads ahead.
#include "game/quest/ep5/Ep5Script.h"
#include "game/shell/names/Ep5Names.h"

namespace Quest::ep5 {

namespace {

HintRoutes Routes() {
  const std::vector<std::string> walkScenes = {"boat", "aids_temple", "aids_temple_doors"};
  std::vector<HintRoute> rows = {
      {"boat", {nullptr, "to_boat", "to_aids_temple"}},
      {"boat/boat_increase_dialog", {"to_boat_increase_dialog", "to_boat", "to_aids_temple"}},
      {"aids_temple", {"to_aids_temple", nullptr, "to_aids_temple"}},
      {"aids_temple/himera_increase_dialog", {"to_aids_temple", "to_himera", "to_aids_temple"}},
      {"aids_temple/fire_bowl_increase_dialog", {"to_aids_temple", "to_fire_bowl", "to_aids_temple"}},
      {"aids_temple/chest_increase_dialog", {"to_aids_temple", "to_chest_ep5", "to_aids_temple"}},
      {"aids_temple_doors", {"to_aids_temple", "to_aids_temple_doors", nullptr}},
  };
  return RoutesByKey(kEpisode, walkScenes, std::move(rows));
}

std::vector<std::string> Preloads() {
  return PreloadPaths(
      kEpisode, {"aids_altar", "aids_temple", "aids_temple_doors", "boat", "path_to_altar", "tiresius_room"});
}

}  // namespace

}  // namespace Quest::ep5

namespace Quest {

EpisodeScenes Ep5Scenes() { return {ep5::Routes(), ep5::Preloads()}; }

}  // namespace Quest
