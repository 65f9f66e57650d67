// Episode 7 of the generated data set: Ithaca at last. The kitchen and its locked door,
// Penelope's room with her chest, the coast with its boats, gates and beehive, and Kelvora's
// house with its dog, basket and target; their close-ups and searches, the cut scenes
// around them, under the names the story's rows use.
#include "game/shell/LevelPaths.h"
#include "game/shell/names/Ep7Names.h"
#include "tools/demodata/scenes/DemoCredits.h"
#include "tools/demodata/story/DemoStoryKit.h"

namespace tools {

namespace {

using Kind = SceneKind;

// Builds a level path for episode 7 by handing a scene key such as
// "penelopes_room/increase_dialog" and the number 7 to StoryLevelFile. Only two zones use it: the
// sewing table in Penelope's room and the basket at Kelvora's house. The other close-ups are
// reached through Ep7 names.
std::string Level(const std::string& key) { return StoryLevelFile(key, 7); }

// The searches of one folder: "data/levels/ep_7/<folder>/<folder>_<what>.xml".
std::string Search(const std::string& folder, const std::string& what) {
  // For example, Search("kitchen_hidden", "tray") gives
  // "data/levels/ep_7/kitchen_hidden/kitchen_hidden_tray.xml". The folder appears twice because
  // the file name repeats it as a prefix. SearchScene builds its last field the same way
  // ("kitchen_hidden_tray"), so a zone's search path and the search scene's name agree only while
  // both use the same folder and word.
  return "data/levels/ep_7/" + folder + "/" + folder + "_" + what + ".xml";
}

const std::string kRoomKeys = "data/levels/ep_7/penelopes_room_keys_minigame/keys_minigame.xml";
const std::string kGatesKeys = "data/levels/ep_7/gates_keys_minigame/keys_minigame.xml";
const std::string kBow = Ep7::kBowMinigame;

// A thing given by name alone; every other StoryThing field keeps its default from the brace
// initialisation.
StoryThing Still(const char* name) { return {name}; }

// A search of the kitchen or the coast, which gives its item and leads back.
StoryScene SearchScene(const char* folder, const char* what, std::vector<StoryThing> things,
                       std::vector<StoryZone> zones, const char* found, const std::string& back) {
  // Fills the StoryScene row by position, in the same order as the walk and close-up rows in
  // Scenes(). The search leaves its item-name list empty, goes back to `back` and gives `found`.
  // Two searches of one folder share the same key (both kitchen searches are "kitchen_hidden");
  // only the final folder_what name tells them apart, for example "kitchen_hidden_tray" against
  // "kitchen_hidden_feathers".
  return {folder, Kind::HiddenObject, 0x6A5A48, 0x8A7458, std::move(things), std::move(zones), {}, back, found, 0,
          std::string(folder) + "_" + what};
}

// Each row gives, in order: the scene's key, its kind, two numbers, its things, its zones, a list
// of item names, the level it leads to, the item it gives, a zero and a name. A zone with a target
// moves to that level or search file. A zone with an empty target lists the items it accepts
// instead, and the HintUse rows in Hints() name such a zone together with one of those items.
// Saying(zone, id) joins a zone to a text id from Story(), so 4890 makes the door's dummy zone
// answer "The door is locked."
std::vector<StoryScene> Scenes() {
  std::vector<StoryScene> scenes = {
      {"start_cut_scene", Kind::CutScene, 0x4A6A9A, 0xB8A880, {Still("ithaca_shore")}, {}, {}, Ep7::kKitchen, "", 0,
       "start_cut_scene_01"},
      {"kitchen", Kind::Walk, 0x8A6A4A, 0x6A5038,
       {Lying("poker_ep7"), Hidden("tray_on_ground"), Still("door"), Hidden("board_lock"),
        Still("ambry_door_no_handle"), Hidden("ambry_door"), Hidden("ambry_door_open"), Taken("vinegar_ep7"),
        Shown("rope_for_arrows_ep7")},
       {{"to_door_increase", Ep7::kKitchenDoor},
        {"to_hidden_tray", Search("kitchen_hidden", "tray"), {}, false},
        {"to_hidden_feathers", Search("kitchen_hidden", "feathers"), {}, false},
        {"to_closed_ambry_ep7", "", {"cupboard_handle_ep7"}},
        {"to_ambry_ep7", "", {}, false},
        {"to_use_board_lock_ep7", "", {"board_lock_ep7"}},
        {"to_penelopes_room", Ep7::kPenelopesRoom, {}, false},
        {"to_kelvoras_house", Ep7::kHouse}},
       {"poker_ep7"},
       ""},
      // The kitchen door from close by: the key in its lock on the far side, a gap below.
      {"kitchen/door_increase_dialog", Kind::CloseUp, 0x7A5A3A, 0x5A4028,
       {Hidden("tray_on_ground"), Still("key"), Shown("kitchen_key_ep7"), Hidden("key2"), Hidden("key2_open"),
        Played("use_awl_ep7")},
       {{"to_use_tray_ep7", "", {"tray_ep7"}},
        Saying({"to_use_awl_dummy_ep7"}, 4890),
        {"to_use_awl_ep7", "", {"awl_ep7"}, false},
        {"to_move_tray_ep7", "", {}, false},
        {"to_use_kitchen_key_ep7", "", {"kitchen_key_ep7"}, false},
        {"to_click_on_kitchen_key_ep7", "", {}, false}},
       {},
       ""},
      SearchScene("kitchen_hidden", "tray",
                  {Taken("ladle"), Taken("onion"), Taken("spindle"), Taken("jar"), Still("lid"), Still("teapot"),
                   Hidden("teapot_completed"), Still("pestle"), Still("mortar"), Hidden("mortar_completed")},
                  {{"to_use_lid_on_teapot_ep7", "", {"lid"}}, {"to_use_pestle_on_mortar_ep7", "", {"pestle"}}},
                  "tray_ep7", Ep7::kKitchen),
      SearchScene("kitchen_hidden", "feathers",
                  {Taken("goblet"), Hidden("ear_ring"), Taken("broom"), Taken("candle"), Taken("comb"), Still("salt"),
                   Still("dough"), Hidden("dough_completed")},
                  {{"to_use_salt_on_dough_ep7", "", {"salt"}}}, "feathers_ep7", Ep7::kKitchen),
      {"itaka_coast", Kind::Walk, 0x7AA8D8, 0xC8B488,
       {Lying("medalion_ep7"), Still("boat_lock"), Still("boat_right"), Hidden("boat_right_open"), Hidden("store_open"),
        Hidden("bag_for_hive"), Still("bees"), Still("beehive"), Shown("bag_with_hive_ep7")},
       {{"to_boats_increase", Ep7::kBoats},
        {"to_gates_increase", Ep7::kGates},
        Heard({"to_use_sack_ep7", "", {"sack_ep7"}}),
        {"to_use_bow_with_arrows_ep7", "", {Ep7::kBowWithArrows}, false},
        {"to_sack_ho", Search("itaka_coast_hidden", "sack"), {}, false},
        {"to_pliers_ho", Search("itaka_coast_hidden", "pliers"), {}, false},
        {"to_kelvoras_house", Ep7::kHouse}},
       {"medalion_ep7"},
       ""},
      // The boats drawn up on the sand; one has a locked box.
      {"itaka_coast/boats_increase_dialog", Kind::CloseUp, 0x6A98C8, 0xB8A478,
       {Still("boats_lock"), Still("box_lid"), Taken("awl_ep7"), Played("use_poker")},
       {{"to_use_poker_ep7", "", {"poker_ep7"}}, {"to_use_boat_lid_ep7", "", {}, false}},
       {},
       ""},
      {"itaka_coast/gates_increase_dialog", Kind::CloseUp, 0x8A8070, 0x6A6050,
       {Still("house_lock"), Hidden("house_lock_key"), Hidden("house_lock_open")},
       {{"to_gates_lock_ep7", "", {"bunch_of_keys_ep7"}}, {"to_click_on_gates_key_ep7", "", {}, false}},
       {},
       ""},
      SearchScene("itaka_coast_hidden", "sack",
                  {Taken("net"), Taken("anchor"), Taken("shell"), Taken("rope"), Still("parrot"), Still("cage"),
                   Hidden("parrot_completed")},
                  {{"to_use_parrot_on_cage_ep7", "", {"parrot"}}}, "sack_ep7", Ep7::kItakaCoast),
      SearchScene("itaka_coast_hidden", "pliers",
                  {Taken("hammer"), Taken("nails"), Taken("bucket"), Taken("oar"), Still("collar"), Still("dog"),
                   Hidden("dog_completed")},
                  {{"to_use_collar_on_dog_ep7", "", {"collar"}}}, "pliers_ep7", Ep7::kItakaCoast),
      {"penelopes_room", Kind::Walk, 0x9A7A8A, 0x7A5A5A,
       {Still("penelope_profile"), Still("penelopes_left_hand_profile"), Hidden("penelope"),
        Hidden("penelopes_left_hand"), Hidden("penelopes_mouth"), Hidden("penelope_crying"), Hidden("medalion"),
        Taken("bunch_of_keys_ep7"), Still("cover_on"), Hidden("cover_off"), Still("key_hole_closed_rusted"),
        Hidden("key_hole_opened"), Hidden("key"), Hidden("key_broken"), Still("armour_chest_lid_locked"),
        Hidden("armour_chest_lid"), Taken("armour_ep7"), Still("bow_ep7_no_string"), Shown("bow_ep7"),
        Played("use_vinegar_ep7"), Hidden("use_vinegar_ep7_pouring"), Played("use_nippers")},
       {Heard({"to_penelope_ep7", "", {"medalion_ep7"}}),
        {"to_increase_dialog", Level("penelopes_room/increase_dialog"), {}, false},
        {"to_chest_cover_ep7", "", {}, false},
        {"to_rusty_lock_ep7", "", {"vinegar_ep7"}, false},
        Saying({"chest_lid_text_ep7", "", {}, false}, 4891),
        {"to_chest_lock_ep7", "", {"bunch_of_keys_ep7"}, false},
        {"to_click_on_key_ep7", "", {}, false},
        {"to_use_pliers_ep7", "", {"pliers_ep7"}, false},
        {"to_use_bowstring_ep7", "", {"bowstring_ep7"}},
        {"to_kitchen", Ep7::kKitchen}},
       {},
       ""},
      // Penelope's sewing table.
      {"penelopes_room/increase_dialog", Kind::CloseUp, 0x8A6A7A, 0x6A4A5A,
       {Taken("bowstring_ep7"), Taken("cupboard_handle_ep7")},
       {},
       {"bowstring_ep7", "cupboard_handle_ep7"},
       ""},
      {"kelvoras_house", Kind::Walk, 0x88A8C8, 0x8A7A5A,
       {Still("dog_01"), Hidden("dog_head"), Hidden("dog_hed_with_bone"), Hidden("door_opened")},
       {Heard({"to_use_bone_ep7", "", {"bone_ep7"}}),
        {"to_house_doors_fake_ep7"},
        {"to_house_doors_ep7", "", {}, false},
        {"to_use_bag_with_hive_ep7", "", {"bag_with_hive_ep7"}, false},
        {"to_basket_increase", Level("kelvoras_house/basket_increase_dialog")},
        Saying({"trash_text_ep7", "", {}, false}, 4889),
        {"to_target_increase", Ep7::kTarget},
        {"to_itaka_coast", Ep7::kItakaCoast},
        {"to_kitchen", Ep7::kKitchen}},
       {},
       ""},
      // A basket of scraps by the door.
      {"kelvoras_house/basket_increase_dialog", Kind::CloseUp, 0x8A7A5A, 0x6A5A3A,
       {Taken("bone_ep7"), Taken("board_lock_ep7")},
       {},
       {"bone_ep7", "board_lock_ep7"},
       ""},
      // The old target, with worn arrows in it.
      {"kelvoras_house/target_increase_dialog", Kind::CloseUp, 0x9A8A6A, 0x7A6A4A,
       {Still("old_arrows"), Hidden("new_arrows"), Shown("arrows_ep7")},
       {{"to_use_feathers_ep7", "", {"feathers_ep7"}}, {"to_use_rope_for_arrows_ep7", "", {"rope_for_arrows_ep7"}, false}},
       {},
       ""},
      // The game's ending; its credits come with the game's close.
      {"end_cut_scene", Kind::CutScene, 0x2A3A6A, 0xB8A880, {Still("ithaca_at_peace")}, {}, {}, LevelPaths::MainMenu,
       "", 0, "end_cut_scene_01", kDemoCredits},
  };
  // None of the braced rows above gives an episode, so each scene is stamped with 7 only after the
  // whole list exists; a row added to the list is covered without further change.
  for (StoryScene& scene : scenes) scene.episode = 7;
  return scenes;
}

// Item ids run from 5701 to 5720 without gaps, and each id also keys the item's display name in
// story.texts (5701 is "Poker", 5720 "Bow and arrows"). A new item needs both a row here and a
// text entry. The bow with arrows is keyed by the constant Ep7::kBowWithArrows, which zones and
// hints on the coast also use.
std::vector<StoryItem> Items() {
  return {
      {"poker_ep7", 5701, {}},          {"awl_ep7", 5702, {}},
      {"tray_ep7", 5703, {}},           {"kitchen_key_ep7", 5704, {}},
      {"medalion_ep7", 5705, {}},       {"bowstring_ep7", 5706, {}},
      {"cupboard_handle_ep7", 5707, {}}, {"bow_ep7", 5708, {}},
      {"bunch_of_keys_ep7", 5709, {}},  {"rope_for_arrows_ep7", 5710, {}},
      {"vinegar_ep7", 5711, {}},        {"pliers_ep7", 5712, {}},
      {"armour_ep7", 5713, {}},         {"feathers_ep7", 5714, {}},
      {"arrows_ep7", 5715, {}},         {"bone_ep7", 5716, {}},
      {"board_lock_ep7", 5717, {}},     {"sack_ep7", 5718, {}},
      {"bag_with_hive_ep7", 5719, {}},  {Ep7::kBowWithArrows, 5720, {}},
  };
}

// Hints come in three forms: HintTake(id, scene, item), HintMove(id, scene, zone) and HintUse(id,
// scene, item, zone). Every scene and zone name must match one written in Scenes(). For example,
// "use_tray_ep7" points at zone "to_use_tray_ep7" in "kitchen/door_increase_dialog", whose item
// list is {"tray_ep7"}. The four items that come out of searches (tray, feathers, sack and pliers)
// are hinted with HintMove toward the search zone, even when the hint id says "take", because the
// search scene itself hands the item over.
std::vector<StoryHint> Hints() {
  return {
      // The kitchen door is locked from the far side: the key is pushed out onto a tray.
      HintTake("take_poker_ep7", "kitchen", "poker_ep7"),
      HintMove("look_on_kitchen_door_ep7", "kitchen", "to_door_increase"),
      HintMove("take_tray_ep7", "kitchen", "to_hidden_tray"),
      HintUse("use_tray_ep7", "kitchen/door_increase_dialog", "tray_ep7", "to_use_tray_ep7"),
      HintUse("use_poker_ep7", "itaka_coast/boats_increase_dialog", "poker_ep7", "to_use_poker_ep7"),
      HintMove("open_boat_lid_ep7", "itaka_coast/boats_increase_dialog", "to_use_boat_lid_ep7"),
      HintTake("take_awl_ep7", "itaka_coast/boats_increase_dialog", "awl_ep7"),
      HintTake("take_medalion_ep7", "itaka_coast", "medalion_ep7"),
      HintUse("use_awl_ep7", "kitchen/door_increase_dialog", "awl_ep7", "to_use_awl_ep7"),
      HintMove("move_tray_ep7", "kitchen/door_increase_dialog", "to_move_tray_ep7"),
      HintTake("take_kitchen_key_ep7", "kitchen/door_increase_dialog", "kitchen_key_ep7"),
      HintUse("use_kitchen_key_ep7", "kitchen/door_increase_dialog", "kitchen_key_ep7", "to_use_kitchen_key_ep7"),
      HintMove("open_kitchen_door_ep7", "kitchen/door_increase_dialog", "to_click_on_kitchen_key_ep7"),
      // Penelope knows the medallion; her keys open her chest and the gates.
      HintUse("use_medalion_ep7", "penelopes_room", "medalion_ep7", "to_penelope_ep7"),
      HintTake("take_bunch_of_keys_ep7", "penelopes_room", "bunch_of_keys_ep7"),
      HintTake("take_bowstring_ep7", "penelopes_room/increase_dialog", "bowstring_ep7"),
      HintTake("take_cupboard_handle_ep7", "penelopes_room/increase_dialog", "cupboard_handle_ep7"),
      HintMove("drop_cover_ep7", "penelopes_room", "to_chest_cover_ep7"),
      HintUse("use_cupboard_handle_ep7", "kitchen", "cupboard_handle_ep7", "to_closed_ambry_ep7"),
      HintMove("open_ambry_ep7", "kitchen", "to_ambry_ep7"),
      HintTake("take_vinegar_ep7", "kitchen", "vinegar_ep7"),
      HintTake("take_rope_for_arrows_ep7", "kitchen", "rope_for_arrows_ep7"),
      HintUse("use_vinegar_ep7", "penelopes_room", "vinegar_ep7", "to_rusty_lock_ep7"),
      HintUse("use_bunch_of_keys_in_room_ep7", "penelopes_room", "bunch_of_keys_ep7", "to_chest_lock_ep7"),
      HintMove("click_in_room_on_key_ep7", "penelopes_room", "to_click_on_key_ep7"),
      HintUse("use_bunch_of_keys_on_gates_ep7", "itaka_coast/gates_increase_dialog", "bunch_of_keys_ep7",
              "to_gates_lock_ep7"),
      HintMove("click_in_gates_on_key_ep7", "itaka_coast/gates_increase_dialog", "to_click_on_gates_key_ep7"),
      HintMove("take_pliers_ep7", "itaka_coast", "to_pliers_ho"),
      HintUse("use_pliers_ep7", "penelopes_room", "pliers_ep7", "to_use_pliers_ep7"),
      HintTake("take_armour_ep7", "penelopes_room", "armour_ep7"),
      // The bow strung, arrows fletched.
      HintMove("take_feathers_ep7", "kitchen", "to_hidden_feathers"),
      HintUse("use_bowstring_ep7", "penelopes_room", "bowstring_ep7", "to_use_bowstring_ep7"),
      HintTake("take_bow_ep7", "penelopes_room", "bow_ep7"),
      HintUse("use_feathers_ep7", "kelvoras_house/target_increase_dialog", "feathers_ep7", "to_use_feathers_ep7"),
      HintUse("use_rope_for_arrows_ep7", "kelvoras_house/target_increase_dialog", "rope_for_arrows_ep7",
              "to_use_rope_for_arrows_ep7"),
      HintTake("take_arrows_ep7", "kelvoras_house/target_increase_dialog", "arrows_ep7"),
      // The dog, the house doors, the kitchen doors locked behind the suitors.
      HintTake("take_bone_ep7", "kelvoras_house/basket_increase_dialog", "bone_ep7"),
      HintTake("take_board_lock_ep7", "kelvoras_house/basket_increase_dialog", "board_lock_ep7"),
      HintUse("use_bone_ep7", "kelvoras_house", "bone_ep7", "to_use_bone_ep7"),
      HintMove("open_house_doors_ep7", "kelvoras_house", "to_house_doors_ep7"),
      HintUse("use_board_lock_ep7", "kitchen", "board_lock_ep7", "to_use_board_lock_ep7"),
      // The hive shot down into a sack, and carried into the house.
      HintUse("use_bow_with_arrows_without_sack_ep7", "itaka_coast", Ep7::kBowWithArrows, "to_use_sack_ep7"),
      HintMove("take_sack_ep7", "itaka_coast", "to_sack_ho"),
      HintUse("use_sack_ep7", "itaka_coast", "sack_ep7", "to_use_sack_ep7"),
      HintUse("use_bow_with_arrows_ep7", "itaka_coast", Ep7::kBowWithArrows, "to_use_bow_with_arrows_ep7"),
      HintTake("take_bag_with_hive_ep7", "itaka_coast", "bag_with_hive_ep7"),
      HintUse("use_bag_with_hive_ep7", "kelvoras_house", "bag_with_hive_ep7", "to_use_bag_with_hive_ep7"),
  };
}

// Gathers every part of the episode into one StoryEpisode. The ids used across its fields must
// line up: scene keys here match the hints and phrases, item ids match texts, and Saying ids match
// texts.
StoryEpisode Story() {
  StoryEpisode story;
  // The episode number is set on the story as a whole, just as Scenes() sets it on each scene.
  story.episode = 7;
  story.scenes = Scenes();
  story.items = Items();
  // Each cut scene key maps to two text ids, defined in story.texts below: 5721 and 5722 open the
  // episode, 5723 and 5724 close it. Renaming "start_cut_scene" or "end_cut_scene" in Scenes()
  // means renaming the key here too.
  story.phrases = {{"start_cut_scene", {5721, 5722}}, {"end_cut_scene", {5723, 5724}}};
  // Animation files are listed by full path, under folders named after the scene keys: the boat
  // lock and kitchen key close-ups, the key and Penelope's talking mouth in her room, and the
  // beehive on the coast.
  story.animations = {"data/animations/ep_7/itaka_coast/boats_increase_dialog/boats_lock.anm",
                      "data/animations/ep_7/kitchen/door_increase_dialog/key.anm",
                      "data/animations/ep_7/penelopes_room/key_broken.anm",
                      "data/animations/ep_7/penelopes_room/penelope_mouth_talk.anm",
                      "data/animations/ep_7/itaka_coast/beehive_falling.anm"};
  story.hints = Hints();
  // Text ids fall into several groups: the answers of Saying zones (4889 to 4891), cut scene
  // phrases (5721 to 5724), other lines of the story, task titles keyed by Ep7 constants, and item
  // names keyed by the ids in Items(). Each text is a wide string.
  story.texts = {
      // What the zones say that answer a click with words only.
      {4889, L"Only trash is left in the basket."},
      {4890, L"The door is locked."},
      {4891, L"A rusty lock keeps the chest's lid shut."},
      {5721, L"Ithaca at last. The palace is full of suitors, and Odysseus comes as a beggar."},
      {5722, L"\"Find Penelope, and a way to rid the house of its guests.\""},
      {5723, L"The bees drive the suitors from the house. Odysseus is home."},
      {5724, L"Penelope knows him at last. The long journey is over."},
      {5004, L"Penelope's medallion! She will know it."},
      {5050, L"\"Who are you, stranger? Leave me to my grief.\""},
      {5055, L"\"This medallion... I gave it to my husband the day he sailed.\""},
      {5056, L"\"If he lives, bring him home. Take my keys.\""},
      {5057, L"\"The old armour is in my chest. Its lock has long rusted.\""},
      {5204, L"The house doors stand open. The suitors feast inside."},
      {5208, L"First the kitchen doors must be locked, or the suitors will get away."},
      {Ep7::kTaskDriveSuitorsOut, L"Drive the suitors out"},
      {Ep7::kTaskMakeBowAndArrows, L"Make a bow and arrows"},
      {Ep7::kTaskFindArmour, L"Find the armour"},
      {Ep7::kTaskBringBeesIntoHouse, L"Bring the bees into the house"},
      {Ep7::kTaskSpeakToPenelope, L"Speak to Penelope"},
      {5701, L"Poker"},
      {5702, L"Awl"},
      {5703, L"Tray"},
      {5704, L"Kitchen key"},
      {5705, L"Medallion"},
      {5706, L"Bowstring"},
      {5707, L"Cupboard handle"},
      {5708, L"Bow"},
      {5709, L"Bunch of keys"},
      {5710, L"Rope"},
      {5711, L"Vinegar"},
      {5712, L"Pliers"},
      {5713, L"Armour"},
      {5714, L"Feathers"},
      {5715, L"Arrows"},
      {5716, L"Bone"},
      {5717, L"Board"},
      {5718, L"Sack"},
      {5719, L"Bag with a beehive"},
      {5720, L"Bow and arrows"},
  };
  // One tone for the episode: the dog's growl, stored under kelvoras_house, the scene where the
  // dog and the bone appear. The three numbers are passed through as given.
  story.tones = {{"sounds/ep_7/kelvoras_house/dog_growl.wav", 95, 0.8f, 4}};
  return story;
}

}  // namespace

// The only function this file exports. It builds the story and turns it through BuildStoryEpisode
// into the DemoEpisode that DemoEpisodes() lists seventh.
DemoEpisode DemoEpisode7() { return BuildStoryEpisode(Story()); }

}  // namespace tools
