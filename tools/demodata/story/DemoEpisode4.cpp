// Episode 4 of the generated data set: the coast, the palm grove, the canyon, the forest
// fountain and Circe's palace with its circular wall, their close-ups, hidden-object scenes
// and cut scenes, and the circular table, under the names the story's rows use.
#include "tools/demodata/story/DemoStoryKit.h"

#include "game/shell/names/Ep4Names.h"

namespace tools {

namespace {

using Kind = SceneKind;

// Same as episode 3's helper, but it builds level paths of episode 4.
std::string Level(const std::string& key) { return StoryLevelFile(key, 4); }

// These copy the shared names of Ep4Names.h into strings once, for the zones and for the
// identification search that the first circ_table scene returns to.
const std::string kRepairShip = Ep4::kRepairShip;
const std::string kRepairFountain = Ep4::kRepairFountain;
const std::string kIdentification = Ep4::kIdentification;
const std::string kCirceDoors = Ep4::kCirceDoors;
// This is the table's level. The palace_inside zone to_circle_table_minigame leads to it, and
// AddCircularTable writes its file at this same path.
const std::string kCircTable = Level("circ_table_minigame");
// The second hidden-object level of the table's folder.
const std::string kTablePuzzlePart = "data/levels/ep_4/circ_table/circ_table_puzzle_part.xml";
// The closing cut scene leads to this path, the boat level of episode 5.
const std::string kEpisode5First = StoryLevelFile("boat", 5);

// A thing given only by its name, as episode 3 writes {"broken_steps"} inline.
StoryThing Still(const char* name) { return {name}; }

// --- The palm grove's crabs ---------------------------------------------------------------

constexpr int kCrabs = 5;
// At 90 by 64 pixels, the crab's middle column is x = 45.
constexpr int kCrabWidth = 90, kCrabHeight = 64;

// A crab seen from above: walking, its legs spread and its claws raised; resting, its legs
// tucked in and its claws down. Each has a shell of its own shade; the corners stay clear.
DemoCanvas Crab(int number, bool resting) {
  DemoCanvas canvas(kCrabWidth, kCrabHeight);
  // The mix weight grows by 0.15 with each crab: 0 for crab 1 and 0.6 for crab 5, so no two crabs
  // share a shade. The dark shade for legs and claw arms is the shell mixed 0.45 toward black.
  const Rgba shell = Mix(RgbaOf(0xC8502A), RgbaOf(0xE8A040), 0.15f * float(number - 1));
  const Rgba dark = Mix(shell, RgbaOf(0), 0.45f);
  const float middle = kCrabWidth / 2.0f;
  // Walking, the legs reach 36 pixels from the middle and the claws sit at y = 13. Resting, the
  // legs reach 22 and the claws sit at y = 26.
  const float reach = resting ? 22 : 36, clawY = resting ? 26 : 13;
  for (float side : {-1.0f, 1.0f}) {
    for (int leg = 0; leg < 3; ++leg) {
      const float y = 34 + 8 * float(leg);
      // Three legs per side, at y = 34, 42 and 50, each running from 16 pixels off the middle
      // outward. A walking crab's lowest leg ends at (81, 59), still inside the 90 by 64 canvas.
      canvas.fill(Segment({middle + side * 16, y}, {middle + side * reach, y + (resting ? 3 : 9)}, 3), dark);
    }
    canvas.fill(Segment({middle + side * 12, 30}, {middle + side * 26, clawY + 6}, 4), dark);
    // A walking crab's claws are centred at x = 15 and x = 75 with a radius of 9, so they span x =
    // 6 to 84 and leave the canvas's side columns clear.
    canvas.fill(Ellipse(middle + side * 30, clawY, 9, 7), shell);
  }
  // The body is drawn after the legs and claw arms, so its 22-pixel half width covers their inner
  // ends, which start 12 and 16 pixels off the middle. The eyes come last so that they sit on top
  // of the body.
  canvas.fill(Ellipse(middle, 38, 22, 15), shell);
  for (float side : {-1.0f, 1.0f}) canvas.fill(Circle(middle + side * 7, 25, 3), RgbaOf(0x101010));
  return canvas;
}

// Each crab wanders from its home in the grove's first row down the sand and back, and runs
// to its refuge by the grove's lower edge, its second waypoint, when the mouse comes near.
std::vector<StoryWalker> Crabs() {
  // One path of three waypoints per crab, indexed from 0 while the crabs are numbered from 1.
  // Homes step 140 pixels apart along y = 320, and every refuge lies at y = 560.
  const std::vector<StoryWaypoint> paths[kCrabs] = {
      {{70, 320, 40, 30}, {60, 560, 40, 20}, {120, 430, 40, 40}},
      {{200, 320, 40, 30}, {240, 560, 40, 20}, {260, 430, 40, 40}},
      {{340, 320, 40, 30}, {420, 560, 40, 20}, {400, 430, 40, 40}},
      {{480, 320, 40, 30}, {600, 560, 40, 20}, {540, 430, 40, 40}},
      {{620, 320, 40, 30}, {780, 560, 40, 20}, {680, 430, 40, 40}},
  };
  std::vector<StoryWalker> crabs;
  // Each walker pairs the names crab_n and crab_stay_n with its own path. The lambda captures n by
  // value, so crab 3's pictures are drawn with number 3 even after the loop has moved on.
  for (int n = 1; n <= kCrabs; ++n)
    crabs.push_back({"crab_" + std::to_string(n), "crab_stay_" + std::to_string(n), paths[n - 1], 12, 24, 2, 5,
                     [n](bool resting) { return Crab(n, resting); }});
  return crabs;
}

std::vector<StoryScene> Scenes() {
  // Scenes are listed in story order. palm_glove is the only scene that passes walkers, and it
  // lists the five crabs both as things and in its pickup list. The two circ_table searches share
  // a key: the first returns to kIdentification, and the second, with the stem
  // circ_table_puzzle_part, hands over puzzle_part_3_ep4 and returns inside the palace.
  std::vector<StoryScene> scenes = {
      {"start_cut_scene", Kind::CutScene, 0x3A5A8A, 0xC8B890, {Still("ship_at_sea")}, {}, {}, Ep4::kCoast},
      {"coast", Kind::Walk, 0x7AB0E0, 0xD8C898,
       {Lying("boiler"), Lying("oar_ep4"), Shown("ropes_fixed"), Still("coconut"), Hidden("coconut_on_ground"),
        Hidden("coconut_after_knife"), Hidden("boiled_crabs"), Hidden("boiler_on_right_place"),
        Hidden("coconut_in_hit_by_oar"), Played("use_oar"), Played("sword_open_coconut"), Played("use_axe"),
        Hidden("sail_2"), Still("sail"), Still("sail_cut"), Still("ropes"), Still("ship_foreground"),
        Still("mast_foregrnd"), Still("mast_backgrnd"), Hidden("ship_foreground_fixed"),
        Hidden("mast_foregrnd_fixed"), Hidden("ship_backgrnd_fixed")},
       {{"to_use_boiler", "", {"boiler"}},
        {"to_use_crabs", "", {"crabs"}, false},
        {"to_take_boiled_crabs", "", {}, false},
        {"to_use_oar_ep4", "", {"oar_ep4"}},
        {"to_use_sword_ep4", "", {"sword_ep4", "ax_ep4"}, false},
        {"to_take_coconut", "", {}, false},
        Saying({"to_repair_ship_dummy"}, 4879),
        {"to_repair_ship", "", {"boards_ep4"}, false},
        {"to_repaired_ship", Level("dialog_after_repair_ship"), {}, false},
        {"to_use_sail_ep4", "", {"sail_ep4"}, false},
        {"to_coast_increase_dialog", Level("coast/increase_dialog")},
        {"to_palm_glove", Ep4::kPalmGrove},
        Saying({"to_palm_glove_fake", "", {}, false}, 4878)},
       {"boiler", "oar_ep4"},
       ""},
      // The sea left three blades in the sand.
      {"coast/increase_dialog", Kind::CloseUp, 0xB0A070, 0xD0B888,
       {Taken("sword_ep4"), Taken("ax_ep4"), Taken("saw_ep4")},
       {},
       {"sword_ep4", "ax_ep4", "saw_ep4"},
       ""},
      {"palm_glove", Kind::Walk, 0x88C0E8, 0x9AB060,
       {Lying("crab_1"), Lying("crab_2"), Lying("crab_3"), Lying("crab_4"), Lying("crab_5"), Shown("boards_ep4"),
        Still("palms"), Still("frontpalm_1_list_1"), Still("frontpalm_1_list_2"), Still("frontpalm_2_list_1"),
        Still("frontpalm_2_list_2"), Still("frontpalm_2_list_3"), Hidden("logs"), Played("use_axe"),
        Played("use_saw")},
       {{"to_use_ax_ep4", "", {"ax_ep4"}, false},
        {"to_use_saw_ep4", "", {"saw_ep4"}, false},
        {"to_coast", Ep4::kCoast},
        {"to_canyon", Ep4::kCanyon, {}, false},
        Saying({"to_canyon_dummy"}, 4881)},
       {"crab_1", "crab_2", "crab_3", "crab_4", "crab_5"},
       "",
       "",
       4,
       "",
       {0, 0},
       Crabs()},
      {"dialog_after_repair_ship", Kind::CutScene, 0x6A9AC8, 0xC8B890, {Still("repaired_ship")}, {}, {},
       Ep4::kPalmGrove},
      {"canyon", Kind::Walk, 0xA08A70, 0x8A6A4A,
       {Shown("ladder_ep4"), Hidden("landslide_stones"), Still("bamboo_1"), Still("bamboo_1_shadow"),
        Still("bamboo_2"), Still("bamboo_2_shadow"), Still("yang_bamboo"), Still("yang_bamboo_shadow"),
        Hidden("bamboo_on_ground"), Hidden("ladder"), Played("use_sword_bamboo"), Hidden("falling_rock"),
        Hidden("falling_rock2"), Hidden("falling_rock3"), Hidden("falling_rock4"), Hidden("falling_rock5"),
        Hidden("falling_rock6"), Hidden("falling_rock7")},
       {{"to_start_landslide"},
        Saying({"to_landslide_stones", "", {}, false}, 4877),
        {"to_use_sword_bamboo", "", {"sword_ep4"}, false},
        {"to_use_rope_ep_4", "", {"rope_ep4"}, false},
        {"to_use_ladder_ep4", "", {"ladder_ep4"}, false},
        {"to_forest", Ep4::kForest, {}, false},
        {"to_palm_glove", Ep4::kPalmGrove}},
       {},
       ""},
      {"forest", Kind::Walk, 0x5A8A5A, 0x4A6A3A,
       {Shown("bone_ep4"), Hidden("fragment_fountain"), Hidden("monkey_1_hit_bone"), Hidden("bone_for_hits"),
        Hidden("monkey_1_drink_water"), Hidden("water"), Hidden("fontan_water_loop"), Hidden("fontan_water_start"),
        Hidden("monkey_1_drop_bone")},
       {{"to_fountain_increase", Ep4::kFountainCloseUp},
        Saying({"to_monkeys", "", {}, false}, 4880),
        {"to_canyon", Ep4::kCanyon},
        {"to_circ_palace", Ep4::kCircPalace}},
       {},
       ""},
      // The broken fountain, with the piece that fits it at its foot.
      {"forest/increase_dialog", Kind::CloseUp, 0x6A7A6A, 0x8A8A7A,
       {Taken("fontain_part_ep4"), Hidden("fragment")},
       {{"to_repair_fountain", "", {"fontain_part_ep4"}}},
       {"fontain_part_ep4"},
       ""},
      {"circ_palace", Kind::Walk, 0x9AB0D0, 0xB0A090,
       {Still("lion_head"), Still("lion_roar"), Hidden("lion_walk_away"), Hidden("bone"),
        Hidden("monkey_steals_the_bone")},
       {{"to_locked_doors"},
        Heard({"to_use_bone_ep4", "", {"bone_ep4"}}),
        {"to_dialog_before_circ_doors", "", {}, false},
        {"to_palace_inside", Ep4::kPalaceInside, {}, false},
        {"to_forest", Ep4::kForest}},
       {},
       ""},
      {"palace_inside", Kind::Walk, 0x6A4A6A, 0x8A6A5A,
       // The glass, the sail and the wall's parts stand in view; the story lays each out to be
       // taken.
       {Lying("jug_wine_ep4"), Taken("glass_wine_ep4"), Taken("sail_ep4"), Taken("puzzle_part_1_ep4"),
        Taken("puzzle_part_2_ep4"), Still("circ_face_talk"), Still("table"), Still("door_puzzle"),
        Still("circe_doors"), Played("use_jug_wine_ep4"), Hidden("use_jug_wine_pouring")},
       {{"to_use_jug_wine_ep4", "", {"jug_wine_ep4"}},
        Heard({"to_use_glass_wine_ep4", "", {"glass_wine_ep4"}}),
        {"to_circ_table", Level("circ_table"), {}, false},
        {"to_move_table_ep4", "", {}, false},
        {"to_circle_table_minigame", kCircTable, {}, false},
        {"to_circ_table_puzzle_part", kTablePuzzlePart, {}, false},
        {"to_circ_wall", Ep4::kCircWall},
        {"to_circ_palace", Ep4::kCircPalace},
        {"to_circ_palace_fake", "", {}, false}},
       {"jug_wine_ep4"},
       ""},
      // Circe's table: what lies on it, and a vase that fills the mug.
      {"circ_table", Kind::HiddenObject, 0x4A3A5A, 0x6A5A4A,
       {Taken("distaff"), Taken("lyre"), Taken("comb"), Taken("goblet"), Still("vase2"), Still("mug"),
        Hidden("mug_completed")},
       {{"to_use_vase2_on_mug_ep3", "", {"vase2"}}},
       {},
       kIdentification},
      {"circ_table", Kind::HiddenObject, 0x4A3A5A, 0x6A5A4A,
       {Taken("spindle"), Taken("mirror"), Taken("bracelet")},
       {},
       {},
       Ep4::kPalaceInside,
       "puzzle_part_3_ep4",
       0,
       "circ_table_puzzle_part"},
      {"dialog_with_circ_after_identification", Kind::CutScene, 0x5A3A5A, 0x7A5A4A, {Still("circe")}, {}, {},
       Ep4::kPalaceInside},
      {"circ_wall", Kind::Walk, 0x8A8AA0, 0x6A6A7A,
       {Hidden("puzzle_part_1"), Hidden("puzzle_part_2"), Hidden("puzzle_part_3")},
       {{"to_use_puzzle_parts_ep4", "", {"puzzle_part_1_ep4", "puzzle_part_2_ep4", "puzzle_part_3_ep4"}},
        {"to_palace_inside", Ep4::kPalaceInside}},
       {},
       ""},
      {"dialog_with_circ_after_puzzle", Kind::CutScene, 0x5A3A5A, 0x7A5A4A, {Still("circe")}, {}, {},
       Ep4::kCoast},
      {"end_cut_scene", Kind::CutScene, 0x2A4A7A, 0xC8B890, {Still("ship_sails_away")}, {}, {}, kEpisode5First},
  };
  // Whatever number an initializer left in place, such as 4 on palm_glove or 0 on the second
  // circ_table, every scene leaves with episode 4.
  for (StoryScene& scene : scenes) scene.episode = 4;
  return scenes;
}

// Gives 18 items, numbered 5101 to 5118, each number also keying its name in the texts. crabs
// lists the five crab things, gathered one by one in the grove. rope_ep4 lists ropes_fixed, which
// the hints take at the coast.
std::vector<StoryItem> Items() {
  return {
      {"boiler", 5101, {}},           {"oar_ep4", 5102, {}},
      {"sword_ep4", 5103, {}},        {"ax_ep4", 5104, {}},
      {"saw_ep4", 5105, {}},          {"crabs", 5106, {"crab_1", "crab_2", "crab_3", "crab_4", "crab_5"}},
      {"boards_ep4", 5107, {}},       {"rope_ep4", 5108, {"ropes_fixed"}},
      {"ladder_ep4", 5109, {}},       {"fontain_part_ep4", 5110, {}},
      {"bone_ep4", 5111, {}},         {"jug_wine_ep4", 5112, {}},
      {"glass_wine_ep4", 5113, {}},   {"sail_ep4", 5114, {}},
      {"puzzle_part_1_ep4", 5115, {}}, {"puzzle_part_2_ep4", 5116, {}},
      {"puzzle_part_3_ep4", 5117, {}}, {"circe_potion", 5118, {}},
  };
}

// Hints are listed in story order. HintTake names a scene and a thing, HintUse a scene, an item
// and a zone, and HintMove a scene and a zone. The crabs are taken singly, but they are used as
// the one item crabs. All three wall pieces are used on the same zone, to_use_puzzle_parts_ep4.
std::vector<StoryHint> Hints() {
  return {
      // Food on the shore: a coconut knocked down and opened, crabs boiled.
      HintTake("take_oar_ep4", "coast", "oar_ep4"),
      HintUse("use_oar_ep4", "coast", "oar_ep4", "to_use_oar_ep4"),
      HintTake("take_sword_ep4", "coast/increase_dialog", "sword_ep4"),
      HintTake("take_ax_ep4", "coast/increase_dialog", "ax_ep4"),
      HintTake("take_saw_ep4", "coast/increase_dialog", "saw_ep4"),
      HintUse("use_sword_on_coconut_ep4", "coast", "sword_ep4", "to_use_sword_ep4"),
      HintMove("take_coconut_ep4", "coast", "to_take_coconut"),
      HintTake("take_boiler_ep4", "coast", "boiler"),
      HintUse("use_boiler_ep4", "coast", "boiler", "to_use_boiler"),
      HintTake("take_crab_1_ep4", "palm_glove", "crab_1"),
      HintTake("take_crab_2_ep4", "palm_glove", "crab_2"),
      HintTake("take_crab_3_ep4", "palm_glove", "crab_3"),
      HintTake("take_crab_4_ep4", "palm_glove", "crab_4"),
      HintTake("take_crab_5_ep4", "palm_glove", "crab_5"),
      HintUse("use_crabs_ep4", "coast", "crabs", "to_use_crabs"),
      HintMove("take_boiled_crabs_ep4", "coast", "to_take_boiled_crabs"),
      // Boards from the palms mend the ship.
      HintUse("use_ax_ep4", "palm_glove", "ax_ep4", "to_use_ax_ep4"),
      HintUse("use_saw_ep4", "palm_glove", "saw_ep4", "to_use_saw_ep4"),
      HintTake("take_boards_ep4", "palm_glove", "boards_ep4"),
      HintUse("use_boards_ep4", "coast", "boards_ep4", "to_repair_ship"),
      HintTake("take_rope_ep4", "coast", "ropes_fixed"),
      HintMove("move_to_palm_glove_ep4", "coast", "to_palm_glove"),
      // The canyon's landslide, the bamboo and the ladder.
      HintMove("move_to_start_landslide_ep4", "canyon", "to_start_landslide"),
      HintUse("use_sword_on_bamboo_ep4", "canyon", "sword_ep4", "to_use_sword_bamboo"),
      HintUse("use_rope_ep4", "canyon", "rope_ep4", "to_use_rope_ep_4"),
      HintTake("take_ladder_ep4", "canyon", "ladder_ep4"),
      HintUse("use_ladder_ep4", "canyon", "ladder_ep4", "to_use_ladder_ep4"),
      // The palace's lion, and the monkey with the bone; the fountain makes it drop it.
      HintMove("move_to_circ_palace_ep4", "forest", "to_circ_palace"),
      HintTake("take_fontain_part_ep4", "forest/increase_dialog", "fontain_part_ep4"),
      HintUse("use_fontain_part_ep4", "forest/increase_dialog", "fontain_part_ep4", "to_repair_fountain"),
      HintTake("take_bone_ep4", "forest", "bone_ep4"),
      HintUse("use_bone_ep4", "circ_palace", "bone_ep4", "to_use_bone_ep4"),
      HintMove("move_to_circ_dialog_ep4", "circ_palace", "to_dialog_before_circ_doors"),
      // Wine for Circe, her table, and the animals.
      HintTake("take_jug_wine_ep4", "palace_inside", "jug_wine_ep4"),
      HintUse("use_jug_wine_ep4", "palace_inside", "jug_wine_ep4", "to_use_jug_wine_ep4"),
      HintTake("take_glass_wine_ep4", "palace_inside", "glass_wine_ep4"),
      HintUse("use_glass_wine_ep4", "palace_inside", "glass_wine_ep4", "to_use_glass_wine_ep4"),
      HintMove("move_to_circ_table_ep4", "palace_inside", "to_circ_table"),
      // The circular wall's three parts open Circe's doors; the sail takes the ship away.
      HintTake("take_sail_ep4", "palace_inside", "sail_ep4"),
      HintTake("take_puzzle_part_1_ep4", "palace_inside", "puzzle_part_1_ep4"),
      HintMove("move_table_ep4", "palace_inside", "to_move_table_ep4"),
      HintMove("start_table_minigame_ep4", "palace_inside", "to_circle_table_minigame"),
      HintTake("take_puzzle_part_2_ep4", "palace_inside", "puzzle_part_2_ep4"),
      HintMove("take_puzzle_part_3_ep4", "palace_inside", "to_circ_table_puzzle_part"),
      HintUse("use_puzzle_part_1_ep4", "circ_wall", "puzzle_part_1_ep4", "to_use_puzzle_parts_ep4"),
      HintUse("use_puzzle_part_2_ep4", "circ_wall", "puzzle_part_2_ep4", "to_use_puzzle_parts_ep4"),
      HintUse("use_puzzle_part_3_ep4", "circ_wall", "puzzle_part_3_ep4", "to_use_puzzle_parts_ep4"),
      HintUse("use_sail_ep4", "coast", "sail_ep4", "to_use_sail_ep4"),
  };
}

// --- The circular table -----------------------------------------------------------------

constexpr int kTableCells = 3;
// Each tile is 80 pixels square, so the placements below subtract 40 to centre a tile on its
// point.
constexpr int kDigitSize = 80;
const std::string kTableImages = "images/levels/ep_4/circ_table_minigame/";
const std::string kTableParts = "images/ep_4/circ_table_minigame/";

// Row and column count from 0 but the names count from 1: Digit(0, 2) gives digit_1_3.
std::string Digit(int row, int column) {
  return "digit_" + std::to_string(row + 1) + "_" + std::to_string(column + 1);
}

// A round tile with as many dots as its row's number.
DemoCanvas DigitTile(int row, bool glowing) {
  // A ring 5 pixels wide, the stone mixed 0.4 toward black, shows between radius 33 and 38. The
  // glowing stone shade is used for the _on_right_place pictures.
  DemoCanvas canvas(kDigitSize, kDigitSize);
  const Rgba stone = RgbaOf(glowing ? 0xF0D070 : 0x9A8A70);
  canvas.fill(Circle(40, 40, 38), Mix(stone, RgbaOf(0), 0.4f));
  canvas.fill(Circle(40, 40, 33), stone);
  // Draws row + 1 dots 18 pixels apart from x = 22. The third row's dots sit at 22, 40 and 58, so
  // the last one reaches x = 64, inside the stone face that ends at x = 73.
  for (int dot = 0; dot <= row; ++dot) canvas.fill(Circle(22.0f + 18 * dot, 40, 6), RgbaOf(0x3A2A1A));
  return canvas;
}

// The dim shade is used for each button's plain picture, and the lit one for both its _over and
// _clicked pictures.
DemoCanvas Arrow(bool lit) {
  DemoCanvas canvas(40, 40);
  canvas.fill(RoundedRect(2, 2, 38, 38, 8), RgbaOf(lit ? 0xE0C070 : 0x8A6A4A));
  return canvas;
}

DemoCanvas TableTop() {
  DemoCanvas canvas(kCloseUpWidth, kCloseUpHeight, RgbaOf(0x4A3424));
  // The table's circle is centred at (248, 250) with radius 190, the same centre as the middle
  // tile of the grid.
  canvas.fill(Circle(248, 250, 190), RgbaOf(0x7A5A3A));
  return canvas;
}

// The tiles lie each in the row below its own, so that every line must be turned.
std::vector<DemoSceneObject> TableObjects() {
  // The background comes first, at 0, 0 with -255 as its last field; the tiles use 2.
  std::vector<DemoSceneObject> objects{{kTableImages + "background.png", 0, 0, -255}};
  for (int row = 0; row < kTableCells; ++row)
    for (int column = 0; column < kTableCells; ++column) {
      // Each row is shown one row lower, and the last one wraps to the top: row 0 appears in row
      // 1, row 1 in row 2, and row 2 in row 0.
      const int shownRow = (row + 1) % kTableCells;
      // Tile centres fall at x = 148, 248, 348 and y = 150, 250, 350. A corner tile's centre lies
      // about 141 pixels from the table's centre, so even with its 40-pixel radius it stays within
      // the 190-pixel circle.
      objects.push_back({kTableImages + Digit(row, column) + ".png", 148 + 100 * column - kDigitSize / 2,
                         150 + 100 * shownRow - kDigitSize / 2, 2});
    }
  return objects;
}

// Writes the level file, which points to its background file. It then writes the background's
// scene objects, 31 pictures, and a level record that carries the same objects.
void AddCircularTable(DemoEpisode& episode) {
  const std::string background = "data/levels/ep_4/circ_table_minigame/circ_table_minigame_background.xml";
  // The level names its type and the background file. That background file is written on the next
  // line with the tile placements.
  episode.files.emplace_back(kCircTable, "<level level_type=\"circ_table_minigame\" background=\"" + background +
                                             "\"/>\n");
  episode.files.emplace_back(background, SceneObjectsXml(TableObjects()));
  episode.pictures.push_back({kTableImages + "background.png", [] { return TableTop(); }});
  // Adds two pictures per tile, 18 in all. The plain tile goes into kTableImages, the folder that
  // TableObjects places in the scene, and the glowing one into kTableParts. Row is captured by
  // value, so each tile draws its own dot count.
  for (int row = 0; row < kTableCells; ++row)
    for (int column = 0; column < kTableCells; ++column) {
      const std::string digit = Digit(row, column);
      episode.pictures.push_back({kTableImages + digit + ".png", [row] { return DigitTile(row, false); }});
      episode.pictures.push_back({kTableParts + digit + "_on_right_place.png", [row] { return DigitTile(row, true); }});
    }
  // The four buttons each get three pictures, plain, _over and _clicked, which makes 12 more.
  for (const char* arrow : {"button_down", "button_left", "button_up", "button_right"}) {
    episode.pictures.push_back({kTableParts + arrow + ".png", [] { return Arrow(false); }});
    episode.pictures.push_back({kTableParts + arrow + "_over.png", [] { return Arrow(true); }});
    episode.pictures.push_back({kTableParts + arrow + "_clicked.png", [] { return Arrow(true); }});
  }
  // The record's path equals the file written for kCircTable. Its objects come from a second call
  // to TableObjects, which builds the same list again.
  DemoLevel level;
  level.path = kCircTable;
  level.objects = TableObjects();
  episode.levels.push_back(level);
}

// Unlike episode 3, this returns the StoryEpisode itself. DemoEpisode4 builds it and then adds the
// table.
StoryEpisode Story() {
  StoryEpisode story;
  story.episode = 4;
  story.scenes = Scenes();
  story.items = Items();
  // Each cut scene has its own phrases, keyed by scene, from 3080 to 3087 in story order.
  story.phrases = {{"start_cut_scene", {3080, 3081}},
                   {"dialog_after_repair_ship", {3082}},
                   {"dialog_with_circ_after_identification", {3083, 3084}},
                   {"dialog_with_circ_after_puzzle", {3085}},
                   {"end_cut_scene", {3086, 3087}}};
  story.narrator = "circe";
  story.animations = {"data/animations/ep_4/canyon/camera.anm", "data/animations/ep_4/forest/bone_droping.anm",
                      "data/animations/ep_4/dialog_with_circ_on_enter/circ_face_talk.anm"};
  story.hints = Hints();
  // Texts 4877 to 4881 answer the zones that Saying marks in the canyon, the coast, the grove and
  // the forest. After these come the cut-scene phrases, the task names under the numbers from
  // Ep4Names.h, and the 18 item names.
  story.texts = {
      // What the zones say that answer a click with words only.
      {4877, L"The landslide has left a heap of stones."},
      {4878, L"No need to go back there now: the ship must set sail."},
      {4879, L"The ship needs mending, but there is no strength for it yet."},
      {4880, L"The monkeys chatter in the trees."},
      {4881, L"The canyon must wait until the ship is mended."},
      {3080, L"The storm has thrown the ship onto an island's shore."},
      {3081, L"\"We need food first, and then the ship must be mended.\""},
      {3082, L"\"The hull holds. Now we need a way past the canyon.\""},
      {3083, L"\"You found every one of my animals. Perhaps you are worth my help.\""},
      {3084, L"\"My doors open to the one who completes the circular wall.\""},
      {3085, L"\"Take this potion. You will need it where the dead dwell.\""},
      {3086, L"With a new sail the ship leaves Circe's island."},
      {3087, L"The way leads on to the land of the dead."},
      {2504, L"The crabs were good. Something to drink would be fine now."},
      {2509, L"The coconut milk was sweet. Now something to eat."},
      {2513, L"Strength is back. Time to mend the ship."},
      {3503, L"\"Wine! You know how to please a lady.\""},
      {4030, L"Find what lies on Circe's table."},
      {Ep4::kTaskFindFood, L"Find food"},
      {Ep4::kTaskMendShip, L"Mend the ship"},
      {Ep4::kTaskFindSail, L"Find a sail"},
      {Ep4::kTaskFindMistressOfIsland, L"Find the mistress of the island"},
      {Ep4::kTaskGetPastLion, L"Get past the lion"},
      {Ep4::kTaskLookAtCirceTable, L"Look at Circe's table"},
      {Ep4::kTaskOpenCircularWall, L"Open the circular wall"},
      {Ep4::kTaskSetSail, L"Set sail"},
      {Ep4::kTaskPutTiresiasRoomInOrder, L"Put Tiresias' room in order"},
      {5101, L"Boiler"},
      {5102, L"Oar"},
      {5103, L"Sword"},
      {5104, L"Ax"},
      {5105, L"Saw"},
      {5106, L"Crabs"},
      {5107, L"Boards"},
      {5108, L"Rope"},
      {5109, L"Ladder"},
      {5110, L"Fountain piece"},
      {5111, L"Bone"},
      {5112, L"Jug of wine"},
      {5113, L"Glass of wine"},
      {5114, L"Sail"},
      {5115, L"Wall piece"},
      {5116, L"Wall piece"},
      {5117, L"Wall piece"},
      {5118, L"Circe's potion"},
  };
  // Each sound's folder under sounds/ep_4 is named after one of this episode's scene keys: canyon,
  // circ_palace or forest.
  story.tones = {
      {"sounds/ep_4/canyon/rockfall.wav", 90, 1.2f, 2},
      {"sounds/ep_4/circ_palace/lion.wav", 110, 0.9f, 3},
      {"sounds/ep_4/circ_palace/lion_1.wav", 130, 0.8f, 3},
      {"sounds/ep_4/circ_palace/monkey_steals_bone.wav", 900, 0.3f, 10},
      {"sounds/ep_4/forest/creek.wav", 420, 2.0f, 0.5f},
  };
  return story;
}

}  // namespace

// The table is added after BuildStoryEpisode, because AddCircularTable appends to the episode that
// call returns.
DemoEpisode DemoEpisode4() {
  DemoEpisode episode = BuildStoryEpisode(Story());
  AddCircularTable(episode);
  return episode;
}

}  // namespace tools
