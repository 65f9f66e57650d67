// Episode 2 of the generated data set: the shipwreck, the suspension bridge, the cave's
// entrance, the riverside and the cyclops' cave, with their close-ups, hidden-object scenes
// and cut scenes, under the names the story's rows use.
#include "tools/demodata/story/DemoEpisode2.h"

#include "game/shell/names/Ep2Names.h"

namespace tools {

namespace {

using Kind = SceneKind;

// Episode 3 begins with its own cut scene (DemoEpisode3.cpp).
const char* const kEpisode3First = "start_cut_scene";

// The four spice items that riverside/increase_dialog accepts. Every spice zone there takes this
// whole list, so any spice fits any of the five zones. All four names are also items in Items().
const std::vector<std::string> kSpices{"pepper_ep2", "garlic_ep2", "salt_ep2", "basil_ep2"};

// Passes the scene key and episode number 2 to StoryLevelFile. For example, Level("cyclops_table")
// is the file that the zone to_table_food_stocks opens.
std::string Level(const std::string& key) { return StoryLevelFile(key, 2); }

// Second levels of their folders.
const std::string kShipwreckRumpWine = "data/levels/ep_2/shipwreck_hos/shipwreck_hos_rump_wine.xml";
// The zone to_table_key opens this file directly, and the second cyclops_table scene ends with its
// base name "cyclops_table_key". kShipwreckRumpWine pairs the same way with to_shipwreck_rump_wine
// and "shipwreck_hos_rump_wine". The first scene of each pair is reached through Level() instead.
const std::string kCyclopsTableKey = "data/levels/ep_2/cyclops_table/cyclops_table_key.xml";

// The cyclops, standing, as the cave and the cut scenes draw him.
std::vector<StoryThing> Cyclops(bool hidden) {
  // Builds the same five parts each time, all with the one flag. The cave passes true, so its
  // standing cyclops starts hidden. The three dialog cut scenes pass false.
  std::vector<StoryThing> parts;
  for (const char* part : {"polyphem_head_open_mouth", "polyphem_body_without_hands", "polyphem_hand",
                           "polyphem_legs", "polyphem_left_hand"})
    parts.push_back({part, hidden});
  return parts;
}

// Takes the first list by value, appends the second and returns the copy. Callers get the result
// only by assigning it, as CaveThings does.
template <typename T>
std::vector<T> Plus(std::vector<T> list, const std::vector<T>& more) {
  list.insert(list.end(), more.begin(), more.end());
  return list;
}

// Collects the cave's things in a fixed order: 3 pers, 5 standing cyclops parts and 5 sleeping
// parts, all hidden. Then come 3 hidden result pictures and 5 stones with 5 hidden placed stones,
// 26 in all.
std::vector<StoryThing> CaveThings() {
  std::vector<StoryThing> things{Hidden("pers_1"), Hidden("pers_2"), Hidden("pers_3")};
  // The standing cyclops goes in hidden, through Cyclops(true), after the three pers.
  things = Plus(things, Cyclops(true));
  for (const char* part : {"polyphem_sleeping_body", "polyphem_sleeping_head", "polyphem_sleeping_left_hand",
                           "polyphem_sleeping_legs", "polyphem_sleeping_right_hand"})
    things.push_back(Hidden(part));
  // These three stay hidden until their steps are done. Among them is the burning torch that the
  // riverside's campfire zone later asks for.
  things.insert(things.end(), {Hidden("fish_finished"), Hidden("jeroboam_on_right_place"), Hidden("burning_torch_ep2")});
  // The stones on the floor, each clicked on its picture, and their places on the table.
  for (int k = 1; k <= 5; ++k) things.push_back({("stone_" + std::to_string(k)).c_str(), false, true});
  // For k = 2 this adds the hidden picture "stone_2_on_right_place" next to the visible "stone_2"
  // added above.
  for (int k = 1; k <= 5; ++k) things.push_back({("stone_" + std::to_string(k) + "_on_right_place").c_str(), true});
  return things;
}

// Thirteen fixed zones come first, then one zone per stone. Zones wrapped in Saying carry a text
// id from Texts(), 4868 to 4870 here. Zones with an item list, such as
// to_use_rump_wine_jeroboam_on_cyclop with {"jeroboam", "rump_wine"}, name the items the hints use
// on them.
std::vector<StoryZone> CaveZones() {
  std::vector<StoryZone> zones{
      {"to_increase_dialog", Level("cyclops_cave/increase_dialog")},
      {"open_fire", "", {"torch_ep2"}},
      {"to_use_fish_on_cyclop", "", {"baked_fish_ep2"}, false},
      {"to_use_rump_wine_on_jeroboam", "", {"rump_wine"}, false},
      {"to_use_rump_wine_jeroboam_on_cyclop", "", {"jeroboam", "rump_wine"}, false},
      {"to_use_key", "", {"cyclops_key"}, false},
      Saying({"to_use_key_fake", "", {}, false}, 4868),
      {"to_table_food_stocks", Level("cyclops_table"), {}, false},
      {"to_table_key", kCyclopsTableKey, {}, false},
      {Ep2::kTableZone},
      Saying({"to_inaccessible_table_have_stone", "", {}, false}, 4869),
      Saying({"grid_text"}, 4870),
      {"to_entrance_to_cave", Ep2::kCaveEntrance}};
  // k runs 1 to 5, one zone per stone picture added in CaveThings.
  for (int k = 1; k <= 5; ++k) {
    const std::string n = std::to_string(k);
    // For k = 4 this makes the zone "stone_4_ep2" tied to the thing "stone_4". The hint
    // "click_on_stone_4_ep2" points at that same zone.
    zones.push_back({("stone_" + n + "_ep2").c_str(), "", {}, true, "stone_" + n});
  }
  return zones;
}

// Each scene row gives, in order, the key, the kind and two colours. Then come its things, its
// zones and a list of names. After those come the level it leads to, the item it gives, the
// episode 2, and for some rows a trailing file name. In walk scenes the name list repeats the
// Lying things. In close-ups it repeats the Taken things, for example "wedge" and "knocker_hammer"
// in the bush close-up.
std::vector<StoryScene> Scenes() {
  // shipwreck_hos and cyclops_table each appear twice as hidden-object scenes with different
  // rewards: machete then rump_wine, food_stocks_ep2 then cyclops_key. Both return to their walk
  // scene. The cut scenes chain from the cyclops dialogs to Ep2::kFlute. end_cut_scene leads to
  // episode 3's first level, built with StoryLevelFile and episode 3.
  return {
      // The first four steps lie in view; the rope brings them within reach.
      {"shipwreck", Kind::Walk, 0x7AA0C8, 0xC8B890,
       {{"thicket_1"}, {"thicket_2"}, Played("use_sword"), Lying("oar"), Lying("coil_of_rope"), Lying("jeroboam"),
        Lying("garlic_part1_ep2"), Lying("basil_part1_ep2"), Taken("bridge_step_1"), Taken("bridge_step_2"),
        Taken("bridge_step_3"), Taken("bridge_step_4")},
       {{"to_enable_shipwreck_hos"},
        {"to_shipwreck_hos", Level("shipwreck_hos"), {}, false},
        {"locked_to_suspension_bridge", "", {"machete"}, false},
        {"to_suspension_bridge", Ep2::kBridge, {}, false},
        {"to_increase_dialog", Level("shipwreck/increase_dialog")},
        {"to_shipwreck_rump_wine", kShipwreckRumpWine, {}, false}},
       {"oar", "coil_of_rope", "jeroboam", "garlic_part1_ep2", "basil_part1_ep2"},
       "",
       "",
       2},
      {"shipwreck/increase_dialog", Kind::CloseUp, 0x4A5A6A, 0x6A6A5A,
       {Taken("salt_ep2"), Taken("fishhook_ep2")},
       {},
       {"salt_ep2", "fishhook_ep2"},
       "",
       "",
       2},
      {"shipwreck_hos", Kind::HiddenObject, 0x4A3A2A, 0x6A5238,
       {{"mollet"}, {"coconut"}, Hidden("coconut_completed"), {"thread"}, {"beads"}, Hidden("beads_completed"),
        Taken("anchor"), Taken("compass"), Taken("helm")},
       {{"to_use_mollet_on_coconut_ep2", "", {"mollet"}}, {"to_use_thread_on_beads_ep2", "", {"thread"}}},
       {},
       Ep2::kShipwreck,
       "machete",
       2},
      {"shipwreck_hos", Kind::HiddenObject, 0x4A3A2A, 0x6A5238,
       {{"key"}, {"lock"}, Hidden("lock_completed"), {"cup"}, {"cereals"}, Hidden("cereals_completed"),
        Hidden("cup_completed"), {"mollet"}, {"walnut"}, Hidden("walnut_completed"), {"cloth"}, {"jam"},
        Hidden("jam_completed"), Hidden("cloth_completed"), Taken("oil_lamp"), Taken("rope_coil"), Taken("sandal")},
       {{"to_use_key_on_lock_ep2", "", {"key"}},
        {"to_use_cup_on_cereals_ep2", "", {"cup"}},
        {"to_use_mollet_on_walnut_ep2", "", {"mollet"}},
        {"to_use_cloth_on_jam_ep2", "", {"cloth"}}},
       {},
       Ep2::kShipwreck,
       "rump_wine",
       2,
       "shipwreck_hos_rump_wine"},
      // The last three steps and the ring lie in view; the rope and the water bring them
      // within reach.
      {"suspension_bridge", Kind::Walk, 0x8AB8E8, 0x5A7A4A,
       {{"bridge_1"}, Hidden("bridge_2"), Hidden("bridge_3"), Hidden("oar"), Hidden("opora_right"), Hidden("wedge"),
        Played("pitcher_with_water_use"), {"ring_cutting"}, Hidden("scar"), Hidden("wedge_after_pitcher"),
        Taken("connecting_ring"), Hidden("water_from_bottle"), Taken("bridge_step_5"), Taken("bridge_step_6"),
        Taken("bridge_step_7"), Lying("garlic_part2_ep2"), Lying("basil_part2_ep2")},
       {{"broken_bridge"},
        Heard({"support_place_to_use", "", {"oar"}}),
        {"broken_bridge_with_oar", "", {"coil_of_rope"}, false},
        {"broken_bridge_without_steps", "", {"bridge_steps"}, false},
        {"to_use_wedge", "", {"wedge"}},
        {"to_use_pitcher_with_water", "", {"pitcher_with_water"}, false},
        Saying({"another_side_text"}, 4872),
        {"to_shipwreck", Ep2::kShipwreck},
        {"to_entrance_to_cave", Ep2::kCaveEntrance, {}, false}},
       {"garlic_part2_ep2", "basil_part2_ep2"},
       "",
       "",
       2},
      {"entrance_to_cave", Kind::Walk, 0x6A7A9A, 0x5A5A4A,
       {{"knocker_hammer_on_grass"}, Hidden("connecting_ring"), Hidden("knocker_hammer"), {"stone_close"},
        Hidden("stone_opened"), Hidden("stone_open"), Played("use_lever"), {"crow_stay"}, Hidden("crow_fly"),
        Hidden("crow_come"), Lying("woods_1"), Lying("woods_2"), Lying("woods_3"), Lying("woods_4"), Lying("woods_5"),
        Lying("woods_6")},
       {{"door_stone_help_text"},
        {"to_bush_with_hammer", Level("entrance_to_cave/bush_increase_dialog")},
        {"to_use_connecting_ring", "", {"connecting_ring"}},
        {"to_use_knocker_hammer", "", {"knocker_hammer"}, false},
        {"to_reconstructed_knocker_hammer", "", {}, false},
        {"to_use_lever", "", {"lever"}, false},
        {"to_cyclops_cave", Ep2::kCave, {}, false},
        {"to_riverside", Ep2::kRiverside},
        {"suspension_bridge", Ep2::kBridge},
        {"to_bird"}},
       {"woods_1", "woods_2", "woods_3", "woods_4", "woods_5", "woods_6"},
       "",
       "",
       2},
      {"entrance_to_cave/bush_increase_dialog", Kind::CloseUp, 0x3A5A3A, 0x5A6A4A,
       {Taken("wedge"), Taken("knocker_hammer")},
       {},
       {"wedge", "knocker_hammer"},
       "",
       "",
       2},
      {"riverside", Kind::Walk, 0x7AB0D8, 0x6A8A5A,
       {{"osier"}, Hidden("osier_on_ground"), Shown("fishing_rod_ep2"), Hidden("woods_1_on_right_place"),
        Hidden("woods_2_on_right_place"), Hidden("woods_3_on_right_place"), Hidden("woods_4_on_right_place"),
        Hidden("woods_5_on_right_place"), Hidden("woods_6_on_right_place"), Hidden("fireplace_fire"),
        Played("use_sword"), Played("use_burning_torch"), Hidden("baked_fish_on_fire"),
        Hidden("backed_fish_on_ground"), {"fish_jump_from_water_1"}, {"fish_jump_from_water_2"},
        Shown("raw_fish_1_ep2"), Shown("raw_fish_2_ep2"), Shown("raw_fish_3_ep2"), Lying("pitcher_with_water"),
        Lying("lever")},
       {Saying({"to_river_text"}, 4871),
        {"to_use_machete_on_osier", "", {"machete"}, false},
        {"to_use_fishhook", "", {"fishhook_ep2"}, false},
        Heard({"to_use_fishing_rod", "", {"fishing_rod_ep2"}, false}),
        {"campfire_riverside", "", {"firewood_ep2"}},
        {"campfire_riverside_need_fire", "", {"burning_torch_ep2"}, false},
        {"to_use_raw_fish", "", {"raw_fish_ep2"}, false},
        {"to_fish_on_fire", "", {}, false},
        {"to_fish_increase", Ep2::kSpices, {}, false},
        {"to_entrance_to_cave", Ep2::kCaveEntrance}},
       {"pitcher_with_water", "lever"},
       "",
       "",
       2},
      {"riverside/increase_dialog", Kind::CloseUp, 0x5A4A3A, 0x7A6A50,
       {{"pepper_icon"}, {"garlic_icon"}, {"salt_icon"}, {"basil_icon"}, Hidden("pepper"), Hidden("garlic"),
        Hidden("salt"), Hidden("parsley"), {"baked_fish_no_spice"}, Shown("baked_fish_ep2")},
       // Any spice goes on the fish by any of its zones.
       {{"to_use_flavoring", "", kSpices},
        {"to_use_pepper_ep2", "", kSpices},
        {"to_use_garlic_ep2", "", kSpices},
        {"to_use_salt_ep2", "", kSpices},
        {"to_use_basil_ep2", "", kSpices}},
       {},
       "",
       "",
       2},
      {"cyclops_cave", Kind::Walk, 0x3A3028, 0x5A4A3A, CaveThings(), CaveZones(), {}, "", "", 2},
      {"cyclops_cave/increase_dialog", Kind::CloseUp, 0x4A3A2A, 0x6A5238,
       {Taken("pepper_ep2"), Taken("torch_ep2")},
       {},
       {"pepper_ep2", "torch_ep2"},
       "",
       "",
       2},
      {"cyclops_table", Kind::HiddenObject, 0x4A3A2A, 0x6A5238,
       {Taken("bowl"), Taken("cheese"), Taken("ladle")},
       {},
       {},
       Level("dialog_with_cyclop"),
       "food_stocks_ep2",
       2},
      {"cyclops_table", Kind::HiddenObject, 0x4A3A2A, 0x6A5238,
       {Hidden("pearl"), Taken("bone"), Taken("club"), Taken("goblet")},
       {},
       {},
       Ep2::kCave,
       "cyclops_key",
       2,
       "cyclops_table_key"},
      {"dialog_with_cyclop", Kind::CutScene, 0x2A2018, 0x4A3A2A, Cyclops(false), {}, {}, Ep2::kCave, "", 2},
      {"dialog_with_cyclop_after_fish", Kind::CutScene, 0x2A2018, 0x4A3A2A, Cyclops(false), {}, {},
       Ep2::kCave, "", 2},
      {"dialog_with_drunk_cyclop", Kind::CutScene, 0x2A2018, 0x4A3A2A, Cyclops(false), {}, {},
       Ep2::kFlute, "", 2},
      {"end_cut_scene", Kind::CutScene, 0x1A2A4A, 0x4A3A2A, {{"ship_sails_away"}}, {}, {},
       StoryLevelFile(kEpisode3First, 3), "", 2},
  };
}

// Each item pairs a name with the text id of its label in Texts(), 4920 to 4943. Items with parts
// are assembled from things picked up separately. For example, firewood_ep2 lists woods_1 to
// woods_6, which lie at entrance_to_cave, and the hints take all six before using firewood_ep2.
std::vector<StoryItem> Items() {
  return {
      {"machete", 4920, {}},
      {"oar", 4921, {}},
      {"coil_of_rope", 4922, {}},
      {"bridge_steps", 4923,
       {"bridge_step_1", "bridge_step_2", "bridge_step_3", "bridge_step_4", "bridge_step_5", "bridge_step_6",
        "bridge_step_7"}},
      {"wedge", 4924, {}},
      {"knocker_hammer", 4925, {}},
      {"pitcher_with_water", 4926, {}},
      {"connecting_ring", 4927, {}},
      {"lever", 4928, {}},
      {"food_stocks_ep2", 4929, {}},
      {"salt_ep2", 4930, {}},
      {"fishhook_ep2", 4931, {}},
      {"fishing_rod_ep2", 4932, {}},
      {"firewood_ep2", 4933, {"woods_1", "woods_2", "woods_3", "woods_4", "woods_5", "woods_6"}},
      {"raw_fish_ep2", 4934, {"raw_fish_1_ep2", "raw_fish_2_ep2", "raw_fish_3_ep2"}},
      {"torch_ep2", 4935, {}},
      {"burning_torch_ep2", 4936, {}},
      {"pepper_ep2", 4937, {}},
      {"garlic_ep2", 4938, {"garlic_part1_ep2", "garlic_part2_ep2"}},
      {"basil_ep2", 4939, {"basil_part1_ep2", "basil_part2_ep2"}},
      {"baked_fish_ep2", 4940, {}},
      {"rump_wine", 4941, {}},
      {"jeroboam", 4942, {}},
      {"cyclops_key", 4943, {}},
  };
}

// Five fixed animation paths, then one per standing cyclops part, ten in all.
std::vector<std::string> Animations() {
  std::vector<std::string> animations{"data/animations/ep_2/suspension_bridge/ring_cutting.anm",
                                      "data/animations/ep_2/suspension_bridge/ring_falling.anm",
                                      "data/animations/ep_2/riverside/osier_falling.anm",
                                      "data/animations/ep_2/riverside/use_borning_torch.anm",
                                      "data/animations/ep_2/entrance_to_cave/knocker_hammer.anm"};
  // For "legs" this appends "data/animations/ep_2/cyclops_cave/stay_polyphem_legs.anm".
  for (const char* part : {"legs", "head", "right_hand", "body", "left_hand"})
    animations.push_back(std::string("data/animations/ep_2/cyclops_cave/stay_polyphem_") + part + ".anm");
  return animations;
}

// The pictures the raw fish on the fire changes to.
std::vector<std::pair<std::string, std::string>> FishOnFire() {
  // Each pair is a picture path and the name it goes under. DemoEpisode2 stores the list as the
  // story's plaques.
  return {{"images/levels/ep_2/riverside/raw_fish_on_fire.png", "raw_fish_on_fire"}};
}

// Maps text ids to wide strings. The ids come from the Saying zones, the cut-scene phrases, the
// task names in Ep2 and each item in Items().
std::vector<std::pair<int, const wchar_t*>> Texts() {
  return {
      // What the zones say that answer a click with words only.
      {4868, L"The cyclops is awake and watching the lock."},
      {4869, L"More stones are needed to reach the table."},
      {4870, L"A heavy grid of bars."},
      {4871, L"The river runs fast and deep here."},
      {4872, L"The other side lies beyond the broken bridge."},
      {1057, L"The cyclops will not drink from the skin. Something bigger is needed."},
      {3030, L"\"Who dares to enter my cave? Fill my belly, stranger, and we shall talk.\""},
      {3031, L"\"A fish, and well spiced! Now I thirst.\""},
      {3032, L"\"Good wine... so good... sleep now...\""},
      {3033, L"The key turns, and the way to the sea is free. The ship sails on to the temple of Helios."},
      {Ep2::kTaskFindWayIntoCave, L"Find a way into the cave"},
      {Ep2::kTaskMendSuspensionBridge, L"Mend the suspension bridge"},
      {Ep2::kTaskOpenStoneDoor, L"Open the stone door"},
      {Ep2::kTaskFindLeverForDoor, L"Find a lever for the door"},
      {Ep2::kTaskFeedCyclops, L"Feed the cyclops"},
      {Ep2::kTaskCatchFish, L"Catch a fish"},
      {Ep2::kTaskLightCampfire, L"Light the campfire"},
      {Ep2::kTaskBakeAndSpiceFish, L"Bake and spice the fish"},
      {Ep2::kTaskMakeCyclopsDrunk, L"Make the cyclops drunk"},
      {Ep2::kTaskTakeCyclopsKey, L"Take the cyclops' key"},
      {4920, L"Machete"},
      {4921, L"Oar"},
      {4922, L"Coil of rope"},
      {4923, L"Bridge steps"},
      {4924, L"Wedge"},
      {4925, L"Knocker hammer"},
      {4926, L"Pitcher of water"},
      {4927, L"Connecting ring"},
      {4928, L"Lever"},
      {4929, L"Food stocks"},
      {4930, L"Salt"},
      {4931, L"Fishhook"},
      {4932, L"Fishing rod"},
      {4933, L"Firewood"},
      {4934, L"Raw fish"},
      {4935, L"Torch"},
      {4936, L"Burning torch"},
      {4937, L"Pepper"},
      {4938, L"Garlic"},
      {4939, L"Basil"},
      {4940, L"Baked fish"},
      {4941, L"Skin of wine"},
      {4942, L"Jeroboam"},
      {4943, L"Cyclops' key"},
  };
}

// One row per sound file: the path, then one integer and two more numbers, passed as they stand to
// DemoTone.
std::vector<DemoTone> Tones() {
  return {
      {"sounds/ep_2/riverside/fire_fireplace.wav", 120, 2.0f, 0.5f},
      {"sounds/ep_2/cyclops_cave/snoring.wav", 70, 2.0f, 0.3f},
      {"sounds/ep_2/cyclops_cave/use_rump_wine_on_jeroboam.wav", 330, 0.5f, 8},
      {"sounds/ep_2/entrance_to_cave/crow1.wav", 900, 0.2f, 20},
      {"sounds/ep_2/entrance_to_cave/crow2.wav", 800, 0.2f, 20},
  };
}

}  // namespace

// Fills a StoryEpisode from the tables above and hands it to BuildStoryEpisode, then adds to the
// result.
DemoEpisode DemoEpisode2() {
  StoryEpisode story;
  story.episode = 2;
  story.scenes = Scenes();
  story.items = Items();
  // Each cut scene key gets one phrase id from Texts(): 3030 greets, 3031 follows the fish, 3032
  // follows the wine.
  story.phrases["dialog_with_cyclop"] = {3030};
  story.phrases["dialog_with_cyclop_after_fish"] = {3031};
  story.phrases["dialog_with_drunk_cyclop"] = {3032};
  // 3033 is not tied to any scene key.
  story.defaultPhrases = {3033};
  story.animations = Animations();
  story.plaques = FishOnFire();
  // The hint rows come from DemoEpisode2Hints.cpp, in story order.
  story.hints = DemoEpisode2Hints();
  story.texts = Texts();
  story.tones = Tones();
  // The disabled objects below are appended after the build, so they add to whatever
  // BuildStoryEpisode already wrote into disabledObjects. For log = 3 the loop appends a line with
  // image="woods_3_on_right_place" under the level Ep2::kFishing.
  DemoEpisode episode = BuildStoryEpisode(story);
  // The fishing puzzle's campfire waits for the logs, as the riverside's does.
  for (int log = 1; log <= 6; ++log)
    episode.disabledObjects += "    <object level_xml=\"" + Ep2::kFishing + "\" image=\"woods_" +
                               std::to_string(log) + "_on_right_place\"/>\n";
  // The fire picture is disabled last. This matches the riverside scene, where fireplace_fire and
  // the six placed logs also start hidden.
  episode.disabledObjects += "    <object level_xml=\"" + Ep2::kFishing + "\" image=\"fireplace_fire\"/>\n";
  return episode;
}

}  // namespace tools
