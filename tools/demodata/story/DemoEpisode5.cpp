// Episode 5 of the generated data set: the boat on the river of the dead, Hades' temple with
// the chimera, the fire bowl and Cerberus, the temple doors, the path to the altar, the
// altar's letters and its sacrifice, and Tiresias' room, under the names the story's rows use.
#include "tools/demodata/story/DemoStoryKit.h"

#include "game/shell/names/Ep5Names.h"

namespace tools {

namespace {

using Kind = SceneKind;

// Resolves a level key inside episode 5's folder through the kit's StoryLevelFile. Rows that point
// into another episode call StoryLevelFile with that episode's number instead, as the Tiresias
// puzzle and episode 6's opening level do below.
std::string Level(const std::string& key) { return StoryLevelFile(key, 5); }

// Copies of the shared Ep5 names, so the scene rows and zone targets here use the same level
// strings as the Ep5 header.
const std::string kTemple = Ep5::kTemple;
const std::string kBoat = Ep5::kBoat;
const std::string kPathToAltar = Ep5::kPathToAltar;
// Key shared by both hidden-object rows in Scenes. The two rows are told apart by their last
// field, which matches the file name in one of the two paths that follow, e.g.
// aids_temple_hidden_ruby.
const std::string kHiddenFolder = "aid_temple_hidden";
// Written out in full rather than built with Level. The temple zones to_aids_temple_hidden_ruby
// and to_aids_temple_hidden_coin open these two files, both inside the kHiddenFolder directory.
const std::string kHiddenRuby = "data/levels/ep_5/aid_temple_hidden/aids_temple_hidden_ruby.xml";
const std::string kHiddenCoin = "data/levels/ep_5/aid_temple_hidden/aids_temple_hidden_coin.xml";
// Tiresias' room puzzle keeps episode 4's folder.
const std::string kTiresiusRoomPuzzle = StoryLevelFile("tiresius_room_minigame", 4);
// The closing Tiresias cut scene points here, so finishing this episode leads into the first level
// of episode 6.
const std::string kEpisode6First = StoryLevelFile("start_cut_scene", 6);

// Count of altar letters. The altar scene and its letter hints both loop over 1..kLetters, so
// changing it adds or drops things, zones and hints together.
constexpr int kLetters = 12;

// A thing given by name alone, with every other StoryThing field left at its default. The other
// thing helpers used in the rows come from the included kit.
StoryThing Still(const char* name) { return {name}; }

std::string Letter(int letter) { return (letter < 10 ? "letter_0" : "letter_") + std::to_string(letter); }

// The altar: twelve letters to take, each flying to its place, and the tomb they move.
StoryScene Altar() {
  // Starts with empty thing, zone and item lists and an empty last string; the loops below fill in
  // the things and zones.
  StoryScene altar{"aids_altar", Kind::Walk, 0x3A2A3A, 0x5A4A4A, {}, {}, {}, ""};
  // Each letter adds the letter itself, a hidden copy suffixed _right, and one zone. For letter 3
  // that is things letter_03 and letter_03_right and zone to_take_letter_03, so twelve letters
  // give 24 things and 12 zones.
  for (int letter = 1; letter <= kLetters; ++letter) {
    altar.things.push_back(StoryThing(Letter(letter)));
    StoryThing place(Letter(letter) + "_right");
    place.startsHidden = true;
    altar.things.push_back(place);
    // The zone is pushed with an empty first field and named on the next line. Its name and the
    // letter it carries therefore both come from Letter(letter), and Hints builds the same
    // to_take_ names.
    altar.zones.push_back({"", "", {}, true, Letter(letter)});
    altar.zones.back().name = "to_take_" + Letter(letter);
  }
  // After the letters come three tomb pieces that start hidden and two places made with Still,
  // giving 29 things in all.
  for (const char* tomb : {"tumba_left", "tumba_right", "tumba_back"}) altar.things.push_back(Hidden(tomb));
  for (const char* place : {"tumba_left_plase", "tumba_right_plase"}) altar.things.push_back(Still(place));
  // A zone that answers with text 4882 from Story's table, then the way back to the path. Together
  // with the letter zones, the altar has 14 zones.
  altar.zones.push_back(Saying({"to_aids_altar_broken"}, 4882));
  altar.zones.push_back({"to_path_to_altar", kPathToAltar});
  return altar;
}

// Rows are aggregate initialisers read in field order: key, kind, two hex values, things, zones, a
// list of item names, and a level string. For cut scenes the level string is the next level, and
// hidden-object rows add further fields.
std::vector<StoryScene> Scenes() {
  // A zone that takes items lists them, and Hints refers to these zones and items by the same
  // names, so renaming one here means changing its hints too. The two kHiddenFolder rows differ
  // only in things, zones, the item they give (ruby, coin) and a stem that matches kHiddenRuby or
  // kHiddenCoin.
  std::vector<StoryScene> scenes = {
      {"boat", Kind::Walk, 0x2A3A5A, 0x3A3048,
       {Lying("pitcher_ep5"), Hidden("pitcher_with_water_ep5"), Still("sail"), Hidden("sail_on_boat"),
        Hidden("sail_on_boat_scissors"), Still("rope"), Hidden("thread"), Hidden("needle"), Hidden("threads_on_boat"),
        Shown("shroud")},
       {{"to_boat_increase_dialog", Level("boat/boat_increase_dialog")},
        {"to_use_pitcher_ep5", "", {"pitcher_ep5"}},
        {"to_sail", "", {}, false},
        {"to_use_scissors", "", {"scissors"}, false},
        {"to_use_scissors_on_rope", "", {"scissors"}, false},
        {"to_use_needle", "", {"needle", "thread"}, false},
        {"to_aids_temple", kTemple}},
       {"pitcher_ep5"},
       ""},
      // The boatman's chest: a chisel and scissors.
      {"boat/boat_increase_dialog", Kind::CloseUp, 0x4A3A2A, 0x6A5A4A, {Taken("chisel"), Taken("scissors")}, {},
       {"chisel", "scissors"}, ""},
      {"aids_temple", Kind::Walk, 0x2A1A2A, 0x4A3A3A,
       {Still("cerberus"), Hidden("cerberus_off"), Still("himera_left_aye_broken"),
        Still("himera_left_aye_broken_light"), Hidden("himera_on"), Still("detail_hot"), Hidden("detail")},
       {{"to_cerberus"},
        {"to_himera", Ep5::kHimeraCloseUp},
        {"to_aids_temple_hidden_ruby", kHiddenRuby, {}, false},
        {"to_fire_bowl", Ep5::kFireBowlCloseUp},
        {"to_chest_ep5", Level("aids_temple/chest_increase_dialog"), {}, false},
        {"to_aids_temple_doors", Ep5::kTempleDoors, {}, false},
        {"to_aids_temple_hidden_coin", kHiddenCoin, {}, false},
        {"to_stiks_cutscene", Level("stiks_cutscene"), {}, false},
        {"to_boat", kBoat}},
       {},
       ""},
      // The chimera's head: its broken eye, and where the ruby goes.
      {"aids_temple/himera_increase_dialog", Kind::CloseUp, 0x3A2A2A, 0x5A4A3A,
       {Still("broken_aye"), Hidden("aye"), Played("chisel")},
       {{"to_use_chisel", "", {"chisel"}}, {"to_use_ruby", "", {"ruby"}, false}},
       {},
       ""},
      // The fire bowl holds the third door detail, too hot to touch.
      {"aids_temple/fire_bowl_increase_dialog", Kind::CloseUp, 0x5A2A1A, 0x7A4A2A,
       {Still("aid_door_detail3_hot"), Still("aid_door_detail3_hot_shadow"), Shown("aid_door_detail3"),
        Played("pitcher_with_water_ep5"), Hidden("water_on_sign"), Hidden("water_from_bottle")},
       {{"to_use_pitcher_with_water_ep5", "", {"pitcher_with_water_ep5"}}},
       {},
       ""},
      {"aids_temple/chest_increase_dialog", Kind::CloseUp, 0x4A3A2A, 0x6A4A3A,
       {Taken("needle"), Taken("aid_door_detail1"), Taken("aid_door_detail2")},
       {},
       {"needle", "aid_door_detail1", "aid_door_detail2"},
       ""},
      // Beside the temple's treasures: a box that hides the ruby, a dagger for its scabbard.
      {kHiddenFolder, Kind::HiddenObject, 0x2A2A3A, 0x4A4A5A,
       {Taken("goblet"), Taken("mask"), Taken("amphora"), Still("box"), Hidden("ruby"), Still("dagger"),
        Still("scabbard"), Hidden("dagger_completed")},
       {{"to_use_scabbard_on_dagger_ep5", "", {"scabbard"}}},
       {},
       kTemple,
       "ruby",
       0,
       "aids_temple_hidden_ruby"},
      {kHiddenFolder, Kind::HiddenObject, 0x2A2A3A, 0x4A4A5A,
       {Taken("helmet"), Taken("lamp"), Taken("bell"), Still("basket"), Hidden("apple"), Still("lace"),
        Still("sack"), Hidden("sack_completed")},
       {{"to_use_lace_on_sack_ep5", "", {"lace"}}},
       {},
       kTemple,
       "coin",
       0,
       "aids_temple_hidden_coin"},
      {"aids_temple_doors", Kind::Walk, 0x3A2A2A, 0x5A4A4A,
       {Hidden("aid_door_detail1"), Hidden("aid_door_detail2"), Hidden("aid_door_detail3")},
       {{"to_use_door_details", "", {"aid_door_detail1", "aid_door_detail2", "aid_door_detail3"}},
        Saying({"to_path_to_altar_dummy", "", {}, false}, 4883),
        {"to_aids_temple", kTemple}},
       {},
       ""},
      {"stiks_cutscene", Kind::CutScene, 0x1A2A3A, 0x2A3A4A, {Still("charon")}, {}, {}, kPathToAltar},
      {"path_to_altar", Kind::Walk, 0x2A2A2A, 0x4A3A3A, {Played("web"), Played("web_appearing")},
       {{"to_aids_altar_dummy"},
        {"to_use_circe_potion", "", {"circe_potion"}, false},
        {"to_aids_altar", Ep5::kAltar, {}, false}},
       {},
       ""},
      Altar(),
      {"aids_altar_after_minigame", Kind::Walk, 0x3A2A3A, 0x5A4A4A,
       {Still("aids_altar_before_light"), Still("altar_before_light"), Hidden("signs_glow_on_altar"),
        Hidden("signs_glow"), Hidden("falling_rock_1"), Hidden("falling_rock_2"), Hidden("falling_rock_3"),
        Hidden("dust_from_top"), Hidden("dust_from_top_1"), Hidden("ram"), Hidden("hades_sacriface")},
       {{"to_use_ram_on_altar", "", {"ram"}}},
       {},
       ""},
      {"dialog_with_tiresiy", Kind::CutScene, 0x2A2A3A, 0x3A3A4A, {Still("tiresias")}, {}, {},
       Level("tiresius_room")},
      // Tiresias' room: what lies about is looked at before it is put in order.
      {"tiresius_room", Kind::HiddenObject, 0x3A2A4A, 0x5A4A5A, {Taken("lyre"), Taken("staff"), Taken("scroll")},
       {}, {}, kTiresiusRoomPuzzle},
      {"dialog_with_tiresiy_after_minigame", Kind::CutScene, 0x2A2A3A, 0x3A3A4A, {Still("tiresias")}, {}, {},
       kEpisode6First},
  };
  // Stamps episode 5 on every row after the list is built, so no row sets it, and any row added to
  // the list picks it up as well.
  for (StoryScene& scene : scenes) scene.episode = 5;
  return scenes;
}

// Item names with their ids. Each id from 5201 to 5213 also keys the item's name in Story's texts,
// so a new item needs a text with the same id.
std::vector<StoryItem> Items() {
  return {
      {"pitcher_ep5", 5201, {}}, {"pitcher_with_water_ep5", 5202, {}}, {"chisel", 5203, {}},
      {"scissors", 5204, {}},    {"ruby", 5205, {}},                   {"aid_door_detail1", 5206, {}},
      {"aid_door_detail2", 5207, {}}, {"aid_door_detail3", 5208, {}}, {"needle", 5209, {}},
      {"thread", 5210, {}},      {"shroud", 5211, {}},                 {"coin", 5212, {}},
      {"ram", 5213, {}},
  };
}

// The listed hints come first, then the twelve letter moves on the altar, then the ram. Each hint
// names a scene key and an item or zone from Scenes, so it must match those rows.
std::vector<StoryHint> Hints() {
  std::vector<StoryHint> hints = {
      // The boatman's chest, and water from the river.
      HintTake("take_chisel_ep5", "boat/boat_increase_dialog", "chisel"),
      HintTake("take_scissors_ep5", "boat/boat_increase_dialog", "scissors"),
      HintTake("take_pitcher_ep5", "boat", "pitcher_ep5"),
      HintUse("use_pitcher_ep5", "boat", "pitcher_ep5", "to_use_pitcher_ep5"),
      // The chimera's eye: the chisel, the ruby from the treasures; Cerberus lies down.
      HintUse("use_chisel_ep5", "aids_temple/himera_increase_dialog", "chisel", "to_use_chisel"),
      HintMove("take_ruby_ep5", "aids_temple", "to_aids_temple_hidden_ruby"),
      HintUse("use_ruby_ep5", "aids_temple/himera_increase_dialog", "ruby", "to_use_ruby"),
      // The three door details: from the fire bowl, cooled, and from the chest.
      HintUse("use_pitcher_with_water_ep5", "aids_temple/fire_bowl_increase_dialog", "pitcher_with_water_ep5",
              "to_use_pitcher_with_water_ep5"),
      HintTake("take_aid_door_detail3_ep5", "aids_temple/fire_bowl_increase_dialog", "aid_door_detail3"),
      HintTake("take_needle_ep5", "aids_temple/chest_increase_dialog", "needle"),
      HintTake("take_aid_door_detail1_ep5", "aids_temple/chest_increase_dialog", "aid_door_detail1"),
      HintTake("take_aid_door_detail2_ep5", "aids_temple/chest_increase_dialog", "aid_door_detail2"),
      HintUse("use_aid_door_detail1", "aids_temple_doors", "aid_door_detail1", "to_use_door_details"),
      HintUse("use_aid_door_detail2", "aids_temple_doors", "aid_door_detail2", "to_use_door_details"),
      HintUse("use_aid_door_detail3", "aids_temple_doors", "aid_door_detail3", "to_use_door_details"),
      // The sail becomes a shroud for the crossing; a coin pays the ferryman.
      HintMove("click_on_sail_ep5", "boat", "to_sail"),
      HintUse("use_scissors_on_sail_ep5", "boat", "scissors", "to_use_scissors"),
      HintUse("use_scissors_on_ropel_ep5", "boat", "scissors", "to_use_scissors_on_rope"),
      HintUse("use_thread_ep5", "boat", "thread", "to_use_needle"),
      HintUse("use_needle_ep5", "boat", "needle", "to_use_needle"),
      HintTake("take_shroud_ep5", "boat", "shroud"),
      HintMove("move_to_hidden_coin_ep5", "aids_temple", "to_aids_temple_hidden_coin"),
      HintMove("move_to_path_to_altar_ep5", "aids_temple", "to_stiks_cutscene"),
      // The ghosts on the path, Circe's potion, and the altar's letters.
      HintMove("click_to_aids_portal_dummy_ep5", "path_to_altar", "to_aids_altar_dummy"),
      HintUse("use_circe_potion_ep5", "path_to_altar", "circe_potion", "to_use_circe_potion"),
      HintMove("move_to_aids_altar_ep5", "path_to_altar", "to_aids_altar"),
  };
  // The hint records keep their names as written here.
  static const std::vector<std::pair<std::string, std::string>> letters = [] {
    // Built once, the first time Hints runs. The vector is static, so the strings whose c_str() is
    // passed to HintMove are still alive after Hints returns.
    std::vector<std::pair<std::string, std::string>> zones;
    for (int letter = 1; letter <= kLetters; ++letter)
      zones.emplace_back("to_take_" + Letter(letter), "to_take_" + Letter(letter) + "_ep5");
    return zones;
  }();
  for (const auto& [zone, hint] : letters) hints.push_back(HintMove(hint.c_str(), "aids_altar", zone.c_str()));
  // The ram for the dead brings Tiresias.
  hints.push_back(HintUse("use_ram_ep5", "aids_altar_after_minigame", "ram", "to_use_ram_on_altar"));
  return hints;
}

// Gathers the episode's scenes, items, phrases, animations, hints, texts and tones. These are tied
// together by scene keys and text ids.
StoryEpisode Story() {
  StoryEpisode story;
  story.episode = 5;
  story.scenes = Scenes();
  story.items = Items();
  // Each cut scene key maps to the ids of its lines, which the texts table supplies; the crossing,
  // for example, uses 3090 and 3091.
  story.phrases = {{"stiks_cutscene", {3090, 3091}},
                   {"dialog_with_tiresiy", {3092, 3093}},
                   {"dialog_with_tiresiy_after_minigame", {3094, 3095}}};
  story.animations = {"data/animations/ep_5/aids_temple/broken_eye.anm",
                      "data/animations/ep_5/aids_temple/cerberus_angry.anm",
                      "data/animations/ep_5/aids_temple/cerberus_stay.anm",
                      "data/animations/ep_5/path_to_altar/camera.anm",
                      "data/animations/ep_5/aids_altar/altar_shake.anm"};
  story.hints = Hints();
  // Holds the two Saying answers (4882, 4883), the cut scene lines, the task names keyed by Ep5
  // constants, further lines by id, and each item's name under its item id.
  story.texts = {
      // What the zones say that answer a click with words only.
      {4882, L"The altar of Hades lies broken."},
      {4883, L"The way to the altar leads on from the temple."},
      {3090, L"The ferryman takes the coin and the shroud, and rows across the dark water."},
      {3091, L"On the far shore a path leads up to an altar."},
      {3092, L"\"You have come far, Odysseus. Put my room in order, and I will tell you the way home.\""},
      {3093, L"\"Every thing in it has its place.\""},
      {3094, L"\"Sail on to the island of the sun, but do not touch its herds.\""},
      {3095, L"The shades fall silent, and the way back opens."},
      {2043, L"Cerberus will not let anyone pass. Perhaps the chimera can help."},
      {2048, L"Cerberus will not let anyone pass."},
      {Ep5::kTaskOfferSacrificeToDead, L"Offer a sacrifice to the dead"},
      {Ep5::kTaskGetPastCerberus, L"Get past Cerberus"},
      {Ep5::kTaskMendChimeraEye, L"Mend the chimera's eye"},
      {Ep5::kTaskPayFerryman, L"Pay the ferryman"},
      {Ep5::kTaskFindWayToAltar, L"Find the way to the altar"},
      {Ep5::kTaskOpenAltar, L"Open the altar"},
      {5201, L"Pitcher"},
      {5202, L"Pitcher of water"},
      {5203, L"Chisel"},
      {5204, L"Scissors"},
      {5205, L"Ruby"},
      {5206, L"Door detail"},
      {5207, L"Door detail"},
      {5208, L"Door detail"},
      {5209, L"Needle"},
      {5210, L"Thread"},
      {5211, L"Shroud"},
      {5212, L"Coin"},
      {5213, L"Ram"},
  };
  story.tones = {
      {"sounds/ep_5/aids_altar/tumba_move.wav", 80, 1.5f, 2},
      {"sounds/ep_5/aids_altar_after_minigame.wav", 140, 2.0f, 1.5f},
      {"sounds/ep_5/dialog_with_tiresiy_after_minigame.wav", 330, 1.0f, 3},
  };
  return story;
}

}  // namespace

// The only name outside the anonymous namespace. It rebuilds the whole episode from Story through
// the kit's BuildStoryEpisode on each call.
DemoEpisode DemoEpisode5() { return BuildStoryEpisode(Story()); }

}  // namespace tools
