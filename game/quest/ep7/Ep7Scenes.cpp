// Episode 7's scenes as the game walks between them: the walking hints' routes and the
// scene files the loading screen reads ahead.
#include "game/quest/ep7/Ep7Script.h"
#include "game/shell/names/Ep7Names.h"

namespace Quest::ep7 {

namespace {

// Each row is keyed by a scene path and holds one zone name per entry of walkScenes, matched by
// position. A walk scene's row has null at its own place: the kitchen row's third entry is null
// because kitchen is third. Close-up rows have no null.
HintRoutes Routes() {
  const std::vector<std::string> walkScenes = {"itaka_coast", "kelvoras_house", "kitchen", "penelopes_room"};
  std::vector<HintRoute> rows = {
      {"itaka_coast", {nullptr, "to_itaka_coast", "to_kelvoras_house", "to_kitchen"}},
      {"itaka_coast/boats_increase_dialog",
       {"to_boats_increase", "to_itaka_coast", "to_kelvoras_house", "to_kitchen"}},
      {"itaka_coast/gates_increase_dialog",
       {"to_gates_increase", "to_itaka_coast", "to_kelvoras_house", "to_kitchen"}},
      {"kelvoras_house", {"to_kelvoras_house", nullptr, "to_kelvoras_house", "to_kitchen"}},
      {"kelvoras_house/basket_increase_dialog",
       {"to_kelvoras_house", "to_basket_increase", "to_kelvoras_house", "to_kitchen"}},
      {"kelvoras_house/target_increase_dialog",
       {"to_kelvoras_house", "to_target_increase", "to_kelvoras_house", "to_kitchen"}},
      {"kitchen", {"to_kelvoras_house", "to_kitchen", nullptr, "to_kitchen"}},
      {"kitchen/door_increase_dialog", {"to_kelvoras_house", "to_kitchen", "to_door_increase", "to_kitchen"}},
      {"penelopes_room", {"to_kelvoras_house", "to_kitchen", "to_penelopes_room", nullptr}},
      {"penelopes_room/increase_dialog",
       {"to_kelvoras_house", "to_kitchen", "to_penelopes_room", "to_increase_dialog"}},
  };
  // RoutesByKey receives the episode key, the four walk scenes and the rows, which are moved in
  // rather than copied here.
  return RoutesByKey(kEpisode, walkScenes, std::move(rows));
}

std::vector<std::string> Preloads() {
  // The same four walk scenes are read ahead, but in an order of their own that need not match
  // walkScenes.
  return PreloadPaths(kEpisode, {"itaka_coast", "kitchen", "kelvoras_house", "penelopes_room"});
}

}  // namespace

}  // namespace Quest::ep7

namespace Quest {

// Each call builds both routes and preloads again from scratch.
EpisodeScenes Ep7Scenes() { return {ep7::Routes(), ep7::Preloads()}; }

}  // namespace Quest
