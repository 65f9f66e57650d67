// Episode 6 of the generated data set: the burning distillery and the eucalyptus grove, the
// vineyard, the still inside the distillery, the riverside, the waterfall's god and the
// hiding place behind it, their close-ups, hidden-object scenes and cut scenes, under the
// names the story's rows use.
#include "tools/demodata/story/DemoStoryKit.h"

#include "game/shell/names/Ep6Names.h"

namespace tools {

namespace {

using Kind = SceneKind;

// Resolves a key inside episode 6's folder. Search uses it for the level that a hidden-object
// scene leads back to.
std::string Level(const std::string& key) { return StoryLevelFile(key, 6); }

const std::string kDistilleryPuzzle = Ep6::kDistilleryPuzzle;
// Episode 7's first level, written as a literal path. end_cut_scene points here, so finishing this
// episode leads into episode 7.
const std::string kEpisode7First = "data/levels/ep_7/start_cut_scene/start_cut_scene_01.xml";

// A thing given by name alone, with every other StoryThing field left at its default.
StoryThing Still(const char* name) { return {name}; }

// A search that gives the item it holds and leads back.
StoryScene Search(const char* key, const char* stem, std::vector<StoryThing> things, std::vector<StoryZone> zones,
                  const char* back, const char* found) {
  // Fills a hidden-object row with fixed hex values, no item list, and Level(back) as the level
  // string, followed by the found item, 6 and the stem. For the sickle search, back "vineyard"
  // becomes Level("vineyard") and found is sickle_ep6. Its key and stem match the folder and file
  // of the vineyard zone to_vineyard_sickle,
  // data/levels/ep_6/vineyard_hidden/vineyard_hidden_sickle.xml.
  return {key, Kind::HiddenObject, 0x5A6A3A, 0x6A5A3A, std::move(things), std::move(zones), {}, Level(back), found,
          6, stem};
}

// The opening cut scene leads to the distillery and the closing one to episode 7. Of the three cut
// scenes in between, two lead back to the distillery and one to the vineyard.
std::vector<StoryScene> Scenes() {
  // Some zones need several items at once: use_juice_jug_ep6 takes the jug and the refrigerant,
  // and to_use_symbols_ep6 takes six. The paired vineyard_hidden and distillery_hiden searches
  // share keys and differ by stem, matching the paths of the zones that open them. Two distillery
  // zones lead to the same inside level. Hints name these zones, so a rename here needs the
  // matching hints changed.
  std::vector<StoryScene> scenes = {
      {"start_cut_scene", Kind::CutScene, 0x8A5A3A, 0x9A8A5A, {Still("smoke_over_hills")}, {}, {},
       Ep6::kDistillery},
      {"distillery", Kind::Walk, 0xC07040, 0x9A8A5A,
       {Lying("gaff_ep6"), Still("roof_burning"), Still("roof_fire"), Hidden("roof"), Still("barrel"),
        Played("use_gaff"), Hidden("use_sacking_ep6")},
       {{"to_use_gaff_ep6", "", {"gaff_ep6"}},
        {"to_use_sacking_ep6", "", {"sacking_ep6"}, false},
        {"to_use_pack_of_dry_grass_ep6", "", {"pack_of_dry_grass_ep6"}, false},
        {Ep6::kBarrelZone},
        {"to_distillery_inside", Ep6::kDistilleryInside},
        {"to_distillery_inside_barrel", Ep6::kDistilleryInside, {}, false},
        {"to_eucalyptus_grove", Ep6::kGrove},
        {"to_vineyard", Ep6::kVineyard, {}, false},
        Saying({"to_vineyard_dummy"}, 4884),
        {"to_barrel_increase", Ep6::kBarrelCloseUp},
        {"to_baskets_increase", Level("distillery/behind_baskets_increase_dialog"), {}, false}},
       {"gaff_ep6"},
       ""},
      // The barrel's head of an axe fits the lever that lies in it.
      {"distillery/barrel_increase_dialog", Kind::CloseUp, 0x6A4A2A, 0x8A6A4A,
       {Taken("refrigerant_part3_ep6"), Still("axe_lever"), Shown("ax_ep6")},
       {{"use_head_of_axe_ep6", "", {"head_of_axe_ep6"}}},
       {"refrigerant_part3_ep6", "ax_ep6"},
       ""},
      {"distillery/behind_baskets_increase_dialog", Kind::CloseUp, 0x7A6A4A, 0x9A8A5A,
       {Taken("lever_for_press_ep6"), Taken("refrigerant_part2_ep6"), Taken("feather_ep6")},
       {},
       {"lever_for_press_ep6", "refrigerant_part2_ep6", "feather_ep6"},
       ""},
      {"eucalyptus_grove", Kind::Walk, 0xA0B890, 0x6A8A4A,
       {Lying("sacking_ep6"), Still("fire_in_bowls_small"), Still("smoke_roof"), Still("satir_body"),
        Still("satir_shadow"), Still("satir_head_talk"), Still("satir_left_leg"), Still("satir_right_leg"),
        Still("satir_left_hand"), Still("satir_right_hand"), Still("dry_grass"), Hidden("dry_grass_on_ground"),
        Shown("pack_of_dry_grass_ep6"), Played("use_sickle")},
       {{"to_distillery", Ep6::kDistillery},
        Saying({"to_dry_glass_text"}, 4887),
        {"to_use_sickle_ep6", "", {"sickle_ep6"}, false},
        {"to_use_rope_ep6", "", {"rope_ep6"}, false}},
       {"sacking_ep6"},
       ""},
      {"cut_scene_after_extinguish", Kind::CutScene, 0x7A8AA0, 0x9A8A5A, {Still("smoking_roof")}, {}, {},
       Ep6::kDistillery},
      {"vineyard", Kind::Walk, 0x90B8E0, 0x7A9A4A, {Still("secret_road")},
       {{"to_distillery", Ep6::kDistillery},
        {"to_waterfall", Ep6::kWaterfall, {}, false},
        {"to_riverside", Ep6::kRiverside},
        {"to_basket_increase", Level("vineyard/basket_increase_dialog")},
        {"to_vineyard_sickle", "data/levels/ep_6/vineyard_hidden/vineyard_hidden_sickle.xml"},
        {"to_vineyard_candle", "data/levels/ep_6/vineyard_hidden/vineyard_hidden_candle.xml", {}, false}},
       {},
       ""},
      // The grape picker's basket.
      {"vineyard/basket_increase_dialog", Kind::CloseUp, 0x8A7A4A, 0xA09060,
       {Taken("rope_ep6"), Taken("flower_ep6"), Taken("head_of_axe_ep6")},
       {},
       {"rope_ep6", "flower_ep6", "head_of_axe_ep6"},
       ""},
      Search("vineyard_hidden", "vineyard_hidden_sickle",
             {Taken("basket"), Taken("hat"), Taken("pitchfork"), Taken("ladle"), Still("sparrow"),
              Still("grape_left"), Still("grape_right"), Still("paper_part1"), Still("paper_part2"), Hidden("paper"),
              Still("knife"), Still("apple"), Hidden("apple_half"), Hidden("apple_half2")},
             {{"to_use_paper_part_ep6", "", {"paper_part1"}}, {"to_use_knife_on_apple_ep6", "", {"knife"}}},
             "vineyard", "sickle_ep6"),
      Search("vineyard_hidden", "vineyard_hidden_candle",
             {Taken("jar"), Taken("sandal"), Taken("comb"), Taken("lamp"), Still("sparrow"), Still("spoon"),
              Still("mug"), Hidden("mug_completed")},
             {{"to_use_spoon_on_mug_ep6", "", {"spoon"}}}, "vineyard", "candle_ep6"),
      {"distillery_inside", Kind::Walk, 0x5A4A3A, 0x7A5A3A,
       {Lying("wine_jug_ep6"), Lying("bellows_ep6"), Shown("juice_jug_ep6"), Still("smoke_inside"),
        Hidden("stove_light"), Hidden("hearth"), Hidden("press_with_lever"), Hidden("lever_pressing"),
        Hidden("vint_pressing"), Hidden("pipes"), Hidden("vine_drops"), Hidden("use_juice_jug_wine_pouring"),
        Played("vine_juice"), Played("use_bellows"), Played("use_juice_jug_ep6")},
       {{"to_distillery", Ep6::kDistillery},
        {"use_wine_jug_ep6", "", {"wine_jug_ep6"}, false},
        {"use_bellows_ep6", "", {"bellows_ep6"}, false},
        {"use_lever_for_press_ep6", "", {"lever_for_press_ep6"}, false},
        {"use_press_with_lever", "", {}, false},
        {"use_juice_jug_ep6", "", {"juice_jug_ep6", "refrigerant_ep6"}, false},
        {"use_candle_ep6", "", {"candle_ep6"}, false},
        Saying({"distillery_text_ep6"}, 4885),
        Saying({"press_text_ep6"}, 4886),
        {"to_distillery_ho_refrigerant", "data/levels/ep_6/distillery_hiden/distillery_hiden_refrigerant.xml", {},
         false},
        {"to_distillery_ho_fish", "data/levels/ep_6/distillery_hiden/distillery_hiden_fish.xml", {}, false},
        {"to_plan_increase_ep6", Level("distillery_inside/plan_increase_dialog")}},
       {"wine_jug_ep6", "bellows_ep6"},
       ""},
      // How the still is put together.
      {"distillery_inside/plan_increase_dialog", Kind::CloseUp, 0xC8B888, 0xB0A070, {Still("plan")}, {}, {}, ""},
      Search("distillery_hiden", "distillery_hiden_refrigerant",
             {Taken("cork"), Taken("funnel"), Taken("cup"), Taken("key"), Still("bunch1"), Still("bunch2"),
              Still("hammer2"), Still("jug1"), Hidden("jug1_completed")},
             {{"to_use_hammer_on_jug_ep6", "", {"hammer2"}}}, "distillery_inside", "refrigerant_part1_ep6"),
      Search("distillery_hiden", "distillery_hiden_fish",
             {Taken("net"), Taken("rope"), Taken("bucket"), Taken("oil_lamp")}, {}, "distillery_inside", "fish_ep6"),
      {"cut_scene_after_repair_roof", Kind::CutScene, 0x8AA0C0, 0x9A8A5A, {Still("mended_roof")}, {}, {},
       Ep6::kDistillery},
      {"cut_scene_after_distillery", Kind::CutScene, 0x6A5A7A, 0x7A5A3A, {Still("still_dripping")}, {}, {},
       Ep6::kVineyard},
      {"waterfall", Kind::Walk, 0x80B0D8, 0x5A7A6A,
       {Lying("spear_ep6"), Lying("rump_ep6"), Hidden("god"), Still("hiding_place_water"),
        Still("hiding_place_water_1"), Still("frog"), Still("frog_zob"), Still("frog_lips")},
       {{"to_vineyard", Ep6::kVineyard},
        {"to_talk_with_god"},
        {"to_talk_with_god_2", "", {}, false},
        {"to_frog"},
        {"to_hidding_place", Ep6::kHidingPlace, {}, false}},
       {"spear_ep6", "rump_ep6"},
       ""},
      {"riverside", Kind::Walk, 0x90C0E0, 0x6A8A5A,
       {Lying("shell_ep6"), Still("tree"), Hidden("tree_cut"), Played("use_axe"), Played("use_spear")},
       {{"to_vineyard", Ep6::kVineyard},
        {"to_use_ax_ep6", "", {"ax_ep6"}, false},
        {"to_use_spear_ep6", "", {"spear_ep6"}, false},
        Saying({"log_text_ep6"}, 4888)},
       {"shell_ep6"},
       ""},
      {"hidding_place", Kind::Walk, 0x4A4A5A, 0x5A5A6A,
       {Hidden("symbol_flower"), Hidden("symbol_fire"), Hidden("symbol_water"), Hidden("symbol_feather"),
        Hidden("symbol_shell"), Hidden("symbol_fish"), Still("symbol_flower_grey"), Still("symbol_fire_grey"),
        Still("symbol_water_grey"), Still("symbol_feather_grey"), Still("symbol_shell_grey"), Still("symbol_fish_grey"),
        Still("door_left"), Still("door_left_end"), Still("door_right"), Still("door_right_end"),
        Shown("cockleshell_ep6")},
       {{"to_waterfall", Ep6::kWaterfall},
        {"to_vineyard", Ep6::kVineyard},
        {"to_use_symbols_ep6", "",
         {"flower_ep6", "candle_burning_ep6", "rump_ep6", "feather_ep6", "shell_ep6", "fish_ep6"}}},
       {"cockleshell_ep6"},
       ""},
      {"end_cut_scene", Kind::CutScene, 0x2A3A6A, 0x5A5A6A, {Still("cockleshell")}, {}, {}, kEpisode7First},
  };
  // Stamps episode 6 on every row, Search rows included, so no row sets it.
  for (StoryScene& scene : scenes) scene.episode = 6;
  return scenes;
}

// Item names with ids 5601 to 5621, each also the id of the item's name in Story's texts. The
// refrigerant's third field lists its three parts: part1 comes from a search inside the
// distillery, part2 from behind the baskets, and part3 from the barrel close-up. The zone
// use_juice_jug_ep6 asks for the whole refrigerant, not its parts.
std::vector<StoryItem> Items() {
  return {
      {"gaff_ep6", 5601, {}},
      {"sacking_ep6", 5602, {}},
      {"sickle_ep6", 5603, {}},
      {"rope_ep6", 5604, {}},
      {"pack_of_dry_grass_ep6", 5605, {}},
      {"refrigerant_ep6", 5606, {"refrigerant_part1_ep6", "refrigerant_part2_ep6", "refrigerant_part3_ep6"}},
      {"wine_jug_ep6", 5607, {}},
      {"bellows_ep6", 5608, {}},
      {"lever_for_press_ep6", 5609, {}},
      {"juice_jug_ep6", 5610, {}},
      {"head_of_axe_ep6", 5611, {}},
      {"ax_ep6", 5612, {}},
      {"spear_ep6", 5613, {}},
      {"candle_ep6", 5614, {}},
      {"candle_burning_ep6", 5615, {}},
      {"fish_ep6", 5616, {}},
      {"shell_ep6", 5617, {}},
      {"rump_ep6", 5618, {}},
      {"flower_ep6", 5619, {}},
      {"feather_ep6", 5620, {}},
      {"cockleshell_ep6", 5621, {}},
  };
}

// Hints are grouped by task in the order listed. Each one names a scene key and either an item to
// take, a zone to move to, or an item together with the zone it is used on.
std::vector<StoryHint> Hints() {
  // An item found by a search gets a HintMove to the zone that opens the search rather than a
  // HintTake, e.g. take_sickle_ep6 points at to_vineyard_sickle. Items that go into one zone
  // together, such as the six symbol items, each get their own hint on that same zone.
  return {
      // The fire: the roof pulled down and smothered.
      HintTake("take_gaff_ep6", "distillery", "gaff_ep6"),
      HintUse("use_gaff_ep6", "distillery", "gaff_ep6", "to_use_gaff_ep6"),
      HintTake("take_sacking_ep6", "eucalyptus_grove", "sacking_ep6"),
      HintUse("use_sacking_ep6", "distillery", "sacking_ep6", "to_use_sacking_ep6"),
      // Dry grass from the grove mends the roof, from the barrel.
      HintMove("take_sickle_ep6", "vineyard", "to_vineyard_sickle"),
      HintUse("use_sickle_ep6", "eucalyptus_grove", "sickle_ep6", "to_use_sickle_ep6"),
      HintTake("take_rope_ep6", "vineyard/basket_increase_dialog", "rope_ep6"),
      HintTake("take_flower_ep6", "vineyard/basket_increase_dialog", "flower_ep6"),
      HintTake("take_head_of_axe_ep6", "vineyard/basket_increase_dialog", "head_of_axe_ep6"),
      HintUse("use_rope_ep6", "eucalyptus_grove", "rope_ep6", "to_use_rope_ep6"),
      HintTake("take_pack_of_dry_grass_ep6", "eucalyptus_grove", "pack_of_dry_grass_ep6"),
      HintUse(Ep6::kDryGrassHint, "distillery", "pack_of_dry_grass_ep6", "to_use_pack_of_dry_grass_ep6"),
      // The still: its parts from the baskets, the barrel and a search inside.
      HintTake("take_lever_for_press_ep6", "distillery/behind_baskets_increase_dialog", "lever_for_press_ep6"),
      HintTake("take_refrigerant_part2_ep6", "distillery/behind_baskets_increase_dialog", "refrigerant_part2_ep6"),
      HintTake("take_feather_ep6", "distillery/behind_baskets_increase_dialog", "feather_ep6"),
      HintTake("take_refrigerant_part3_ep6", "distillery/barrel_increase_dialog", "refrigerant_part3_ep6"),
      HintUse("use_head_of_axe_ep6", "distillery/barrel_increase_dialog", "head_of_axe_ep6", "use_head_of_axe_ep6"),
      HintTake("take_ax_ep6", "distillery/barrel_increase_dialog", "ax_ep6"),
      HintMove("take_refrigerant_part1_ep6", "distillery_inside", "to_distillery_ho_refrigerant"),
      HintTake("take_wine_jug_ep6", "distillery_inside", "wine_jug_ep6"),
      HintTake("take_bellows_ep6", "distillery_inside", "bellows_ep6"),
      HintUse("use_wine_jug_ep6", "distillery_inside", "wine_jug_ep6", "use_wine_jug_ep6"),
      HintUse("use_lever_for_press_ep6", "distillery_inside", "lever_for_press_ep6", "use_lever_for_press_ep6"),
      HintMove("use_press_with_lever_ep6", "distillery_inside", "use_press_with_lever"),
      HintTake("take_juice_jug_ep6", "distillery_inside", "juice_jug_ep6"),
      HintUse("use_bellows_ep6", "distillery_inside", "bellows_ep6", "use_bellows_ep6"),
      HintUse("use_refrigerant_ep6", "distillery_inside", "refrigerant_ep6", "use_juice_jug_ep6"),
      HintUse("use_juice_jug_ep6", "distillery_inside", "juice_jug_ep6", "use_juice_jug_ep6"),
      // The waterfall's god, the tree across the river, and the way behind the water.
      HintMove("click_on_water_god_ep6", "waterfall", "to_talk_with_god"),
      HintTake("take_spear_ep6", "waterfall", "spear_ep6"),
      HintUse("use_ax_ep6", "riverside", "ax_ep6", "to_use_ax_ep6"),
      HintUse("use_spear_ep6", "riverside", "spear_ep6", "to_use_spear_ep6"),
      HintMove("move_to_water_good_ep6", "vineyard", "to_waterfall"),
      // The six symbols of the hiding place.
      HintMove("take_candle_ep6", "vineyard", "to_vineyard_candle"),
      HintUse("use_candle_ep6", "distillery_inside", "candle_ep6", "use_candle_ep6"),
      HintMove("take_fish_ep6", "distillery_inside", "to_distillery_ho_fish"),
      HintTake("take_rump_ep6", "waterfall", "rump_ep6"),
      HintTake("take_shell_ep6", "riverside", "shell_ep6"),
      HintUse("use_flower_ep6", "hidding_place", "flower_ep6", "to_use_symbols_ep6"),
      HintUse("use_candle_burning_ep6", "hidding_place", "candle_burning_ep6", "to_use_symbols_ep6"),
      HintUse("use_rump_ep6", "hidding_place", "rump_ep6", "to_use_symbols_ep6"),
      HintUse("use_feather_ep6", "hidding_place", "feather_ep6", "to_use_symbols_ep6"),
      HintUse("use_shell_ep6", "hidding_place", "shell_ep6", "to_use_symbols_ep6"),
      HintUse("use_fish_ep6", "hidding_place", "fish_ep6", "to_use_symbols_ep6"),
      HintTake("take_cockleshell_ep6", "hidding_place", "cockleshell_ep6"),
  };
}

// Gathers the episode's parts. Besides what episode 5 sets, it also fills a narrator name and
// plaques.
StoryEpisode Story() {
  StoryEpisode story;
  story.episode = 6;
  story.scenes = Scenes();
  story.items = Items();
  // Cut scene keys mapped to the ids of their lines. The ids 5630 to 5636 each have a text below.
  story.phrases = {{"start_cut_scene", {5630, 5631}},
                   {"cut_scene_after_extinguish", {5632}},
                   {"cut_scene_after_repair_roof", {5633}},
                   {"cut_scene_after_distillery", {5634}},
                   {"end_cut_scene", {5635, 5636}}};
  story.narrator = "kelvora";
  story.animations = {"data/animations/ep_6/distillery/roof_burning_falling.anm",
                      "data/animations/ep_6/distillery/roof_fire_falling.anm",
                      "data/animations/ep_6/riverside/tree_cut.anm",
                      "data/animations/ep_6/waterfall/god_speak.anm",
                      "data/animations/ep_6/waterfall/frog_click.anm",
                      "data/animations/ep_6/waterfall/frog_zob_click.anm",
                      "data/animations/ep_6/waterfall/frog_lips_click.anm",
                      "data/animations/ep_6/hidding_place/door_left.anm",
                      "data/animations/ep_6/hidding_place/door_right.anm"};
  // The burning candle's picture, and the icon of the refrigerant's part that a search gives.
  story.plaques = {{"images/ep_6/distillery_inside/candle_burning_ep6.png", "candle_burning_ep6"},
                   {"images/interface/items_icons/refrigerant_part1_ep6.png", "refrigerant_part1_ep6"}};
  story.hints = Hints();
  // Holds the Saying answers 4884 to 4888, the cut scene lines, the task names keyed by Ep6
  // constants, further lines by id, and each item's name under its item id.
  story.texts = {
      // What the zones say that answer a click with words only.
      {4884, L"The roof is burning: the vineyard must wait."},
      {4885, L"The distillery stands idle."},
      {4886, L"The press stands idle."},
      {4887, L"Dry grass grows here."},
      {4888, L"The river runs fast here."},
      {5630, L"Smoke rises over the hills: a distillery is burning."},
      {5631, L"\"Help! The roof is on fire!\""},
      {5632, L"The fire is out, but the roof is gone."},
      {5633, L"The roof holds again. Now the still can work."},
      {5634, L"The still drips. The god of the waterfall may know where the shell lies."},
      {5635, L"The cockleshell sings of home."},
      {5636, L"Ithaca is near."},
      {Ep6::kTaskPutOutFire, L"Put out the fire"},
      {Ep6::kTaskMendRoof, L"Mend the roof"},
      {Ep6::kTaskStartStill, L"Start the still"},
      {Ep6::kTaskDamRiver, L"Dam the river"},
      {Ep6::kTaskFindCockleshell, L"Find the cockleshell"},
      {Ep6::kTaskSpeakWithGodOfWaterfall, L"Speak with the god of the waterfall"},
      {3854, L"The roof is too high to reach from here."},
      {4104, L"There is nothing to catch the juice."},
      {4105, L"The still has no pipes yet."},
      {4106, L"There is no fire under the still."},
      {4552, L"\"The water has gone. Go in, the shell waits behind it.\""},
      {4553, L"\"A tree across the river would turn the water aside.\""},
      {4554, L"\"Cut it, and let the spear hold it.\""},
      {4606, L"The cockleshell from the hiding place."},
      {5601, L"Gaff"},
      {5602, L"Sacking"},
      {5603, L"Sickle"},
      {5604, L"Rope"},
      {5605, L"Pack of dry grass"},
      {5606, L"Refrigerant"},
      {5607, L"Wine jug"},
      {5608, L"Bellows"},
      {5609, L"Lever for the press"},
      {5610, L"Jug of juice"},
      {5611, L"Head of an axe"},
      {5612, L"Ax"},
      {5613, L"Spear"},
      {5614, L"Candle"},
      {5615, L"Burning candle"},
      {5616, L"Fish"},
      {5617, L"Shell"},
      {5618, L"Wineskin"},
      {5619, L"Flower"},
      {5620, L"Feather"},
      {5621, L"Cockleshell"},
  };
  // Sound entries; the last one takes its path from episode 4's folder.
  story.tones = {
      {"sounds/ep_6/distillery/fire.wav", 140, 2.0f, 0.5f},
      {"sounds/ep_6/distillery/use_pack_of_dry_grass_ep6.wav", 300, 0.6f, 4},
      {"sounds/ep_6/distillery_inside/roof_fire.wav", 160, 2.0f, 0.5f},
      {"sounds/ep_6/distillery_inside/vines_drop.wav", 700, 1.5f, 2},
      {"sounds/ep_6/distillery_inside/use_press_with_lever.wav", 220, 0.8f, 3},
      {"sounds/ep_6/waterfall/frog1.wav", 380, 0.4f, 6},
      {"sounds/ep_4/palace_inside/to_use_jug_wine_ep4.wav", 520, 0.8f, 5},
  };
  return story;
}

}  // namespace

// The only name outside the anonymous namespace. It builds episode 6 from Story through the kit's
// BuildStoryEpisode on each call.
DemoEpisode DemoEpisode6() { return BuildStoryEpisode(Story()); }

}  // namespace tools
