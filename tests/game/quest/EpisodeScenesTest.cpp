// The episodes' scenes as the boards ask the story about them: the walking hints' route
// cells and the scene files the episode loading screen reads ahead.
#include "game/quest/EpisodeScenes.h"

#include "game/quest/Dispatch.h"
#include "game/quest/QuestInstall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks two lookups on the board cases built from Quest::TheStory(). hintRoute takes an episode,
// the level a walking hint names and the scene the player stands in, and returns the zone that
// leads toward that level. scenesToPreload returns an episode's scene files in reading order. Each
// test builds its own cases, so the tests share no state. Any key the tables lack yields an empty
// zone or an empty list.
constexpr const char* kShip = "data/levels/ep_1/ship/ship.xml";
constexpr const char* kShipChest = "data/levels/ep_1/ship/chest_increase_dialog/chest_increase_dialog.xml";

// Rows with an empty zone are misses that hintRoute must answer with an empty string. The ep_4 row
// spells the coast in backslashes and mixed case, and it must still reach its zone.
TEST(EpisodeScenesTest, RouteCellsAreFoundByEpisodeHintLevelAndScene) {
  const BoardStoryCases cases = StoryBoardCases(Quest::TheStory());
  // One expected lookup: the three keys and the zone hintRoute should return for them.
  struct Case {
    const char* episode;
    const char* hintLevel;
    const char* scene;
    // The misses cover: a hint level that is the scene itself, an unknown episode, an empty
    // episode, an unknown hint level, and an unknown scene. The last row asks for the ship rows
    // under ep_2, so the episode is part of the key.
    const char* zone;  // empty: no cell
  } cells[] = {
      {"ep_1", kShipChest, kShip, "to_ship_chest_ep1"},
      {"ep_1", "data/levels/ep_1/ship/amfora_increase_dialog/amfora_increase_dialog.xml", kShip,
       "to_amfoea_with_water_increase"},
      {"ep_1", "data/levels/ep_1/greeks_camp/canopy_increase_dialog/canopy_increase_dialog.xml",
       "data/levels/ep_1/greeks_camp/greeks_camp.xml", "canopy_increase_dialog"},
      {"ep_2", "data/levels/ep_2/shipwreck/shipwreck.xml", "data/levels/ep_2/entrance_to_cave/entrance_to_cave.xml",
       "suspension_bridge"},
      {"ep_3", "data/levels/ep_3/camp/camp.xml", "data/levels/ep_3/fountain/fountain.xml", "to_before_fontain"},
      {"ep_3", "data/levels/ep_3/fountain/fountain.xml", "data/levels/ep_3/steps_to_temple/steps_to_temple.xml",
       "to_before_fountain"},
      {"ep_4", "DATA\\LEVELS\\EP_4\\Coast\\Coast.XML", "data/levels/ep_4/canyon/canyon.xml", "to_palm_glove"},
      {"ep_5", "data/levels/ep_5/aids_temple/chest_increase_dialog/chest_increase_dialog.xml",
       "data/levels/ep_5/aids_temple/aids_temple.xml", "to_chest_ep5"},
      {"ep_6", "data/levels/ep_6/distillery_inside/distillery_inside.xml",
       "data/levels/ep_6/distillery/distillery.xml", "to_distillery_inside"},
      {"ep_7", "data/levels/ep_7/penelopes_room/increase_dialog/increase_dialog.xml",
       "data/levels/ep_7/penelopes_room/penelopes_room.xml", "to_increase_dialog"},
      // A dash, and what the tables do not hold.
      {"ep_2", "data/levels/ep_2/shipwreck/shipwreck.xml", "data/levels/ep_2/shipwreck/shipwreck.xml", ""},
      {"ep_8", kShipChest, kShip, ""},
      {"", kShipChest, kShip, ""},
      {"ep_1", "data/levels/ep_1/hall/hall.xml", kShip, ""},
      {"ep_1", kShipChest, "data/levels/ep_1/hall/hall.xml", ""},
      {"ep_2", kShipChest, kShip, ""},
  };
  // Streaming the three keys names the failing row when a lookup differs.
  for (const Case& c : cells)
    EXPECT_EQ(cases.hintRoute(c.episode, c.hintLevel, c.scene), c.zone)
        << c.episode << " " << c.hintLevel << " " << c.scene;
}

// Checking entries at fixed indices pins the order of the list, not only its contents; for ep_1
// the first four entries are the start cut scene's backgrounds.
TEST(EpisodeScenesTest, EachEpisodeListsTheScenesItReadsAheadInOrder) {
  const BoardStoryCases cases = StoryBoardCases(Quest::TheStory());
  const std::vector<std::string> first = cases.scenesToPreload("ep_1");
  // ASSERT stops the test before the indexed reads below can run past a shorter list.
  ASSERT_EQ(first.size(), 19u);
  EXPECT_EQ(first[0], "data/levels/ep_1/start_cut_scene/start_cut_scene_background.xml");
  EXPECT_EQ(first[3], "data/levels/ep_1/start_cut_scene/start_cut_scene_background_03.xml");
  EXPECT_EQ(first[4], "data/levels/ep_1/troy_day/troy_day_background.xml");
  EXPECT_EQ(first[12], "data/levels/ep_1/agamemnon_ship_inside/agamemnon_ship_inside.xml");
  EXPECT_EQ(first[13], "data/levels/ep_1/build_horse/build_horse.xml");
  EXPECT_EQ(first[14], "data/levels/ep_1/canopy_hidden/canopy_hidden_background.xml");
  EXPECT_EQ(first.back(), "data/levels/ep_1/end_cut_scene/end_cut_scene_03_background.xml");
  const struct {
    const char* episode;
    size_t count;
  } counts[] = {{"ep_2", 14}, {"ep_3", 7}, {"ep_4", 8}, {"ep_5", 6}, {"ep_6", 7}, {"ep_7", 4}, {"ep_8", 0}, {"", 0}};
  for (const auto& c : counts) EXPECT_EQ(cases.scenesToPreload(c.episode).size(), c.count) << c.episode;
  // Index 7 is the last of ep_4's 8 scenes.
  EXPECT_EQ(cases.scenesToPreload("ep_4")[7], "data/levels/ep_4/palm_glove/palm_glove_background.xml");
  EXPECT_EQ(cases.scenesToPreload("ep_7")[0], "data/levels/ep_7/itaka_coast/itaka_coast_background.xml");
}

}  // namespace
