// Episode 3 of the generated data set: the steps to the temple of Helios, the camp, the
// place before the fountain and the fountain, the temple's entrance with its torches and
// the altar, with their close-ups, hidden-object scenes and cut scenes, under the names the
// story's rows use.
#include "tools/demodata/story/DemoEpisode3.h"

#include "game/shell/names/Ep3Names.h"

namespace tools {

namespace {

using Kind = SceneKind;

// Turns a scene key into its level file path for episode 3 by way of StoryLevelFile. HiddenObjects
// uses it for the scene a search returns to, and the steps, fountain and altar zones use it for
// the searches they open.
std::string Level(const std::string& key) { return StoryLevelFile(key, 3); }

// The camp's two searches share a folder: the axe's is its first level, the shield's its
// second.
const std::string kCampAxSearch = Level("camp_hos");
// Written out as a path in the camp_hos folder, under the file name camp_hos_shield that the
// second camp_hos scene passes as its stem. The camp's to_camp_ho_shield zone leads here, and
// to_camp_ho_ax leads to kCampAxSearch.
const std::string kCampShieldSearch = "data/levels/ep_3/camp_hos/camp_hos_shield.xml";

// Episode 4 begins with its own cut scene.
const char* const kEpisode4First = "start_cut_scene";

// The sack in its four states, from empty to full, under the names of items 4962 to 4965. The
// hints fill it in this order: the empty sack on the first heap, sack_leaves_1_ep3 on the next
// two, sack_leaves_2_ep3 on the two after, and sack_leaves_3_ep3 on the last.
const char* const kSacks[] = {"sack_empty_ep3", "sack_leaves_1_ep3", "sack_leaves_2_ep3", "sack_leaves_3_ep3"};

// Returns a fresh list of the four names for each leaves zone, so every heap accepts the sack in
// whatever state it is in.
std::vector<std::string> Sacks() { return {std::begin(kSacks), std::end(kSacks)}; }

// Builds 14 things: six fixed ones for the stones' places, the steps and the dust, then six heaps
// of leaves, and last the two stones that the scene's pickup list names.
std::vector<StoryThing> StepsThings() {
  std::vector<StoryThing> things{Hidden("stone_1_right"), Hidden("stone_2_right"), {"broken_steps"},
                                 Hidden("repaired_steps"), Played("use_axe"), Hidden("steps_down_dust")};
  // Makes heaps leaves_0 to leaves_5. These are the same six numbers that the zone loop in
  // StepsZones uses, and that the hints reach through to_leaves_0_ep3 to to_leaves_5_ep3.
  for (int heap = 0; heap < 6; ++heap) things.push_back(StoryThing("leaves_" + std::to_string(heap)));
  things.insert(things.end(), {Lying("stone_1"), Lying("stone_2")});
  return things;
}

std::vector<StoryZone> StepsZones() {
  // The first zone takes stone_ep3, the item that Items ties to stone_1 and stone_2. Both tree
  // zones take ax_ep3, but the hints use only to_use_tree. Saying pairs a zone with a text of
  // Texts: 1458 says the steps are broken, and 4874 says that leaves still cover them.
  std::vector<StoryZone> zones{{"to_use_stones_ep3", "", {"stone_ep3"}},
                               {"to_use_tree_no_stones", "", {"ax_ep3"}},
                               {"to_use_tree", "", {"ax_ep3"}, false},
                               Saying({"to_broken_steps"}, 1458),
                               Saying({"to_steps_with_leaves", "", {}, false}, 4874)};
  // Each heap adds two zones: one that takes any sack, and a dummy answered by text 4873. For heap
  // 2 they are to_leaves_2_ep3 and to_leaves_dummy_2_ep3. Five fixed zones, twelve from this loop
  // and two exits make 19 zones.
  for (int heap = 0; heap < 6; ++heap) {
    const std::string n = std::to_string(heap);
    zones.push_back({("to_leaves_" + n + "_ep3").c_str(), "", Sacks(), false});
    zones.push_back(Saying({("to_leaves_dummy_" + n + "_ep3").c_str()}, 4873));
  }
  // Only these two exits name a target scene; every other zone of the steps leaves the target
  // empty.
  zones.push_back({"to_before_fountain", Ep3::kBeforeFountain, {}, false});
  zones.push_back({"to_camp", Ep3::kCamp});
  return zones;
}

// A torch of the temple's entrance, close up: its objects burn once it is oiled and lit.
StoryScene TorchCloseUp(const std::string& side, const char* use, const char* item, const char* prepared,
                        std::vector<std::string> lit) {
  // The prepared torch comes first. For the right side the list is torch_2_oil, the three lit
  // names, cutting_on and enter_to_temple_increase_torch, six things in all.
  std::vector<StoryThing> things{Hidden(prepared)};
  for (const std::string& name : lit) things.push_back(Hidden(name.c_str()));
  things.insert(things.end(), {Hidden("cutting_on"), Hidden("enter_to_temple_increase_torch")});
  // Both the key and the fire zone carry the side. For "right" they are
  // enter_to_temple/torch_right_increase and to_use_fire_branch_right_ep3, the names the hints
  // use. The first zone takes the item that readies the torch, and the second takes the burning
  // branch.
  return {"enter_to_temple/torch_" + side + "_increase", Kind::CloseUp, 0x2A2018, 0x4A3A2A, things,
          {{use, "", {item}},
           {("to_use_fire_branch_" + side + "_ep3").c_str(), "", {"fire_branch_ep3"}, false}},
          {}, "", "", 3};
}

// Gives 24 things: the oblation, five places for the mirrors, five mirrors on the ground, and
// thirteen more for the cut scene, the dirt, the doors and the ax.
std::vector<StoryThing> AltarThings() {
  std::vector<StoryThing> things{Hidden("oblation")};
  // The mirrors' places on the altar and the mirrors lying before it.
  for (int k = 2; k <= 6; ++k) things.push_back(Hidden(("mirror_" + std::to_string(k)).c_str()));
  // The ground mirrors are given two trailing flags, false and true, where their places use
  // Hidden. Each one shares its name with a zone of AltarZones.
  for (int k = 2; k <= 6; ++k) things.push_back({("mirror_" + std::to_string(k) + "_from_ground").c_str(), false, true});
  things.insert(things.end(),
                {Hidden("mirror_7"), Hidden("mirror_7_after_brunch_cut"), Hidden("mirrors_after_brunch_cut"),
                 Hidden("mirrors_after_brunch_cut_f"), {"brunch"}, Hidden("light_after_brunch_cut"),
                 Hidden("altar_after_brunch_cut"), {"dirt_front"}, {"dirt_left"}, {"door_left"}, {"door_right"},
                 Hidden("light_before_brunch_cut"), Played("use_axe")});
  return things;
}

std::vector<StoryZone> AltarZones() {
  std::vector<StoryZone> zones{{"to_use_oblation", "", {"oblation"}},
                               Saying({"to_altar_without_mirrors", "", {}, false}, 4875)};
  // The mirrors are listed in the order 6, 2, 3, 4, 5, the same order the hints click them. Each
  // zone passes its own name again as its last field: the ground mirror it covers.
  for (const char* mirror : {"mirror_6_from_ground", "mirror_2_from_ground", "mirror_3_from_ground",
                             "mirror_4_from_ground", "mirror_5_from_ground"})
    zones.push_back({mirror, "", {}, false, mirror});
  // to_sun_key_ep3 and to_sickle lead to the searches that give sun_key_ep3 and sickle. The sun
  // key is used in before_fontain/increase_dialog, and the sickle back here at to_use_sickle.
  zones.insert(zones.end(), {{"to_use_shield", "", {"shield"}, false},
                             {"to_altar_doors", Ep3::kAltarDoors},
                             {"to_sun_key_ep3", Level("altar_ho_sun_key"), {}, false},
                             {"to_use_sickle", "", {"sickle"}, false},
                             {"to_sickle", Level("altar_ho_sickle"), {}, false},
                             {"to_use_duster_1", "", {"duster"}, false},
                             {"to_use_duster_2", "", {"duster"}, false},
                             {"to_enter_to_temple", Ep3::kTempleEntrance}});
  return zones;
}

// A hidden-object scene: its list, the use zones that complete two of its objects, and
// the item it gives.
StoryScene HiddenObjects(const char* key, std::vector<StoryThing> things, std::vector<StoryZone> zones,
                         const char* back, const char* found, const char* stem = "") {
  // The scene a search returns to passes through Level. For example, HiddenObjects("camp_hos", …,
  // "camp", "ax_ep3") leads back to StoryLevelFile("camp", 3) and hands over ax_ep3. The stem
  // stays empty unless two searches share a key.
  return {key, Kind::HiddenObject, 0x4A3A2A, 0x6A5238, std::move(things), std::move(zones), {}, Level(back), found, 3,
          stem};
}

// Scenes are listed in story order. The opening cut scene leads to Ep3::kSteps. The two camp_hos
// searches share a key and differ only in their lists, their found item and the stem
// camp_hos_shield. The closing cut scene leads to the level of episode 4's start_cut_scene.
std::vector<StoryScene> Scenes() {
  return {
      {"start_cut_scene", Kind::CutScene, 0xE8C070, 0xA89060, {{"helios_island"}}, {}, {}, Ep3::kSteps,
       "", 3},
      {"steps_to_temple", Kind::Walk, 0xC8B070, 0xA89060, StepsThings(), StepsZones(), {"stone_1", "stone_2"}, "",
       "", 3},
      {"camp", Kind::Walk, 0x7AA0C8, 0xB89A6A,
       {Hidden("fire_branch_ep3"), Lying("sack_empty_ep3"), Lying("oblation")},
       {{"to_use_branch_on_fire_ep3", "", {"branch_with_spiderweb_ep3"}},
        {"to_camp_ho_ax", kCampAxSearch},
        {"to_camp_ho_shield", kCampShieldSearch, {}, false},
        {"to_steps_to_temple", Ep3::kSteps}},
       {"sack_empty_ep3", "oblation"},
       "",
       "",
       3},
      HiddenObjects("camp_hos",
                    {{"grindstone"}, {"axe"}, Hidden("axe_completed"), {"scissors"}, {"rope"}, Hidden("rope_completed"),
                     Hidden("piece_of_rope"), Taken("amphora"), Taken("helmet"), Taken("spear")},
                    {{"to_use_grindstone_on_axe_ep3", "", {"grindstone"}}, {"to_use_scissors_on_rope_ep3", "", {"scissors"}}},
                    "camp", "ax_ep3"),
      HiddenObjects("camp_hos",
                    {{"arrows"}, {"quiver"}, Hidden("quiver_completed"), {"wings"}, {"pegasus"},
                     Hidden("pegasus_completed"), Taken("lyre"), Taken("sandal"), Taken("comb")},
                    {{"to_use_arrows_on_quiver_ep3", "", {"arrows"}}, {"to_use_wings_on_pegasus_ep3", "", {"wings"}}},
                    "camp", "shield", "camp_hos_shield"),
      {"before_fontain", Kind::Walk, 0x8AB8E8, 0x7A8A5A,
       {{"web"}, Played("use_branch_ep3"), Shown("branch_with_spiderweb_ep3"), Lying("oiler_ep3"), Lying("torch_ep3"),
        Lying("duster"), Lying("key_ep3"), {"secret_door"}, Lying("branch_ep3")},
       {{"to_use_branch_ep3", "", {"branch_ep3"}},
        {"to_increase_dialog", Ep3::kSunCloseUp, {}, false},
        {"to_fountain", Ep3::kFountain},
        {"to_enter_to_temple", Ep3::kTempleEntrance},
        {"to_steps_to_temple", Ep3::kSteps}},
       {"branch_ep3"},
       "",
       "",
       3},
      {"before_fontain/increase_dialog", Kind::CloseUp, 0x5A5A4A, 0x7A7460, {Hidden("sun")},
       {{"to_use_sun_key_ep3", "", {"sun_key_ep3"}}}, {}, "", "", 3},
      {"fountain", Kind::Walk, 0x9AC0E0, 0x8A9A6A,
       {{"goat"}, Hidden("goat_near"), Hidden("goat_leg"), Hidden("udder_left"), Hidden("udder_right"),
        Hidden("saucer_without_milk"), Shown("saucer_with_milk"), Played("hand_left"), Played("hand_left_finger"),
        Played("hand_right"), Lying("clover")},
       {{"to_use_clover", "", {"clover"}},
        {"to_use_saucer", "", {"saucer"}, false},
        {"to_use_goat_with_saucer", "", {}, false},
        {"to_saucer_ep3", Level("fountain_ho_saucer")},
        {"to_door_puzzle_part", Level("fountain_ho_door_part"), {}, false},
        {"to_before_fontain", Ep3::kBeforeFountain}},
       {"clover"},
       "",
       "",
       3},
      HiddenObjects("fountain_ho_saucer",
                    {{"lid"}, {"saucepan"}, Hidden("saucepan_completed"), {"basket"}, {"persimmon"},
                     Hidden("basket_completed"), Taken("jug"), Taken("bowl"), Taken("wreath")},
                    {{"to_use_lid_on_saucepan_ep3", "", {"lid"}}, {"to_use_persimmon_on_basket_ep3", "", {"persimmon"}}},
                    "fountain", "saucer"),
      HiddenObjects("fountain_ho_door_part",
                    {{"thread"}, {"needle"}, Hidden("needle_completed"), {"cat"}, {"head_of_cat"},
                     Hidden("cat_completed"), Taken("coin"), Taken("shell"), Taken("feather")},
                    {{"to_use_thread_on_needle_ep3", "", {"thread"}}, {"to_use_head_on_cat_ep2", "", {"head_of_cat"}}},
                    "fountain", "part_1_door_puzzle"),
      {"enter_to_temple", Kind::Walk, 0x6A5A7A, 0x5A4A3A,
       {{"temple_dark"}, Hidden("temple_light_right"), Hidden("temple_light_left"),
        Hidden("enter_to_temple_torch_right"), Hidden("enter_to_temple_torch_left"), Hidden("door_puzle_right_1"),
        Hidden("door_puzle_right_2"), {"doors_closed"}, Hidden("doors_opened"), {"snake_lies"}, Hidden("snake_drink"),
        Hidden("snake_attack"), Hidden("saucer"), Lying("part_2_door_puzzle")},
       {{"to_torch_right_ep3", Ep3::kRightTorch},
        {"to_torch_left_ep3", Ep3::kLeftTorch},
        Heard({"to_use_saucer_with_milk", "", {"saucer_with_milk"}}),
        Heard({"to_use_door_puzzle", "", {"part_1_door_puzzle", "part_2_door_puzzle"}, false}),
        Saying({"to_altar_dark_ep3"}, 4876),
        {"to_altar", Ep3::kAltar, {}, false},
        {"to_before_fontain", Ep3::kBeforeFountain}},
       {},
       "",
       "",
       3},
      TorchCloseUp("right", "to_use_oiler_ep3", "oiler_ep3", "torch_2_oil", {"torch_2_back_on", "torch_2_on", "torch_2_on_cutting"}),
      TorchCloseUp("left", "to_use_torch_ep3", "torch_ep3", "torch_left",
                   {"torch_1_back_on", "torch_left_on", "torch_left_on_cutting"}),
      {"altar", Kind::Walk, 0x4A3A5A, 0x6A5A4A, AltarThings(), AltarZones(), {}, "", "", 3},
      {"altar_doors", Kind::Walk, 0x3A2A4A, 0x5A4A3A, {{"helios_doors"}},
       {{"to_use_key_ep3", "", {"key_ep3"}}, {"to_altar", Ep3::kAltar}}, {}, "", "", 3},
      HiddenObjects("altar_ho_sun_key", {Taken("torch"), Taken("vase"), Taken("laurel")}, {}, "altar", "sun_key_ep3"),
      HiddenObjects("altar_ho_sickle", {Taken("scroll"), Taken("lamp"), Taken("goblet")}, {}, "altar", "sickle"),
      {"end_cut_scene", Kind::CutScene, 0x1A2A4A, 0x4A3A2A, {{"helios_light"}}, {}, {},
       StoryLevelFile(kEpisode4First, 4), "", 3},
  };
}

// Gives 22 items, numbered 4960 to 4981, and each number is also the key of that item's name in
// Texts. Only stone_ep3 lists things: the two stones that the steps scene lays out to be taken.
std::vector<StoryItem> Items() {
  return {
      {"stone_ep3", 4960, {"stone_1", "stone_2"}},
      {"ax_ep3", 4961, {}},
      {"sack_empty_ep3", 4962, {}},
      {"sack_leaves_1_ep3", 4963, {}},
      {"sack_leaves_2_ep3", 4964, {}},
      {"sack_leaves_3_ep3", 4965, {}},
      {"branch_ep3", 4966, {}},
      {"branch_with_spiderweb_ep3", 4967, {}},
      {"fire_branch_ep3", 4968, {}},
      {"oiler_ep3", 4969, {}},
      {"torch_ep3", 4970, {}},
      {"duster", 4971, {}},
      {"clover", 4972, {}},
      {"saucer", 4973, {}},
      {"saucer_with_milk", 4974, {}},
      {"part_1_door_puzzle", 4975, {}},
      {"part_2_door_puzzle", 4976, {}},
      {"oblation", 4977, {}},
      {"shield", 4978, {}},
      {"sun_key_ep3", 4979, {}},
      {"key_ep3", 4980, {}},
      {"sickle", 4981, {}},
  };
}

// Holds the zone answers, two phrases for start_cut_scene (3040, 3041), the two default phrases
// (3042, 3043), five task names under the numbers from Ep3Names.h, and the 22 item names.
std::vector<std::pair<int, const wchar_t*>> Texts() {
  return {
      // What the zones say that answer a click with words only.
      {4873, L"A heap of leaves lies on the broken steps."},
      {4874, L"Leaves still cover the steps."},
      {4875, L"The altar waits for its mirrors."},
      {4876, L"It is too dark to go on to the altar."},
      {1458, L"The steps are broken and buried under leaves."},
      {1506, L"Both torches burn. The door of the temple shows its puzzle."},
      {2011, L"Mirrors lie before the altar. Set them in their places."},
      {3040, L"The ship lands on the island of Helios. Steps lead up to his temple."},
      {3041, L"\"Light the temple, and the sun god will show you the way home.\""},
      {3042, L"The mirrors catch the sun, and Helios' light fills the temple."},
      {3043, L"The way home lies open. The ship sails on to the island of Circe."},
      {Ep3::kTaskReachTempleOfHelios, L"Reach the temple of Helios"},
      {Ep3::kTaskClearStepsToTemple, L"Clear the steps to the temple"},
      {Ep3::kTaskOpenDoorOfTemple, L"Open the door of the temple"},
      {Ep3::kTaskFindHeliosLight, L"Find Helios' light"},
      {Ep3::kTaskSetMirrorsOnAltar, L"Set the mirrors on the altar"},
      {4960, L"Stones"},
      {4961, L"Ax"},
      {4962, L"Empty sack"},
      {4963, L"Sack with some leaves"},
      {4964, L"Sack half full of leaves"},
      {4965, L"Sack full of leaves"},
      {4966, L"Branch"},
      {4967, L"Branch with spider web"},
      {4968, L"Burning branch"},
      {4969, L"Oiler"},
      {4970, L"Torch"},
      {4971, L"Duster"},
      {4972, L"Clover"},
      {4973, L"Saucer"},
      {4974, L"Saucer of milk"},
      {4975, L"Door puzzle part"},
      {4976, L"Door puzzle part"},
      {4977, L"Oblation"},
      {4978, L"Shield"},
      {4979, L"Sun key"},
      {4980, L"Key"},
      {4981, L"Sickle"},
  };
}

// Each sound's folder under sounds/ep_3 is named after one of this episode's scene keys, such as
// steps_to_temple or enter_to_temple.
std::vector<DemoTone> Tones() {
  return {
      {"sounds/ep_3/steps_to_temple/falling_steps.wav", 90, 0.8f, 6},
      {"sounds/ep_3/before_fontain/open_hiding_place.wav", 180, 0.6f, 8},
      {"sounds/ep_3/enter_to_temple/snake.wav", 1400, 0.4f, 30},
      {"sounds/ep_3/enter_to_temple/open_door.wav", 140, 0.8f, 5},
      {"sounds/ep_3/fountain/use_goat.wav", 520, 0.4f, 12},
      {"sounds/ep_3/altar/open_doors.wav", 110, 1.0f, 4},
  };
}

}  // namespace

// Fills a StoryEpisode and hands it to BuildStoryEpisode. The hints come from DemoEpisode3Hints in
// its own file.
DemoEpisode DemoEpisode3() {
  StoryEpisode story;
  story.episode = 3;
  story.scenes = Scenes();
  story.items = Items();
  // Only the opening cut scene has its own phrases. The default pair, 3042 and 3043, is the text
  // of the temple being lit and the way home.
  story.phrases["start_cut_scene"] = {3040, 3041};
  story.defaultPhrases = {3042, 3043};
  story.animations = {"data/animations/ep_3/before_fountain/take_web.anm"};
  story.hints = DemoEpisode3Hints();
  story.texts = Texts();
  story.tones = Tones();
  return BuildStoryEpisode(story);
}

}  // namespace tools
