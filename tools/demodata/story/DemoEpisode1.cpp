#include "tools/demodata/story/DemoEpisode1.h"

#include "tools/demodata/story/DemoStoryLayout.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

namespace tools {

namespace {

// In the order of the level types they are written as.
enum class Kind { Walk, CloseUp, HiddenObject, CutScene, Chest };

// Athena's scroll unrolls past the frame at which the wind blows through the camp.
constexpr int kScrollFrames = 100;

// A picture of the scene under the name the story knows it by.
struct Thing {
  Thing(const char* name, bool startsHidden = false, bool clickable = false, int frames = 0, const char* covers = "")
      : name(name), startsHidden(startsHidden), clickable(clickable), frames(frames), covers(covers) {}
  std::string name;
  bool startsHidden;
  bool clickable;
  // Frames of the animation it plays once, which must end for the game to go on; 0 for none.
  int frames;
  // The thing it lies over, at its place one layer up; empty for a place of its own.
  std::string covers;
};

struct Zone {
  Zone(const char* name, std::string to = {}, std::vector<std::string> accepts = {}, bool enabled = true,
       const char* over = "")
      : name(name), to(std::move(to)), accepts(std::move(accepts)), enabled(enabled), over(over) {}
  std::string name;
  // The level the zone leads to, or empty.
  std::string to;
  // Items the zone takes.
  std::vector<std::string> accepts;
  bool enabled;
  // The thing whose picture the zone lies on; empty for a plate of its own in the band.
  std::string over;
};

// A hidden-object scene's use zone: the thing carried onto the other one there.
Zone UseOn(const char* name, const char* carried, const char* onto) { return {name, "", {carried}, true, onto}; }

// A line of a hidden-object list: the text naming it, what is found for it, and the cover
// to open or the two things to put together first.
struct Line {
  int text;
  const char* part;
  const char* cover = "";
  const char* made = "";
};

struct Scene {
  std::string key;  // "greeks_camp", "ship/chest_increase_dialog"...
  Kind kind;
  uint32_t sky, ground;
  std::vector<Thing> things;
  std::vector<Zone> zones;
  std::vector<std::string> onGround;
  // The level a hidden-object scene or a cut scene goes on to.
  std::string next;
  // The item a hidden-object scene gives once its list is found.
  std::string found = "";
  int episode = 1;
  // A hidden-object scene's list.
  std::vector<Line> list = {};
};

std::string Episode(int episode) { return "ep_" + std::to_string(episode) + "/"; }
std::string LevelFolder(const std::string& key, int episode = 1) { return "data/levels/" + Episode(episode) + key + "/"; }
std::string LevelFile(const std::string& key, int episode = 1) {
  return LevelFolder(key, episode) + key.substr(key.find_last_of('/') + 1) + ".xml";
}
std::string LevelFile(const Scene& scene) { return LevelFile(scene.key, scene.episode); }
std::string ImageFolder(const Scene& scene) { return "images/levels/" + Episode(scene.episode) + scene.key + "/"; }

const std::string kDemoWalk = "data/levels/ep_1/demo_walk/demo_walk.xml";

Thing Hidden(const char* name) { return {name, true, false}; }
Thing Taken(const char* name) { return {name, false, true}; }
// A piece the story shows at some point and the player then picks up.
Thing Shown(const char* name) { return {name, true, true}; }
// An item in view that the story lays out to be taken.
Thing Lying(const char* name) { return Taken(name); }
// A picture the story shows playing once, input waiting for its end.
Thing Played(const char* name, int frames = 6) { return {name, true, false, frames}; }
// A cover that a click opens and closes, with a picture of it open.
Thing Cover(const char* name) { return {name, false, true}; }
// A lid over what lies under it, clicked to open.
Thing Lid(const char* name, const char* covers, bool startsHidden) { return {name, startsHidden, true, 0, covers}; }

// The chest's lock: three wheels of four symbols each, the solution, and the note that
// shows the solution once the symbols scroll was read.
constexpr int kWheels = 3, kSymbols = 4;
const int kSolution[kWheels] = {4, 2, 3};
std::string WheelImage(int wheel, int symbol) {
  return "sign_" + std::to_string(wheel) + "_" + std::to_string(symbol);
}

// The scenes of the episode; the objects and zones the story names, where they belong.
const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> scenes = {
      {"greeks_camp", Kind::Walk, 0x6C9BD2, 0xB89A6A,
       {Hidden("woods_on_fireplace"), Hidden("copper_vat_on_fire"), Hidden("fireplace_fire"),
        Played("flint_kremen"), Played("flint_kresalo"), Played("flint_trut"), Hidden("sparks_to_fire"),
        Played("use_herbs"), Hidden("use_herbs_pt"), Played("use_incense_1"), Played("use_incense_2"),
        Played("water_from_two_bottles"), Played("use_bottle"), Hidden("wine_on_fire"),
        Hidden("water_from_bottle"), Shown("athena_roll_part_5")},
       {{"use_fireplace", "", {"firewood", "copper_vat", "flint"}},
        {"use_copper_vat_on_fire", "", {"herbs", "incense"}, false},
        {"use_vine_bottle_with_water_ep1", "", {"vine_bottle_with_water_ep1"}, false},
        {"canopy_increase_dialog", LevelFile("greeks_camp/canopy_increase_dialog")},
        {"near_tent_increase_dialog", LevelFile("greeks_camp/near_tent_increase_dialog")},
        {"to_kelvoras_tent_chisel", LevelFile("kelvoras_tent_chisel"), {}, false},
        {"to_kelvoras_tent_key", LevelFile("kelvoras_tent"), {}, false},
        {"to_ship", LevelFile("ship")},
        {"to_building_yard", LevelFile("building_yard")},
        {"to_troy_day", LevelFile("troy_day")},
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
       {{"basket_lid"}, Hidden("basket_lid_on_ground"), {"lattice"}, {"tent_close"}, Hidden("tent_open"),
        Lying("saw")},
       {{"to_basket_lid"},
        {"to_basket_increase_text"},
        {"to_basket_increase", LevelFile("ship/basket_increase_dialog"), {}, false},
        {"to_lattice", LevelFile("ship/to_luggage_increase_dialog")},
        {"to_luggage_space_puzzle_part", LevelFile("luggage_space"), {}, false},
        {"to_luggage_space_hammer", LevelFile("luggage_space_hammer"), {}, false},
        {"to_ship_chest_ep1", LevelFile("ship/chest_increase_dialog")},
        {"to_boiler", LevelFile("ship/boiler_increase_dialog")},
        {"use_tent_close"},
        {"to_amfoea_with_water_increase", LevelFile("ship/amfora_increase_dialog"), {}, false},
        {"to_greeks_camp", LevelFile("greeks_camp")}},
       {},
       ""},
      {"ship/basket_increase_dialog", Kind::CloseUp, 0x6A5A3A, 0x8A7450,
       {Taken("flint")},
       {},
       {"flint"},
       ""},
      {"ship/chest_increase_dialog", Kind::CloseUp, 0x5A3A20, 0x7A5230,
       {Hidden("chip_11"), Taken("herbs")},
       {{"to_use_puzzle_part_ep1", "", {"puzzle_part_ep1"}}},
       {"herbs"},
       ""},
      {"ship/to_luggage_increase_dialog", Kind::CloseUp, 0x3A3A3A, 0x5A5246,
       {Hidden("key"), {"lock"}, {"lock_shadow"}, Played("oiler"), {"oil"}, {"key_turn"}},
       {{"to_use_key_ep1", "", {"key_ep1"}},
        {"to_use_oiler_ep1", "", {"oiler_ep1"}, false},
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
      {"luggage_space", Kind::HiddenObject, 0x3A3428, 0x5A4E3A,
       {{"ropes"}, Taken("sandal"), Taken("bowl"), Taken("oil_lamp")},
       {},
       {},
       LevelFile("ship"),
       "puzzle_part_ep1",
       1,
       {{4830, "sandal"}, {4831, "bowl"}, {4832, "oil_lamp"}}},
      {"luggage_space_hammer", Kind::HiddenObject, 0x3A3428, 0x5A4E3A,
       {{"ropes"}, Taken("helmet"), Taken("jug"), Taken("net")},
       {},
       {},
       LevelFile("ship"),
       "hammer",
       1,
       {{4833, "helmet"}, {4834, "jug"}, {4835, "net"}}},
      {"troy_day", Kind::Walk, 0x8AB8E8, 0xC8B078,
       {{"axe"}, Shown("athena_roll_part_1")},
       {{"to_chest_increase_dialog_ep1", LevelFile("troy_day/increase_dialog")},
        {"to_take_roll_part_on_troy_day", "", {}, false},
        {"to_greeks_camp", LevelFile("greeks_camp")},
        {"to_agamemnon_ship", LevelFile("agamemnon_ship")}},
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
       {{"to_woodworker_show_roll", "", {"athena_roll", "agamemnon_ring_ep1"}, false},
        {"to_woodworker_wait_nails", "", {"box_nail_ep1", "ax", "saw", "plane", "hammer"}, false},
        {"to_woodworker_wait_instruments", "", {"ax", "saw", "plane", "hammer"}, false},
        {"to_woodworker"},
        {"use_ax_place", "", {"ax"}, false},
        {"use_saw_place", "", {"saw"}, false},
        {"use_plane_place", "", {"plane"}, false},
        {"use_hammer_place", "", {"hammer"}, false},
        {"use_spoon_ep1", "", {"spoon_ep1"}, false},
        {"soup_text"},
        {"to_greeks_camp", LevelFile("greeks_camp")}},
       {},
       ""},
      {"agamemnon_ship", Kind::Walk, 0x6A98C8, 0x6A4A2A,
       {{"blinds_closed"}, Hidden("box_01_open"), Hidden("box_02_open"), {"box_cover"},
        Hidden("box_cover_on_ground"), {"nails_box"}, Hidden("nails_box_open"), {"hoplite"},
        {"hoplite_head"}, Shown("athena_roll_part_6")},
       {{"to_open_boxes"},
        {"to_boxes_increase", LevelFile("agamemnon_ship/boxes_increase_dialog"), {}, false},
        {"to_open_canopy"},
        {"to_canopy_ho", LevelFile("agamemnon_ship/canopy_hidden"), {}, false},
        {"to_canopy_increase", LevelFile("agamemnon_ship/canopy_increase_dialog")},
        {"to_agamemnon_ship_inside_fake"},
        {"to_agamemnon_ship_inside", LevelFile("agamemnon_ship_inside"), {}, false},
        {"to_agamemnon_ship_tent", LevelFile("agamemnon_ship_tent")},
        {"to_troy_day", LevelFile("troy_day")}},
       {"athena_roll_part_6"},
       ""},
      {"agamemnon_ship/canopy_increase_dialog", Kind::CloseUp, 0x4A4A3A, 0x6A6A50,
       {Taken("box_nail_2_ep1")},
       {},
       {"box_nail_2_ep1"},
       ""},
      {"agamemnon_ship/boxes_increase_dialog", Kind::CloseUp, 0x4A3422, 0x6A4C30,
       {{"lid_1"}, {"lid_2"}, {"lid_3"}, Played("use_chisel_1"), Played("use_chisel_2"), Played("use_chisel_3"),
        Lying("box_nail_1_ep1")},
       {{"to_boxes_lid_1_ep1", "", {"chisel_ep1"}},
        {"to_boxes_lid_2_ep1", "", {"chisel_ep1"}},
        {"to_boxes_lid_3_ep1", "", {"chisel_ep1"}},
        {"to_box_feathers_ep1", "", {}, false},
        {"to_box_crockery_ep1", "", {}, false}},
       {},
       ""},
      // Under Agamemnon's canopy: the arrows put into the target, the sacks cut open for
      // their salt.
      {"agamemnon_ship/canopy_hidden", Kind::HiddenObject, 0x5A4A3A, 0x7A6248,
       {Taken("arrows"), {"target"}, Shown("target_completed"), Taken("knife"), {"sacks"},
        Hidden("sacks_completed"), Shown("salt"), Hidden("salt_"), Taken("rope"), Taken("shield"), Taken("torch")},
       {UseOn("to_use_arrows_on_target_ep1", "arrows", "target"), UseOn("to_use_knife_on_sacks_ep1", "knife", "sacks")},
       {},
       LevelFile("greeks_camp"),
       "copper_vat",
       1,
       {{4836, "target_completed", "", "arrows target"},
        {4837, "salt", "", "knife sacks"},
        {4838, "rope"},
        {4839, "shield"},
        {4840, "torch"}}},
      // Agamemnon's tent, where every line is made from two things.
      {"agamemnon_ship_tent", Kind::HiddenObject, 0x4A3A4A, 0x6A5060,
       {Taken("cork"), Hidden("wine_effluence"), {"wine_jug"}, Shown("wine_jug_completed"), Taken("candlestics"),
        Shown("candlestics_completed"), {"fire"}, {"watermelon"}, Hidden("watermelon_completed"),
        Shown("watermelon_piece"), Taken("knife"), {"sun"}, Taken("sun_part"), Shown("sun_completed"),
        Taken("peach"), {"basket2"}, Shown("basket2_completed")},
       {UseOn("to_use_cork_ep1", "cork", "wine_jug"), UseOn("to_use_candle_on_fire_ep1", "candlestics", "fire"),
        UseOn("to_use_knife_on_watermelon_ep1", "knife", "watermelon"), UseOn("to_use_sun_part_ep1", "sun_part", "sun"),
        UseOn("to_use_peach_on_basket", "peach", "basket2")},
       {},
       LevelFile("agamemnon_ship"),
       "",
       1,
       {{4841, "wine_jug_completed", "", "cork wine_jug"},
        {4842, "candlestics_completed", "", "candlestics fire"},
        {4843, "watermelon_piece", "", "knife watermelon"},
        {4844, "sun_completed", "", "sun_part sun"},
        {4845, "basket2_completed", "", "peach basket2"}}},
      // Kelvora's tent gives her key first, her chisel later; her bracelet lies in her chest.
      {"kelvoras_tent", Kind::HiddenObject, 0x5A3A4A, 0x7A5A5A,
       {Cover("chest_lid"), Hidden("bracelet"), Taken("comb"), Taken("mirror"), Taken("spindle")},
       {},
       {},
       LevelFile("greeks_camp"),
       "key_ep1",
       1,
       {{4846, "bracelet", "chest_lid"}, {4847, "comb"}, {4848, "mirror"}, {4849, "spindle"}}},
      {"kelvoras_tent_chisel", Kind::HiddenObject, 0x5A3A4A, 0x7A5A5A,
       {{"chest_lid"}, Taken("distaff"), Taken("sandal"), Taken("bead")},
       {},
       {},
       LevelFile("greeks_camp"),
       "chisel_ep1",
       1,
       {{4850, "distaff"}, {4830, "sandal"}, {4851, "bead"}}},
      {"agamemnon_ship_inside", Kind::Walk, 0x3A2A1A, 0x5A3A22,
       {{"agamemnon"}, {"agamemnon_hand_left"}, {"agamemnon_hand_right"}, {"agamemnon_ring"},
        {"agamemnon_ring_ep1"}},
       {{"to_agamemnon_show_roll", "", {"athena_roll"}},
        {"to_agamemnon_after_cards"},
        {"to_agamemnon_ship", LevelFile("agamemnon_ship")}},
       {},
       ""},
      {"dialog_with_athena", Kind::CutScene, 0x2A3A6A, 0x8A7A5A,
       {{"athena"}, {"hair_01"}, {"athena_scroll", false, false, kScrollFrames}, {"bung_1"}, {"parus_2"}, {"parus_3"}, {"parus_4"}, {"parus_5"},
        {"parus_f"}, {"snast_1"}, {"dialog_with_atena_dust_01"}, {"dialog_with_atena_dust_02"}},
       {},
       {},
       LevelFile("greeks_camp")},
      // The end of the demo stands as a bare scene; the episode's puzzle boards are the
      // boards hall's (DemoBoards).
      {"end_demo", Kind::Walk, 0x202030, 0x303040, {}, {}, {}, ""},
      {"end_cut_scene", Kind::CutScene, 0x1A2A4A, 0x4A3A2A, {{"wooden_horse"}}, {}, {}, LevelFile("shipwreck", 2)},
  };
  return scenes;
}

constexpr int kThingWidth = StoryLayout::kThingWidth, kThingHeight = StoryLayout::kThingHeight;

// The place of the scene's thing: things with a place of their own take the places in
// order; a covering thing takes the place of the thing it covers.
size_t PlaceOf(const Scene& scene, size_t index) {
  const std::string& covers = scene.things[index].covers;
  size_t place = 0;
  for (size_t i = 0; i < scene.things.size(); ++i) {
    if (covers.empty() ? i == index : scene.things[i].name == covers) return place;
    if (scene.things[i].covers.empty()) ++place;
  }
  return place;
}

// Zones lying on a thing have no plate of their own.
bool HasPlate(const Zone& zone) { return zone.over.empty(); }

size_t PlateIndex(const Scene& scene, size_t zone) {
  size_t index = 0;
  for (size_t i = 0; i < zone; ++i) index += HasPlate(scene.zones[i]) ? 1 : 0;
  return index;
}

StoryLayout LayoutOf(const Scene& scene) {
  size_t places = 0;
  for (const Thing& thing : scene.things) places += thing.covers.empty() ? 1 : 0;
  return StoryLayout(scene.kind == Kind::CloseUp || scene.kind == Kind::Chest,
                     PlateIndex(scene, scene.zones.size()), places);
}

DemoRect ThingAt(const Scene& scene, size_t index) { return LayoutOf(scene).Place(PlaceOf(scene, index)); }

Rgba ThingColour(const std::string& name) {
  uint32_t hash = 2166136261u;
  for (char c : name) hash = (hash ^ uint8_t(c)) * 16777619u;
  return RgbaOf(0x404040 | (hash & 0xBFBFBF));
}

// A zone on a thing covers its picture; the others take the band's plates in order.
DemoRect ZoneAt(const Scene& scene, size_t index) {
  const std::string& over = scene.zones[index].over;
  for (size_t i = 0; i < scene.things.size(); ++i)
    if (!over.empty() && scene.things[i].name == over) return ThingAt(scene, i);
  return LayoutOf(scene).Plate(PlateIndex(scene, index));
}

// Sky and ground, with a dark plate where each zone lies so that the player sees where to
// click.
DemoCanvas Backdrop(const Scene& scene) {
  const StoryLayout layout = LayoutOf(scene);
  const float w = float(layout.width()), h = float(layout.height()), horizon = float(layout.horizon());
  DemoCanvas canvas(layout.width(), layout.height());
  const Rgba sky = RgbaOf(scene.sky), ground = RgbaOf(scene.ground);
  canvas.fill(Box(0, 0, w, horizon), VerticalGradient(0, horizon, sky, Mix(sky, RgbaOf(0xFFFFFF), 0.5f)));
  canvas.fill(Box(0, horizon, w, h), VerticalGradient(horizon, h, ground, Mix(ground, RgbaOf(0), 0.4f)));
  for (size_t i = 0; i < scene.zones.size(); ++i) {
    if (!HasPlate(scene.zones[i])) continue;
    const DemoRect r = ZoneAt(scene, i);
    const Rgba colour = ThingColour(scene.zones[i].name);
    canvas.fill(RoundedRect(float(r.left), float(r.top), float(r.right), float(r.bottom), 12), Mix(colour, RgbaOf(0xFFFFFF), 0.5f));
    canvas.fill(RoundedRect(r.left + 4.0f, r.top + 4.0f, r.right - 4.0f, r.bottom - 4.0f, 9), Mix(colour, RgbaOf(0), 0.5f));
  }
  return canvas;
}

// A rounded plaque with a darker rim and transparent corners, so that it can be clicked.
DemoCanvas Plaque(const std::string& name) {
  DemoCanvas canvas(kThingWidth, kThingHeight);
  const Rgba colour = ThingColour(name);
  canvas.fill(RoundedRect(2, 2, kThingWidth - 2, kThingHeight - 2, 18), Mix(colour, RgbaOf(0), 0.4f));
  canvas.fill(RoundedRect(6, 6, kThingWidth - 6, kThingHeight - 6, 14), colour);
  return canvas;
}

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
  DemoCanvas canvas = Plaque(WheelImage(wheel, 1));
  canvas.fill(Symbol(symbol, kThingWidth / 2.0f, kThingHeight / 2.0f, 26), RgbaOf(0xFFFFFF));
  return canvas;
}

// The symbols scroll of the camp and the chest's note show the solution side by side.
const char* const kSolutionNotes[] = {"symbols_scroll", "code"};

DemoCanvas ThingPicture(const std::string& name) {
  DemoCanvas canvas = Plaque(name);
  if (std::find(std::begin(kSolutionNotes), std::end(kSolutionNotes), name) != std::end(kSolutionNotes))
    for (int wheel = 0; wheel < kWheels; ++wheel)
      canvas.fill(Symbol(kSolution[wheel], 22.0f + 33.0f * float(wheel), kThingHeight / 2.0f, 12), RgbaOf(0xFFFFFF));
  return canvas;
}

std::string Background(const Scene& scene) {
  return ImageFolder(scene) + "background.jpg";
}
std::string ThingImage(const Scene& scene, const Thing& thing) {
  return ImageFolder(scene) + thing.name + ".png";
}

std::string ThingAnimation(const Scene& scene, const Thing& thing) {
  return thing.frames ? "data/animations/ep_1/" + scene.key + "/" + thing.name + ".anm" : "";
}

// Its frames swell the picture a little and bring it back.
std::string PlayedOnce(int frames) {
  std::vector<std::string> keys;
  for (int i = 0; i < frames; ++i) {
    const std::string scale = std::to_string(1 + 0.1f * float(i % 2));
    keys.push_back("0 0 0 " + scale + " " + scale);
  }
  return AnimationFile(25, keys);
}

std::vector<DemoSceneObject> Objects(const Scene& scene) {
  std::vector<DemoSceneObject> objects{{Background(scene), 0, 0, -255}};
  for (size_t i = 0; i < scene.things.size(); ++i) {
    const Thing& thing = scene.things[i];
    const int layer = thing.covers.empty() ? 2 : 3;
    const DemoRect place = ThingAt(scene, i);
    objects.push_back({ThingImage(scene, thing), place.left, place.top, layer, thing.clickable,
                       ThingAnimation(scene, thing)});
  }
  return objects;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

std::string ZonesXml(const Scene& scene) {
  std::string xml = "<zones>\n";
  for (size_t i = 0; i < scene.zones.size(); ++i) {
    const Zone& zone = scene.zones[i];
    const DemoRect r = ZoneAt(scene, i);
    xml += "  <rect_zone name=" + Quoted(zone.name) + " rect=\"" + std::to_string(r.left) + " " +
           std::to_string(r.top) + " " + std::to_string(r.right) + " " + std::to_string(r.bottom) + "\"";
    if (!zone.enabled) xml += " enabled=\"0\"";
    if (!zone.to.empty()) xml += " cursor_type=\"move_up\" transfert_to=" + Quoted(zone.to);
    if (!zone.accepts.empty()) xml += " cursor_type=\"use\" item_name_to_use=" + Quoted(Joined(zone.accepts));
    xml += "/>\n";
  }
  return xml + "</zones>\n";
}

std::string ItemsXml(const Scene& scene) {
  std::string xml = "<items>\n";
  for (const std::string& item : scene.onGround) xml += "  <item name=" + Quoted(item) + "/>\n";
  return xml + "</items>\n";
}

std::string ListXml(const Scene& scene) {
  std::string xml = "<ho_objects>\n";
  for (const Line& line : scene.list) {
    xml += "  <object draw_name=\"" + std::to_string(line.text) + "\" need_parts=" + Quoted(line.part);
    if (*line.cover) xml += " over_object_name=" + Quoted(line.cover);
    if (*line.made) xml += " use_objects=" + Quoted(line.made);
    xml += "/>\n";
  }
  return xml + "</ho_objects>\n";
}

// The lines of each cut scene, as game text ids.
std::vector<int> CutSceneTexts(const std::string& key) {
  if (key == "dialog_with_athena") return {3010, 3011, 3012};
  return {3020, 3021};
}

// A level's own files: "<folder>/<stem>_background.xml" and the like.
std::string SceneFile(const Scene& scene, const char* suffix) {
  const std::string stem = scene.key.substr(scene.key.find_last_of('/') + 1);
  return LevelFolder(scene.key, scene.episode) + stem + suffix;
}

// A cut scene's lines, said by the one who leads the player through the episode.
std::string PhrasesXml(const Scene& scene) {
  std::string xml = "  <phrases>\n";
  for (int text : CutSceneTexts(scene.key))
    xml += "    <phrase text=\"" + std::to_string(text) + "\" icon=\"kelvora\"/>\n";
  return xml + "  </phrases>\n";
}

int ItemText(const std::string& item);

std::string LevelXml(const Scene& scene) {
  static const char* const types[] = {"walking", "increase_dialog", "ho", "cut_scene", "chest_minigame"};
  std::string xml = "<level level_type=" + Quoted(types[int(scene.kind)]) +
                    " background=" + Quoted(SceneFile(scene, "_background.xml"));
  if (scene.kind != Kind::CutScene)
    xml += " transfert_zones=" + Quoted(SceneFile(scene, "_zones.xml")) +
           " on_ground_items=" + Quoted(SceneFile(scene, "_items.xml"));
  if (scene.kind == Kind::HiddenObject)
    xml += " ho_objects=" + Quoted(SceneFile(scene, "_list.xml"));
  // A search that gives nothing goes straight on once its list is found.
  if (scene.kind == Kind::HiddenObject && scene.found.empty()) xml += " add_found_item=\"0\"";
  if (!scene.found.empty())
    xml += " add_found_item=\"1\" found_item_name=" + Quoted(scene.found) + " found_item_text_id=\"" +
           std::to_string(ItemText(scene.found)) + "\"";
  if (!scene.next.empty()) xml += " next_level=" + Quoted(scene.next);
  if (scene.kind == Kind::CutScene) return xml + ">\n" + PhrasesXml(scene) + "</level>\n";
  return xml + "/>\n";
}


// The items of the episode: name, the text that names it, and the parts it is made of.
struct Item {
  std::string name;
  int text;
  std::vector<std::string> parts;
};

const std::vector<Item>& Items() {
  static const std::vector<Item> items = {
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
  return items;
}

int ItemText(const std::string& item) {
  for (const Item& known : Items())
    if (known.name == item) return known.text;
  return -1;
}

const std::string kIcons = "images/interface/items_icons/";

// Key frames of a still picture that plays for a moment and ends.
std::string StillAnimation() { return "2\n10\n0 0 0 1 1\n0 0 0 1.05 1.05\n0 0 0 1 1\n"; }

const char* const kAnimations[] = {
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

// The tools the carpenter's yard shows where their places were.
const char* const kYardTools[] = {"ax", "saw", "plane", "hammer"};
}  // namespace

std::string DemoEpisode1Level(const std::string& key) { return LevelFile(key); }

std::vector<DemoPicture> DemoEpisode1Pictures() {
  std::vector<DemoPicture> pictures;
  for (const Scene& scene : Scenes()) {
    pictures.push_back({Background(scene), [&scene] { return Backdrop(scene); }});
    // The chest's wheels: a picture for every symbol.
    const bool chest = scene.kind == Kind::Chest;
    for (int wheel = 1; chest && wheel <= kWheels; ++wheel)
      for (int symbol = 1; symbol <= kSymbols; ++symbol)
        pictures.push_back({ImageFolder(scene) + WheelImage(wheel, symbol) + ".png",
                            [wheel, symbol] { return WheelPicture(wheel, symbol); }});
    for (const Thing& thing : scene.things)
      if (!chest || thing.name.rfind("sign_", 0) != 0)
        pictures.push_back({ThingImage(scene, thing), [name = thing.name] { return ThingPicture(name); }});
    for (const Line& line : scene.list)
      if (*line.cover)
        pictures.push_back({ImageFolder(scene) + line.cover + "_opened.png", [name = std::string(line.cover) + "_opened"] {
                              return Plaque(name);
                            }});
  }
  for (const Item& item : Items())
    pictures.push_back({kIcons + item.name + ".png", [name = item.name] { return ItemIconPlaque(ThingColour(name)); }});
  for (const char* tool : kYardTools)
    pictures.push_back({std::string("images/ep_1/building_yard/") + tool + ".png",
                        [name = std::string(tool)] { return Plaque(name); }});
  return pictures;
}

std::vector<std::pair<std::string, std::string>> DemoEpisode1Files() {
  std::vector<std::pair<std::string, std::string>> files;
  for (const Scene& scene : Scenes()) {
    files.emplace_back(LevelFile(scene), LevelXml(scene));
    files.emplace_back(SceneFile(scene, "_background.xml"), SceneObjectsXml(Objects(scene)));
    if (scene.kind != Kind::CutScene) {
      files.emplace_back(SceneFile(scene, "_zones.xml"), ZonesXml(scene));
      files.emplace_back(SceneFile(scene, "_items.xml"), ItemsXml(scene));
    }
    if (scene.kind == Kind::HiddenObject) files.emplace_back(SceneFile(scene, "_list.xml"), ListXml(scene));
  }
  files.emplace_back("data/hints_ep1.xml", DemoEpisode1HintsXml());
  for (const char* animation : kAnimations) files.emplace_back(animation, StillAnimation());
  for (const Scene& scene : Scenes())
    for (const Thing& thing : scene.things)
      if (thing.frames) files.emplace_back(ThingAnimation(scene, thing), PlayedOnce(thing.frames));
  return files;
}

std::string DemoEpisode1DisabledObjects() {
  std::string xml;
  for (const Scene& scene : Scenes())
    for (const Thing& thing : scene.things)
      if (thing.startsHidden)
        xml += "    <object level_xml=" + Quoted(LevelFile(scene)) + " image=" + Quoted(thing.name) + "/>\n";
  return xml;
}

std::string DemoEpisode1ItemDescs() {
  std::string xml;
  for (const Item& item : Items()) {
    xml += "  <" + item.name + " icon_file=" + Quoted(kIcons + item.name) + " on_mouse_text=\"" +
           std::to_string(item.text) + "\"";
    // One attribute a part; an item of one piece is its own part.
    if (item.parts.empty()) xml += " collect_part=" + Quoted(item.name);
    for (size_t i = 0; i < item.parts.size(); ++i)
      xml += " collect_part_" + std::to_string(i + 1) + "=" + Quoted(item.parts[i]);
    xml += "/>\n";
  }
  return xml;
}

std::vector<std::pair<int, const wchar_t*>> DemoEpisode1Texts() {
  return {
      {3010, L"\"You called, and I came. The fire speaks of a faithful man.\""},
      {3011, L"\"My roll will show you the way into the city. The wind has scattered it: gather its six parts.\""},
      {3012, L"\"Then build what the roll shows, and Troy is yours.\""},
      {3020, L"The wooden horse stands before the gates, and the Trojans draw it into their city."},
      {3021, L"Troy has fallen. The long voyage home begins."},
      {311, L"The chip fits: the chest's puzzle can be played now."},
      {370, L"The carpenter says the chest opens with the right symbols."},
      {373, L"A chest with strange symbols on its lid."},
      {378, L"The lid is locked: the symbols must be set right."},
      {400, L"The fireplace needs wood first."},
      {401, L"There is nothing to light yet."},
      {412, L"The fire needs a vat over it."},
      {413, L"The fire burns well."},
      {607, L"The carpenter is busy."},
      {608, L"\"That chest? Its lid answers to the symbols of the tent.\""},
      {609, L"\"Show me something worth my time.\""},
      {610, L"\"Athena's roll! I must know more. Find me a sign from the king.\""},
      {611, L"\"The king's ring! Bring me my tools and nails, and the horse will be built.\""},
      {614, L"\"Nails! Now the tools.\""},
      {615, L"\"Is that the king's ring you have?\""},
      {641, L"Here the demo ends. Thank you for playing!"},
      {3702, L"Gather the parts of Athena's roll"},
      {3704, L"Find out what the roll means"},
      {3705, L"Read the symbols of the chest"},
      {3706, L"Light the fire"},
      {3707, L"Put the vat on the fire"},
      {3708, L"Prepare the offering"},
      {3709, L"Bring the carpenter his tools"},
      {3710, L"Bring the carpenter nails"},
      {3711, L"Show the roll to Agamemnon"},
      {4401, L"\"A roll from Athena? Play me for it.\""},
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

std::vector<DemoTone> DemoEpisode1Tones() {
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

std::vector<DemoLevel> DemoEpisode1Levels() {
  std::vector<DemoLevel> levels;
  for (const Scene& scene : Scenes()) {
    DemoLevel level;
    level.path = LevelFile(scene);
    level.objects = Objects(scene);
    for (const Thing& thing : scene.things) level.objectNames.push_back(thing.name);
    for (const Zone& zone : scene.zones) level.zoneNames.push_back(zone.name);
    level.needsNextLevel = scene.kind == Kind::HiddenObject || scene.kind == Kind::CutScene;
    level.nextLevel = scene.next;
    if (scene.kind == Kind::Chest) {
      level.texts = {370, 373, 378};
      level.sounds = {"sounds/ep_1/troy_day/chest_lid_change_symbol", "sounds/ep_1/troy_day/chest_lid_opened",
                      "sounds/ep_1/kelvoras_tent/chest_lid_close"};
    }
    for (const Line& line : scene.list) level.texts.push_back(line.text);
    const StoryLayout layout = LayoutOf(scene);
    level.width = layout.width();
    level.height = layout.height();
    for (size_t i = 0; i < scene.zones.size(); ++i)
      if (HasPlate(scene.zones[i])) level.plates.push_back(ZoneAt(scene, i));
    // The ship chest's puzzle, once solved, moves the herbs out from under the chips.
    if (scene.key == "ship/chest_increase_dialog") level.moves = {{"herbs", 315, 440}, {"middle", 259, 340}};
    levels.push_back(level);
  }
  return levels;
}

}  // namespace tools
