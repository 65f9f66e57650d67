// Episode 4's scenes as the game walks between them: the walking hints' routes and the
// scene files the loading screen reads ahead.
#include "game/quest/ep4/Ep4Script.h"
#include "game/shell/names/Ep4Names.h"

namespace Quest::ep4 {

namespace {

// Each row pairs a scene key with one zone per walk scene, read by position against walkScenes:
// the zone a hint points at from that scene toward that walk scene. A walk scene's own slot is
// nullptr, and close-up rows have no nullptr. From canyon toward coast, slot 0, the hint points at
// kToPalmGroveZone.
HintRoutes Routes() {
  // This order fixes the slots, and every row below lists exactly seven.
  const std::vector<std::string> walkScenes = {"coast",       "palm_glove",    "canyon",   "forest",
                                               "circ_palace", "palace_inside", "circ_wall"};
  std::vector<HintRoute> rows = {
      {"coast",
       {nullptr, "to_coast", kToPalmGroveZone, kToCanyonZone, "to_forest",
        kToCircPalaceZone, "to_palace_inside"}},
      {"coast/increase_dialog",
       {"to_coast_increase_dialog", "to_coast", kToPalmGroveZone, kToCanyonZone, "to_forest",
        kToCircPalaceZone, "to_palace_inside"}},
      {"palm_glove",
       {kToPalmGroveZone, nullptr, kToPalmGroveZone, kToCanyonZone, "to_forest",
        kToCircPalaceZone, "to_palace_inside"}},
      {"canyon",
       {kToPalmGroveZone, kToCanyonZone, nullptr, kToCanyonZone, "to_forest",
        kToCircPalaceZone, "to_palace_inside"}},
      {"forest",
       {kToPalmGroveZone, kToCanyonZone, "to_forest", nullptr, "to_forest",
        kToCircPalaceZone, "to_palace_inside"}},
      {"forest/increase_dialog",
       {kToPalmGroveZone, kToCanyonZone, "to_forest", "to_fountain_increase", "to_forest",
        kToCircPalaceZone, "to_palace_inside"}},
      {"circ_palace",
       {kToPalmGroveZone, kToCanyonZone, "to_forest", kToCircPalaceZone, nullptr,
        kToCircPalaceZone, "to_palace_inside"}},
      {"palace_inside",
       {kToPalmGroveZone, kToCanyonZone, "to_forest", kToCircPalaceZone, "to_palace_inside",
        nullptr, "to_palace_inside"}},
      {"circ_wall",
       {kToPalmGroveZone, kToCanyonZone, "to_forest", kToCircPalaceZone, "to_palace_inside",
        "to_circ_wall", nullptr}},
  };
  return RoutesByKey(kEpisode, walkScenes, std::move(rows));
}

// The keys go to PreloadPaths in alphabetical order. circ_table, a search, is read ahead too,
// while close-ups and minigames are not.
std::vector<std::string> Preloads() {
  return PreloadPaths(kEpisode, {"canyon", "circ_palace", "circ_table", "circ_wall", "coast", "forest",
                                 "palace_inside", "palm_glove"});
}

}  // namespace

}  // namespace Quest::ep4

namespace Quest {

// Builds both parts afresh on every call.
EpisodeScenes Ep4Scenes() { return {ep4::Routes(), ep4::Preloads()}; }

}  // namespace Quest
