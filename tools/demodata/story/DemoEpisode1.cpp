// Episode 1 of the generated data set: the Greek camp before Troy, the ship, the Trojan shore
// with its chest, the carpenter's yard and Agamemnon's ship, with their close-ups,
// hidden-object scenes and cut scenes, under the names the story's rows use; and the chest's
// lock, whose wheels and solution the episode draws itself.
#include "tools/demodata/story/DemoEpisode1.h"

#include <functional>

#include "game/shell/names/Ep1Names.h"

namespace tools {

namespace {

using Kind = SceneKind;

// Athena's scroll unrolls past the frame at which the wind blows through the camp.
constexpr int kScrollFrames = 100;

std::string Level(const std::string& key) { return StoryLevelFile(key, 1); }

const std::string kDemoWalk = "data/levels/ep_1/demo_walk/demo_walk.xml";

// The chest's lock: three wheels of four symbols each, the solution, and the note that
// shows the solution once the symbols scroll was read.
constexpr int kWheels = 3, kSymbols = 4;
const int kSolution[kWheels] = {4, 2, 3};
std::string WheelImage(int wheel, int symbol) {
  return "sign_" + std::to_string(wheel) + "_" + std::to_string(symbol);
}
const char* const kChest = "troy_day/increase_dialog";

// A hidden-object scene with its list, going back to the level of the key given.
StoryScene Search(const char* key, uint32_t sky, uint32_t ground, std::vector<StoryThing> things,
                  std::vector<StoryZone> zones, const char* back, const char* found, std::vector<StoryLine> list) {
  StoryScene scene{key, Kind::HiddenObject, sky, ground, std::move(things), std::move(zones), {}, Level(back), found};
  scene.list = std::move(list);
  return scene;
}

// The scenes of the episode; the objects and zones the story names, where they belong.
std::vector<StoryScene> Scenes() {
  return {
      {"greeks_camp", Kind::Walk, 0x6C9BD2, 0xB89A6A,
       {Hidden("woods_on_fireplace"), Hidden("copper_vat_on_fire"), Hidden("fireplace_fire"),
        Played("flint_kremen"), Played("flint_kresalo"), Played("flint_trut"), Hidden("sparks_to_fire"),
        Played("use_herbs"), Hidden("use_herbs_pt"), Played("use_incense_1"), Played("use_incense_2"),
        Played("water_from_two_bottles"), Played("use_bottle"), Hidden("wine_on_fire"),
        Hidden("water_from_bottle"), Shown("athena_roll_part_5")},
       {Heard({"use_fireplace", "", {"firewood", "copper_vat", "flint"}}),
        {"use_copper_vat_on_fire", "", {"herbs", "incense"}, false},
        // Athena's scene shows the roll's part and opens the zone: the water is poured on it.
        {"use_vine_bottle_with_water_ep1", "", {"vine_bottle_with_water_ep1"}, false, "", "athena_roll_part_5"},
        {"canopy_increase_dialog", Ep1::kCanopy},
        {"near_tent_increase_dialog", Ep1::kNearTent},
        {"to_kelvoras_tent_chisel", Level("kelvoras_tent_chisel"), {}, false},
        {"to_kelvoras_tent_key", Level("kelvoras_tent"), {}, false},
        {"to_ship", Ep1::kShip},
        {"to_building_yard", Ep1::kYard},
        {"to_troy_day", Ep1::kTroyDay},
        // The courtyard of the first slice stays a side trip from the camp.
        {"to_demo_walk", kDemoWalk}},
       {},
       ""},
      {"greeks_camp/canopy_increase_dialog", Kind::CloseUp, 0x4A3A2A, 0x6A5238,
       {{"woods"}, {"woods_shadow"}, Hidden("firewood"), Played("use_axe"), Taken("plane"),
        Taken("vine_bottle_ep1")},
       {{"to_use_ax_on_woods", "", {"ax"}}},
       {"firewood", "plane", "vine_bottle_ep1"},
       ""},
      {"greeks_camp/near_tent_increase_dialog", Kind::CloseUp, 0x5A4A34, 0x7A6446,
       {{"symbols_scroll"}, Shown("athena_roll_part_2")},
       {{"to_code_helper"}},
       {"athena_roll_part_2"},
       ""},
      {"ship", Kind::Walk, 0x7FA8D8, 0x7A5A3A,
       // The saw lies in the tent, under the closed tent until the player opens it.
       {{"basket_lid"}, Hidden("basket_lid_on_ground"), {"lattice"}, {"tent_close", false, false, 0, "saw"},
        Hidden("tent_open"), Lying("saw"), {"kelvora_box"}, Hidden("kelvora_box_open")},
       {Saying({"to_basket_lid"}, 4860),
        Saying({"to_basket_increase_text"}, 4861),
        {"to_basket_increase", Level("ship/basket_increase_dialog"), {}, false},
        {"to_lattice", Ep1::kLuggage},
        {"to_luggage_space_puzzle_part", Level("luggage_space"), {}, false},
        {"to_luggage_space_hammer", Level("luggage_space_hammer"), {}, false},
        {"to_ship_chest_ep1", Ep1::kShipChest},
        {"to_boiler", Level("ship/boiler_increase_dialog")},
        {"use_tent_close", "", {}, true, "", "tent_close"},
        {"to_amfoea_with_water_increase", Ep1::kAmfora, {}, false},
        {"to_greeks_camp", Ep1::kCamp}},
       {},
       ""},
      {"ship/basket_increase_dialog", Kind::CloseUp, 0x6A5A3A, 0x8A7450,
       {Taken("flint")},
       {},
       {"flint"},
       ""},
      ShipChestScene(),
      {"ship/to_luggage_increase_dialog", Kind::CloseUp, 0x3A3A3A, 0x5A5246,
       {Hidden("key"), {"lock"}, {"lock_shadow"}, Played("oiler"), {"oil"}, {"key_turn"}},
       {{"to_use_key_ep1", "", {"key_ep1"}},
        Heard({"to_use_oiler_ep1", "", {"oiler_ep1"}, false}),
        {"to_use_key_after_oiler_ep1", "", {}, false}},
       {},
       ""},
      {"ship/boiler_increase_dialog", Kind::CloseUp, 0x3A2A22, 0x5A4434,
       {Shown("athena_roll_part_3"), Taken("spoon_ep1")},
       {},
       {"athena_roll_part_3", "spoon_ep1"},
       ""},
      {"ship/amfora_increase_dialog", Kind::CloseUp, 0x4A5A6A, 0x6A6A5A,
       {Played("vine_bottle_with_water_ep1")},
       {{"to_water_in_amfora", "", {"vine_bottle_ep1"}}},
       {},
       ""},
      // The luggage space behind the lattice gives the chip first, the hammer later.
      Search("luggage_space", 0x3A3428, 0x5A4E3A,
       {{"ropes"}, Taken("sandal"), Taken("bowl"), Taken("oil_lamp")},
       {},
       "ship", "puzzle_part_ep1",
       {{4830, "sandal"}, {4831, "bowl"}, {4832, "oil_lamp"}}),
      Search("luggage_space_hammer", 0x3A3428, 0x5A4E3A,
       {{"ropes"}, Taken("helmet"), Taken("jug"), Taken("net")},
       {},
       "ship", "hammer",
       {{4833, "helmet"}, {4834, "jug"}, {4835, "net"}}),
      {"troy_day", Kind::Walk, 0x8AB8E8, 0xC8B078,
       {{"axe"}, Shown("athena_roll_part_1")},
       {{"to_chest_increase_dialog_ep1", Ep1::kTroyChest},
        // Athena's scene shows the roll's part and opens the zone that takes it.
        {"to_take_roll_part_on_troy_day", "", {}, false, "", "athena_roll_part_1"},
        {"to_greeks_camp", Ep1::kCamp},
        {"to_agamemnon_ship", Ep1::kAgamemnon}},
       {},
       ""},
      // The chest: the incense lies under its lid, which the lock keeps shut.
      {"troy_day/increase_dialog", Kind::Chest, 0x5A4028, 0x7A5A38,
       {Taken("ax"), Taken("oiler_ep1"), Taken("incense"), Lid("chest_lid_closed", "incense", false),
        Lid("chest_lid_half_closed", "incense", true), Hidden("chest_lid_opened"), {"sign_1_1"}, {"sign_2_1"},
        {"sign_3_1"}, {"code"}},
       {{"to_chest"}},
       {"ax", "oiler_ep1", "incense"},
       ""},
      {"building_yard", Kind::Walk, 0x9AC0E0, 0xA8905E,
       {Hidden("athena_roll_part_4"), Hidden("ax_place"), Hidden("hammer_place"), Hidden("plane_place"),
        Hidden("saw_place"), {"carpenter"}, {"carpenter_head_profile"}, {"carpenter_head_unface"},
        {"carpenter_head_unface_silent"}, {"carpenters_hand"}, {"tool_axe"}, {"tool_hammer"},
        {"tool_plane"}, {"tool_saw"}, Played("use_spoon"), Played("falling_roll_part"),
        // The tools laid on the yard get pictures of these names.
        Hidden("ax"), Hidden("saw"), Hidden("plane"), Hidden("hammer")},
       {Heard({"to_woodworker_show_roll", "", {"athena_roll", "agamemnon_ring_ep1"}, false}),
        Heard({"to_woodworker_wait_nails", "", {"box_nail_ep1", "ax", "saw", "plane", "hammer"}, false}),
        Heard({"to_woodworker_wait_instruments", "", {"ax", "saw", "plane", "hammer"}, false}),
        {"to_woodworker"},
        {"use_ax_place", "", {"ax"}, false},
        {"use_saw_place", "", {"saw"}, false},
        {"use_plane_place", "", {"plane"}, false},
        {"use_hammer_place", "", {"hammer"}, false},
        {"use_spoon_ep1", "", {"spoon_ep1"}, false},
        Saying({"soup_text"}, 4862),
        {"to_greeks_camp", Ep1::kCamp}},
       {},
       ""},
      {"agamemnon_ship", Kind::Walk, 0x6A98C8, 0x6A4A2A,
       {{"blinds_closed"}, Hidden("box_01_open"), Hidden("box_02_open"), {"box_cover"},
        Hidden("box_cover_on_ground"), {"nails_box"}, Hidden("nails_box_open"), {"hoplite"},
        {"hoplite_head"}, Shown("athena_roll_part_6")},
       {Saying({"to_open_boxes"}, 4863),
        {"to_boxes_increase", Ep1::kBoxes, {}, false},
        Saying({"to_open_canopy"}, 4864),
        {"to_canopy_ho", Level("canopy_hidden"), {}, false},
        {"to_canopy_increase", Level("agamemnon_ship/canopy_increase_dialog")},
        Saying({"to_agamemnon_ship_inside_fake"}, 4865),
        {"to_agamemnon_ship_inside", Ep1::kAgamemnonInside, {}, false},
        {"to_agamemnon_ship_tent", Level("agamemnon_ship_tent")},
        {"to_troy_day", Ep1::kTroyDay}},
       {"athena_roll_part_6"},
       ""},
      {"agamemnon_ship/canopy_increase_dialog", Kind::CloseUp, 0x4A4A3A, 0x6A6A50,
       {Taken("box_nail_2_ep1")},
       {},
       {"box_nail_2_ep1"},
       ""},
      {"agamemnon_ship/boxes_increase_dialog", Kind::CloseUp, 0x4A3422, 0x6A4C30,
       // The nail lies in the third box, under its lid until the chisel opens it.
       {{"lid_1"}, {"lid_2"}, {"lid_3", false, false, 0, "box_nail_1_ep1"}, Played("use_chisel_1"),
        Played("use_chisel_2"), Played("use_chisel_3"), Lying("box_nail_1_ep1")},
       {{"to_boxes_lid_1_ep1", "", {"chisel_ep1"}},
        {"to_boxes_lid_2_ep1", "", {"chisel_ep1"}},
        {"to_boxes_lid_3_ep1", "", {"chisel_ep1"}},
        Saying({"to_box_feathers_ep1", "", {}, false}, 4866),
        Saying({"to_box_crockery_ep1", "", {}, false}, 4867)},
       {},
       ""},
      // Under Agamemnon's canopy: the arrows put into the target, the sacks cut open for
      // their salt. The arrows take the second place, where the casual sparkle the game
      // gives them falls (245, 370).
      Search("canopy_hidden", 0x5A4A3A, 0x7A6248,
       {{"target"}, Taken("arrows"), Shown("target_completed"), Taken("knife"), {"sacks"},
        Hidden("sacks_completed"), Shown("salt"), Hidden("salt_"), Taken("rope"), Taken("shield"), Taken("torch")},
       {UseOn("to_use_arrows_on_target_ep1", "arrows", "target"), UseOn("to_use_knife_on_sacks_ep1", "knife", "sacks")},
       "greeks_camp", "copper_vat",
       {{4836, "target_completed", "", "arrows target"},
        {4837, "salt", "", "knife sacks"},
        {4838, "rope"},
        {4839, "shield"},
        {4840, "torch"}}),
      // Agamemnon's tent, where every line is made from two things.
      Search("agamemnon_ship_tent", 0x4A3A4A, 0x6A5060,
       {Taken("cork"), Hidden("wine_effluence"), {"wine_jug"}, Shown("wine_jug_completed"), Taken("candlestics"),
        Shown("candlestics_completed"), {"fire"}, {"watermelon"}, Hidden("watermelon_completed"),
        Shown("watermelon_piece"), Taken("knife"), {"sun"}, Taken("sun_part"), Shown("sun_completed"),
        Taken("peach"), {"basket2"}, Shown("basket2_completed")},
       {UseOn("to_use_cork_ep1", "cork", "wine_jug"), UseOn("to_use_candle_on_fire_ep1", "candlestics", "fire"),
        UseOn("to_use_knife_on_watermelon_ep1", "knife", "watermelon"), UseOn("to_use_sun_part_ep1", "sun_part", "sun"),
        UseOn("to_use_peach_on_basket", "peach", "basket2")},
       "agamemnon_ship", "",
       {{4841, "wine_jug_completed", "", "cork wine_jug"},
        {4842, "candlestics_completed", "", "candlestics fire"},
        {4843, "watermelon_piece", "", "knife watermelon"},
        {4844, "sun_completed", "", "sun_part sun"},
        {4845, "basket2_completed", "", "peach basket2"}}),
      // Kelvora's tent gives her key first, her chisel later; her bracelet lies in her chest.
      Search("kelvoras_tent", 0x5A3A4A, 0x7A5A5A,
       {Cover("chest_lid"), Hidden("bracelet"), Taken("comb"), Taken("mirror"), Taken("spindle")},
       {},
       "greeks_camp", "key_ep1",
       {{4846, "bracelet", "chest_lid"}, {4847, "comb"}, {4848, "mirror"}, {4849, "spindle"}}),
      Search("kelvoras_tent_chisel", 0x5A3A4A, 0x7A5A5A,
       {{"chest_lid"}, Taken("distaff"), Taken("sandal"), Taken("bead")},
       {},
       "greeks_camp", "chisel_ep1",
       {{4850, "distaff"}, {4830, "sandal"}, {4851, "bead"}}),
      {"agamemnon_ship_inside", Kind::Walk, 0x3A2A1A, 0x5A3A22,
       {{"agamemnon"}, {"agamemnon_hand_left"}, {"agamemnon_hand_right"}, {"agamemnon_ring"},
        {"agamemnon_ring_ep1"}},
       {Heard({"to_agamemnon_show_roll", "", {"athena_roll"}}),
        {"to_agamemnon_after_cards"},
        {"to_agamemnon_ship", Ep1::kAgamemnon}},
       {},
       ""},
      {"dialog_with_athena", Kind::CutScene, 0x2A3A6A, 0x8A7A5A,
       {{"athena"}, {"hair_01"}, {"athena_scroll", false, false, kScrollFrames}, {"bung_1"}, {"parus_2"}, {"parus_3"}, {"parus_4"}, {"parus_5"},
        {"parus_f"}, {"snast_1"}, {"dialog_with_atena_dust_01"}, {"dialog_with_atena_dust_02"}},
       {},
       {},
       Ep1::kCamp},
      // The end of the demo stands as a bare scene; the episode's puzzle boards are the
      // boards hall's (DemoBoards), its opening and ending DemoCutScene's.
      {"end_demo", Kind::Walk, 0x202030, 0x303040, {}, {}, {}, ""},
  };
}


std::vector<StoryItem> Items() {
  return {
      {"firewood", 4801, {}},          {"copper_vat", 4802, {}},
      {"flint", 4803, {}},             {"herbs", 4804, {}},
      {"incense", 4805, {}},           {"ax", 4806, {}},
      {"saw", 4807, {}},               {"plane", 4808, {}},
      {"hammer", 4809, {}},            {"chisel_ep1", 4810, {}},
      {"key_ep1", 4811, {}},           {"oiler_ep1", 4812, {}},
      {"puzzle_part_ep1", 4813, {}},   {"vine_bottle_ep1", 4814, {}},
      {"vine_bottle_with_water_ep1", 4815, {}},
      {"spoon_ep1", 4816, {}},         {"agamemnon_ring_ep1", 4817, {}},
      {"athena_roll", 4818,
       {"athena_roll_part_1", "athena_roll_part_2", "athena_roll_part_3", "athena_roll_part_4",
        "athena_roll_part_5", "athena_roll_part_6"}},
      {"box_nail_ep1", 4819, {"box_nail_1_ep1", "box_nail_2_ep1"}},
  };
}


std::vector<std::string> Animations() {
  return {
    "data/animations/ep_1/agamemnon_ship/boxes_increase_dialog/lid_1_opening.anm",
    "data/animations/ep_1/agamemnon_ship/boxes_increase_dialog/lid_2_opening.anm",
    "data/animations/ep_1/agamemnon_ship/boxes_increase_dialog/lid_3_opening.anm",
    "data/animations/ep_1/agamemnon_ship/hoplite_head_talk.anm",
    "data/animations/ep_1/agamemnon_ship/hoplite_talk.anm",
    "data/animations/ep_1/agamemnon_ship_inside/agamemnon_hand_left_talk.anm",
    "data/animations/ep_1/agamemnon_ship_inside/agamemnon_hand_right_talk.anm",
    "data/animations/ep_1/agamemnon_ship_inside/agamemnon_ring_talk.anm",
    "data/animations/ep_1/agamemnon_ship_inside/agamemnon_talk.anm",
    "data/animations/ep_1/agamemnon_ship_inside/get_agamemnon_ring.anm",
    "data/animations/ep_1/agamemnon_ship_tent/cork.anm",
    "data/animations/ep_1/building_yard/instruments_contours.anm",
    "data/animations/ep_1/greeks_camp/bung_1_wind.anm",
    "data/animations/ep_1/greeks_camp/parus_2_wind.anm",
    "data/animations/ep_1/greeks_camp/parus_3_wind.anm",
    "data/animations/ep_1/greeks_camp/parus_4_wind.anm",
    "data/animations/ep_1/greeks_camp/parus_5_wind.anm",
    "data/animations/ep_1/greeks_camp/parus_big_wind.anm",
    "data/animations/ep_1/greeks_camp/snast_1_wind.anm",
  };
}


// The tools the carpenter's yard shows where their places were.
std::vector<std::pair<std::string, std::string>> YardTools() {
  std::vector<std::pair<std::string, std::string>> tools;
  for (const char* tool : {"ax", "saw", "plane", "hammer"})
    tools.emplace_back(std::string("images/ep_1/building_yard/") + tool + ".png", tool);
  return tools;
}

constexpr int kThingWidth = StoryLayout::kThingWidth, kThingHeight = StoryLayout::kThingHeight;

// A symbol of the lock, centred on the point.
Shape Symbol(int symbol, float cx, float cy, float size) {
  switch (symbol) {
    case 1: return Circle(cx, cy, size);
    case 2: return Polygon({{cx, cy - size}, {cx + size, cy + size * 0.8f}, {cx - size, cy + size * 0.8f}});
    case 3: return RoundedRect(cx - size, cy - size, cx + size, cy + size, size * 0.2f);
    default: return Polygon({{cx, cy - size}, {cx + size, cy}, {cx, cy + size}, {cx - size, cy}});
  }
}

// Each wheel of the lock on a colour of its own, showing one of its symbols.
DemoCanvas WheelPicture(int wheel, int symbol) {
  DemoCanvas canvas = StoryPlaque(WheelImage(wheel, 1), L"");
  canvas.fill(Symbol(symbol, kThingWidth / 2.0f, kThingHeight / 2.0f, 26), RgbaOf(0xFFFFFF));
  return canvas;
}

// A note that gives the lock's solution: its symbols side by side. It is read, not clicked,
// so it is drawn as scenery is.
DemoCanvas SolutionNote(const std::string& name) {
  DemoCanvas canvas = StoryDecor(name);
  for (int wheel = 0; wheel < kWheels; ++wheel)
    canvas.fill(Symbol(kSolution[wheel], 22.0f + 33.0f * float(wheel), kThingHeight / 2.0f, 12), RgbaOf(0xFFFFFF));
  return canvas;
}

// The code copied beside its task in the task list. The list writes its tasks from x 110
// and this picture 72 past the task's widest line, so its first 38 columns lie over the
// task's last letters and stay clear.
constexpr int kCodeOverText = 110 - 72, kCodeStep = 26;

DemoCanvas CodeToTasks() {
  DemoCanvas canvas(kCodeOverText + 10 + kWheels * kCodeStep, kCodeStep);
  for (int wheel = 0; wheel < kWheels; ++wheel) {
    const Shape symbol = Symbol(kSolution[wheel], float(kCodeOverText + 10 + kCodeStep / 2 + kCodeStep * wheel),
                                kCodeStep / 2.0f, 9);
    canvas.fill(Grown(symbol, 2), RgbaOf(0x140C04));
    canvas.fill(symbol, RgbaOf(0xFFFFFF));
  }
  return canvas;
}

std::string Picture(const std::string& key, const std::string& name) {
  return "images/levels/ep_1/" + key + "/" + name + ".png";
}

// The lock's pictures: every symbol of each wheel, and the symbols scroll of the camp and
// the chest's note showing the solution.
void DrawTheLock(std::vector<DemoPicture>& pictures) {
  const auto draw = [&pictures](const std::string& path, std::function<DemoCanvas()> canvas) {
    for (DemoPicture& picture : pictures)
      if (picture.path == path) {
        picture.draw = canvas;
        return;
      }
    pictures.push_back({path, canvas});
  };
  for (int wheel = 1; wheel <= kWheels; ++wheel)
    for (int symbol = 1; symbol <= kSymbols; ++symbol)
      draw(Picture(kChest, WheelImage(wheel, symbol)), [wheel, symbol] { return WheelPicture(wheel, symbol); });
  draw(Picture("greeks_camp/near_tent_increase_dialog", "symbols_scroll"), [] { return SolutionNote("symbols_scroll"); });
  draw(Picture(kChest, "code"), [] { return SolutionNote("code"); });
  draw("images/ep_1/greeks_camp/near_tent_increase_dialog/code_to_tasks.png", CodeToTasks);
}

// What the chest's lock asks of its level.
void CheckThePuzzles(std::vector<DemoLevel>& levels) {
  for (DemoLevel& level : levels) {
    if (level.path == Level(kChest)) {
      level.texts = {370, 373, 378};
      level.sounds = {"sounds/ep_1/troy_day/chest_lid_change_symbol", "sounds/ep_1/troy_day/chest_lid_opened",
                      "sounds/ep_1/kelvoras_tent/chest_lid_close"};
    }
  }
}

std::vector<std::pair<int, const wchar_t*>> Texts() {
  return {
      {3010, L"\"You called, and I came. The fire speaks of a faithful man.\""},
      {3011, L"\"My roll will show you the way into the city. The wind has scattered it: gather its six parts.\""},
      {3012, L"\"Then build what the roll shows, and Troy is yours.\""},
      {311, L"The chip fits: the chest's puzzle can be played now."},
      {370, L"The carpenter says the chest opens with the right symbols."},
      {373, L"A chest with strange symbols on its lid."},
      {378, L"The lid is locked: the symbols must be set right."},
      {400, L"The fireplace needs wood first."},
      {401, L"There is nothing to light yet."},
      {412, L"The wood is laid. A copper vat must still hang over it, and a flint lights it."},
      {413, L"The wood and the vat are ready: a flint will light the fire."},
      {607, L"The carpenter is busy."},
      {608, L"\"That chest? Its lid answers to the symbols of the tent.\""},
      {609, L"\"Show me something worth my time.\""},
      {610, L"\"Athena's roll! I must know more. Find me a sign from the king.\""},
      {611, L"\"The king's ring! Bring me my tools and nails, and the horse will be built.\""},
      {614, L"\"Nails! Now the tools.\""},
      {615, L"\"Is that the king's ring you have?\""},
      {641, L"Here the demo ends. Thank you for playing!"},
      {Ep1::kTaskGatherPartsOfAthenaRoll, L"Gather the parts of Athena's roll"},
      {Ep1::kTaskHaveCarpenterBuildHorse, L"Have the carpenter build the horse"},
      {Ep1::kTaskFindOutWhatRollMeans, L"Find out what the roll means"},
      {Ep1::kTaskReadSymbolsOfChest, L"Read the symbols of the chest"},
      {Ep1::kTaskLightFire, L"Light the fire"},
      {Ep1::kTaskPutVatOnFire, L"Put the vat on the fire"},
      {Ep1::kTaskPrepareOffering, L"Prepare the offering"},
      {Ep1::kTaskBringCarpenterHisTools, L"Bring the carpenter his tools"},
      {Ep1::kTaskBringCarpenterNails, L"Bring the carpenter nails"},
      {Ep1::kTaskShowRollToAgamemnon, L"Show the roll to Agamemnon"},
      {4401, L"\"A roll from Athena? Play me for it.\""},
      {4860, L"You lift the basket's lid."},
      {4861, L"The basket is shut under its lid."},
      {4862, L"A pot of the carpenter's soup."},
      {4863, L"You lift the cover off the boxes."},
      {4864, L"You draw the canopy's blinds open."},
      {4865, L"The guard lets no one into the king's ship."},
      {4866, L"The box is full of feathers."},
      {4867, L"The box holds crockery."},
      {4402, L"Agamemnon gives you his ring."},
      {4801, L"Firewood"},
      {4802, L"Copper vat"},
      {4803, L"Flint"},
      {4804, L"Herbs"},
      {4805, L"Incense"},
      {4806, L"Ax"},
      {4807, L"Saw"},
      {4808, L"Plane"},
      {4809, L"Hammer"},
      {4810, L"Chisel"},
      {4811, L"Key"},
      {4812, L"Oiler"},
      {4813, L"Chip"},
      {4814, L"Wine bottle"},
      {4815, L"Bottle of water"},
      {4816, L"Spoon"},
      {4817, L"Agamemnon's ring"},
      {4818, L"Athena's roll"},
      {4819, L"Box of nails"},
      {4830, L"Sandal"},
      {4831, L"Bowl"},
      {4832, L"Oil lamp"},
      {4833, L"Helmet"},
      {4834, L"Jug"},
      {4835, L"Net"},
      {4836, L"Arrows in the target"},
      {4837, L"Salt"},
      {4838, L"Rope"},
      {4839, L"Shield"},
      {4840, L"Torch"},
      {4841, L"Jug of wine"},
      {4842, L"Lit candle"},
      {4843, L"Piece of watermelon"},
      {4844, L"Sun"},
      {4845, L"Basket of peaches"},
      {4846, L"Bracelet"},
      {4847, L"Comb"},
      {4848, L"Mirror"},
      {4849, L"Spindle"},
      {4850, L"Distaff"},
      {4851, L"Bead"},
  };
}

std::vector<DemoTone> Tones() {
  return {
      {"sounds/ep_1/greeks_camp/fire_fireplace.wav", 120, 2.0f, 0.5f},
      {"sounds/ep_1/greeks_camp/use_flint.wav", 2600, 0.12f, 40},
      {"sounds/ep_1/ship/to_luggage_increase_dialog/rusted_lock.wav", 260, 0.3f, 15},
      {"sounds/ep_1/building_yard/build_horse_parts.wav", 330, 0.4f, 12},
      {"sounds/ep_1/troy_day/chest_lid_change_symbol.wav", 880, 0.08f, 40},
      {"sounds/ep_1/troy_day/chest_lid_opened.wav", 520, 0.5f, 8},
      {"sounds/ep_1/kelvoras_tent/chest_lid_close.wav", 180, 0.3f, 14},
  };
}

}  // namespace

DemoEpisode DemoEpisode1() {
  StoryEpisode story;
  story.episode = 1;
  story.scenes = Scenes();
  story.items = Items();
  story.phrases["dialog_with_athena"] = {3010, 3011, 3012};
  story.animations = Animations();
  story.plaques = YardTools();
  story.hints = DemoEpisode1Hints();
  story.texts = Texts();
  story.tones = Tones();
  DemoEpisode episode = BuildStoryEpisode(story);
  DrawTheLock(episode.pictures);
  CheckThePuzzles(episode.levels);
  LayOutShipChest(episode);
  return episode;
}

}  // namespace tools
