// Episode 3's scenes as the game walks between them: the walking hints' routes and the
// scene files the loading screen reads ahead.
#include "game/quest/ep3/Ep3Script.h"
#include "game/shell/names/Ep3Names.h"

namespace Quest::ep3 {

namespace {

HintRoutes Routes() {
  // The column order. Each row below holds seven zone names, one for each entry here, in this
  // order.
  const std::vector<std::string> walkScenes = {"camp",  "steps_to_temple", "fountain",       "before_fontain",
                                               "altar", "altar_doors",     "enter_to_temple"};
  // Each walk scene's row has nullptr in its own column, as camp does in column 0 and altar in
  // column 4. Close-up rows such as before_fontain/increase_dialog fill all seven columns. Rows
  // are keyed by scene path, which may include a sub-path after a slash.
  std::vector<HintRoute> rows = {
      {"camp",
       {nullptr, "to_camp", "to_before_fontain", "to_steps_to_temple", "to_enter_to_temple", "to_altar",
        "to_before_fontain"}},
      {"steps_to_temple",
       {"to_steps_to_temple", nullptr, "to_before_fontain", "to_steps_to_temple", "to_enter_to_temple",
        "to_altar", "to_before_fontain"}},
      {"fountain",
       {"to_steps_to_temple", "to_before_fountain", nullptr, "to_fountain", "to_enter_to_temple", "to_altar",
        "to_before_fontain"}},
      {"before_fontain",
       {"to_steps_to_temple", "to_before_fountain", "to_before_fontain", nullptr, "to_enter_to_temple",
        "to_altar", "to_before_fontain"}},
      {"before_fontain/increase_dialog",
       {"to_steps_to_temple", "to_before_fountain", "to_before_fontain", "to_increase_dialog",
        "to_enter_to_temple", "to_altar", "to_before_fontain"}},
      {"altar",
       {"to_steps_to_temple", "to_before_fountain", "to_before_fontain", "to_enter_to_temple", nullptr,
        "to_altar", "to_altar"}},
      {"altar_doors",
       {"to_steps_to_temple", "to_before_fountain", "to_before_fontain", "to_enter_to_temple",
        "to_altar_doors", nullptr, "to_altar"}},
      {"enter_to_temple/torch_left_increase",
       {"to_steps_to_temple", "to_before_fountain", "to_before_fontain", "to_enter_to_temple",
        "to_enter_to_temple", "to_altar", "to_torch_left_ep3"}},
      {"enter_to_temple/torch_right_increase",
       {"to_steps_to_temple", "to_before_fountain", "to_before_fontain", "to_enter_to_temple",
        "to_enter_to_temple", "to_altar", "to_torch_right_ep3"}},
      {"enter_to_temple",
       {"to_steps_to_temple", "to_before_fountain", "to_before_fontain", "to_enter_to_temple",
        "to_enter_to_temple", "to_altar", nullptr}},
  };
  // The episode number, the seven columns and the ten rows go to RoutesByKey together, and the
  // rows are moved in.
  return RoutesByKey(kEpisode, walkScenes, std::move(rows));
}

std::vector<std::string> Preloads() {
  // These are keys, not paths: PreloadPaths turns each into a scene path for episode 3. camp_hos
  // is a search scene; the other six are walk scenes.
  return PreloadPaths(kEpisode, {"altar", "altar_doors", "before_fontain", "camp", "camp_hos",
                                 "enter_to_temple", "steps_to_temple"});
}

}  // namespace

}  // namespace Quest::ep3

namespace Quest {

// Both lists are built afresh on each call and returned together.
EpisodeScenes Ep3Scenes() { return {ep3::Routes(), ep3::Preloads()}; }

}  // namespace Quest
