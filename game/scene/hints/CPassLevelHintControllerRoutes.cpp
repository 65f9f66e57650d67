// The route table of the walking hints: for each episode, a row per hint level and a
// column per scene, the zone of that scene to click next on the way to the hint's level.
// Cells are the zone names of the level files, misspellings and missing "to_" included;
// the zones other parts of the game name too are their episode's constants.
#include "game/scene/hints/CPassLevelHintController.h"

#include "game/shell/Ep4Names.h"
#include "game/shell/Ep6Names.h"
#include "game/shell/GameLookups.h"

#include <string>
#include <vector>

namespace {

// A level is written as "scene" for data/levels/ep_N/scene/scene.xml, or as
// "scene/closeup" for data/levels/ep_N/scene/closeup/closeup.xml.
struct RouteRow {
  // Written in the short form and compared with the hint's full path through LevelPath. A close-up
  // level therefore needs its own row, apart from its scene's row.
  const char* hintLevel;
  // Cells line up with the table's scenes by position, so each row must have exactly as many
  // entries as scenes. Cell i is the zone to click while standing in scenes[i]. The null cell sits
  // where the scene is the row's own level, as in row "ship" under column "ship" in episode 1.
  std::vector<const char*> zones;  // one per scene; null where the route has no step
};

// One episode's table: the row is chosen by the hint's level and the column by the scene the
// player stands in.
struct RouteTable {
  // Compared with the episode string as "ep_" followed by this number, and also used to build
  // every level path of the table.
  int episode;
  // Column headers in cell order, written in the same short form as the rows.
  std::vector<const char*> scenes;
  // Searched in order, and only the first row whose level matches is used.
  std::vector<RouteRow> rows;
};

// Built on the first call and kept until the program ends. C++ initialises a function-local static
// exactly once, even when first calls are concurrent.
const std::vector<RouteTable>& RouteTables() {
  // Example: in ep_2, with the hint at riverside/increase_dialog while the player stands on
  // suspension_bridge, column 1 of that row gives "to_entrance_to_cave". Standing on riverside
  // instead, column 3 gives "to_fish_increase", the zone in the same scene that leads into the
  // close-up.
  static const std::vector<RouteTable> tables = {
      {1,
       {"greeks_camp", "ship", "troy_day", "agamemnon_ship", "agamemnon_ship_inside",
        "building_yard"},
       {
           {"greeks_camp",
            {nullptr, "to_greeks_camp", "to_greeks_camp", "to_troy_day", "to_agamemnon_ship",
             "to_greeks_camp"}},
           {"greeks_camp/canopy_increase_dialog",
            {"canopy_increase_dialog", "to_greeks_camp", "to_greeks_camp", "to_troy_day",
             "to_agamemnon_ship", "to_greeks_camp"}},
           {"greeks_camp/near_tent_increase_dialog",
            {"near_tent_increase_dialog", "to_greeks_camp", "to_greeks_camp", "to_troy_day",
             "to_agamemnon_ship", "to_greeks_camp"}},
           {"troy_day/increase_dialog",
            {"to_troy_day", "to_greeks_camp", "to_chest_increase_dialog_ep1", "to_troy_day",
             "to_agamemnon_ship", "to_greeks_camp"}},
           {"ship",
            {"to_ship", nullptr, "to_greeks_camp", "to_troy_day", "to_agamemnon_ship",
             "to_greeks_camp"}},
           {"troy_day",
            {"to_troy_day", "to_greeks_camp", nullptr, "to_troy_day", "to_agamemnon_ship",
             "to_greeks_camp"}},
           {"agamemnon_ship",
            {"to_troy_day", "to_greeks_camp", "to_agamemnon_ship", nullptr, "to_agamemnon_ship",
             "to_greeks_camp"}},
           {"agamemnon_ship/boxes_increase_dialog",
            {"to_troy_day", "to_greeks_camp", "to_agamemnon_ship", "to_boxes_increase",
             "to_agamemnon_ship", "to_greeks_camp"}},
           {"agamemnon_ship/canopy_increase_dialog",
            {"to_troy_day", "to_greeks_camp", "to_agamemnon_ship", "to_canopy_increase",
             "to_agamemnon_ship", "to_greeks_camp"}},
           {"agamemnon_ship_inside",
            {"to_troy_day", "to_greeks_camp", "to_agamemnon_ship", "to_agamemnon_ship_inside",
             nullptr, "to_greeks_camp"}},
           {"ship/basket_increase_dialog",
            {"to_ship", "to_basket_increase", "to_greeks_camp", "to_troy_day", "to_agamemnon_ship",
             "to_greeks_camp"}},
           {"ship/boiler_increase_dialog",
            {"to_ship", "to_boiler", "to_greeks_camp", "to_troy_day", "to_agamemnon_ship",
             "to_greeks_camp"}},
           {"ship/chest_increase_dialog",
            {"to_ship", "to_ship_chest_ep1", "to_greeks_camp", "to_troy_day", "to_agamemnon_ship",
             "to_greeks_camp"}},
           {"ship/to_luggage_increase_dialog",
            {"to_ship", "to_lattice", "to_greeks_camp", "to_troy_day", "to_agamemnon_ship",
             "to_greeks_camp"}},
           {"building_yard",
            {"to_building_yard", "to_greeks_camp", "to_greeks_camp", "to_troy_day",
             "to_agamemnon_ship", nullptr}},
           {"ship/amfora_increase_dialog",
            {"to_ship", "to_amfoea_with_water_increase", "to_greeks_camp", "to_troy_day",
             "to_agamemnon_ship", "to_greeks_camp"}},
       }},
      {2,
       {"shipwreck", "suspension_bridge", "entrance_to_cave", "riverside", "cyclops_cave"},
       {
           {"shipwreck",
            {nullptr, "to_shipwreck", "suspension_bridge", "to_entrance_to_cave",
             "to_entrance_to_cave"}},
           {"suspension_bridge",
            {"to_suspension_bridge", nullptr, "suspension_bridge", "to_entrance_to_cave",
             "to_entrance_to_cave"}},
           {"entrance_to_cave",
            {"to_suspension_bridge", "to_entrance_to_cave", nullptr, "to_entrance_to_cave",
             "to_entrance_to_cave"}},
           {"entrance_to_cave/bush_increase_dialog",
            {"to_suspension_bridge", "to_entrance_to_cave", "to_bush_with_hammer",
             "to_entrance_to_cave", "to_entrance_to_cave"}},
           {"shipwreck/increase_dialog",
            {"to_increase_dialog", "to_shipwreck", "suspension_bridge", "to_entrance_to_cave",
             "to_entrance_to_cave"}},
           {"riverside",
            {"to_suspension_bridge", "to_entrance_to_cave", "to_riverside", nullptr,
             "to_entrance_to_cave"}},
           {"riverside/increase_dialog",
            {"to_suspension_bridge", "to_entrance_to_cave", "to_riverside", "to_fish_increase",
             "to_entrance_to_cave"}},
           {"cyclops_cave",
            {"to_suspension_bridge", "to_entrance_to_cave", "to_cyclops_cave",
             "to_entrance_to_cave", nullptr}},
           {"cyclops_cave/increase_dialog",
            {"to_suspension_bridge", "to_entrance_to_cave", "to_cyclops_cave",
             "to_entrance_to_cave", "to_increase_dialog"}},
       }},
      {3,
       {"camp", "steps_to_temple", "fountain", "before_fontain", "altar", "altar_doors",
        "enter_to_temple"},
       {
           {"camp",
            {nullptr, "to_camp", "to_before_fontain", "to_steps_to_temple", "to_enter_to_temple",
             "to_altar", "to_before_fontain"}},
           {"steps_to_temple",
            {"to_steps_to_temple", nullptr, "to_before_fontain", "to_steps_to_temple",
             "to_enter_to_temple", "to_altar", "to_before_fontain"}},
           {"fountain",
            {"to_steps_to_temple", "to_before_fountain", nullptr, "to_fountain",
             "to_enter_to_temple", "to_altar", "to_before_fontain"}},
           {"before_fontain",
            {"to_steps_to_temple", "to_before_fountain", "to_before_fontain", nullptr,
             "to_enter_to_temple", "to_altar", "to_before_fontain"}},
           {"before_fontain/increase_dialog",
            {"to_steps_to_temple", "to_before_fountain", "to_before_fontain", "to_increase_dialog",
             "to_enter_to_temple", "to_altar", "to_before_fontain"}},
           {"altar",
            {"to_steps_to_temple", "to_before_fountain", "to_before_fontain", "to_enter_to_temple",
             nullptr, "to_altar", "to_altar"}},
           {"altar_doors",
            {"to_steps_to_temple", "to_before_fountain", "to_before_fontain", "to_enter_to_temple",
             "to_altar_doors", nullptr, "to_altar"}},
           {"enter_to_temple/torch_left_increase",
            {"to_steps_to_temple", "to_before_fountain", "to_before_fontain", "to_enter_to_temple",
             "to_enter_to_temple", "to_altar", "to_torch_left_ep3"}},
           {"enter_to_temple/torch_right_increase",
            {"to_steps_to_temple", "to_before_fountain", "to_before_fontain", "to_enter_to_temple",
             "to_enter_to_temple", "to_altar", "to_torch_right_ep3"}},
           {"enter_to_temple",
            {"to_steps_to_temple", "to_before_fountain", "to_before_fontain", "to_enter_to_temple",
             "to_enter_to_temple", "to_altar", nullptr}},
       }},
      {4,
       {"coast", "palm_glove", "canyon", "forest", "circ_palace", "palace_inside", "circ_wall"},
       {
           {"coast",
            {nullptr, "to_coast", Ep4::ToPalmGroveZone, Ep4::ToCanyonZone, "to_forest", Ep4::ToCircPalaceZone,
             "to_palace_inside"}},
           {"coast/increase_dialog",
            {"to_coast_increase_dialog", "to_coast", Ep4::ToPalmGroveZone, Ep4::ToCanyonZone, "to_forest",
             Ep4::ToCircPalaceZone, "to_palace_inside"}},
           {"palm_glove",
            {Ep4::ToPalmGroveZone, nullptr, Ep4::ToPalmGroveZone, Ep4::ToCanyonZone, "to_forest", Ep4::ToCircPalaceZone,
             "to_palace_inside"}},
           {"canyon",
            {Ep4::ToPalmGroveZone, Ep4::ToCanyonZone, nullptr, Ep4::ToCanyonZone, "to_forest", Ep4::ToCircPalaceZone,
             "to_palace_inside"}},
           {"forest",
            {Ep4::ToPalmGroveZone, Ep4::ToCanyonZone, "to_forest", nullptr, "to_forest", Ep4::ToCircPalaceZone,
             "to_palace_inside"}},
           {"forest/increase_dialog",
            {Ep4::ToPalmGroveZone, Ep4::ToCanyonZone, "to_forest", "to_fountain_increase", "to_forest",
             Ep4::ToCircPalaceZone, "to_palace_inside"}},
           {"circ_palace",
            {Ep4::ToPalmGroveZone, Ep4::ToCanyonZone, "to_forest", Ep4::ToCircPalaceZone, nullptr, Ep4::ToCircPalaceZone,
             "to_palace_inside"}},
           {"palace_inside",
            {Ep4::ToPalmGroveZone, Ep4::ToCanyonZone, "to_forest", Ep4::ToCircPalaceZone, "to_palace_inside",
             nullptr, "to_palace_inside"}},
           {"circ_wall",
            {Ep4::ToPalmGroveZone, Ep4::ToCanyonZone, "to_forest", Ep4::ToCircPalaceZone, "to_palace_inside",
             "to_circ_wall", nullptr}},
       }},
      {5,
       {"boat", "aids_temple", "aids_temple_doors"},
       {
           {"boat", {nullptr, "to_boat", "to_aids_temple"}},
           {"boat/boat_increase_dialog", {"to_boat_increase_dialog", "to_boat", "to_aids_temple"}},
           {"aids_temple", {"to_aids_temple", nullptr, "to_aids_temple"}},
           {"aids_temple/himera_increase_dialog",
            {"to_aids_temple", "to_himera", "to_aids_temple"}},
           {"aids_temple/fire_bowl_increase_dialog",
            {"to_aids_temple", "to_fire_bowl", "to_aids_temple"}},
           {"aids_temple/chest_increase_dialog",
            {"to_aids_temple", "to_chest_ep5", "to_aids_temple"}},
           {"aids_temple_doors", {"to_aids_temple", "to_aids_temple_doors", nullptr}},
       }},
      {6,
       {"eucalyptus_grove", "distillery", "distillery_inside", "vineyard", "waterfall",
        "hidding_place", "riverside"},
       {
           {"eucalyptus_grove",
            {nullptr, "to_eucalyptus_grove", "to_distillery", "to_distillery", "to_vineyard",
             "to_waterfall", "to_vineyard"}},
           {"distillery",
            {"to_distillery", nullptr, "to_distillery", "to_distillery", "to_vineyard",
             "to_waterfall", "to_vineyard"}},
           {"distillery/barrel_increase_dialog",
            {"to_distillery", "to_barrel_increase", "to_distillery", "to_distillery", "to_vineyard",
             "to_waterfall", "to_vineyard"}},
           {"distillery/behind_baskets_increase_dialog",
            {"to_distillery", "to_baskets_increase", "to_distillery", "to_distillery",
             "to_vineyard", "to_waterfall", "to_vineyard"}},
           {"distillery_inside",
            {"to_distillery", Ep6::ToDistilleryInsideZone, nullptr, "to_distillery", "to_vineyard",
             "to_waterfall", "to_vineyard"}},
           {"vineyard",
            {"to_distillery", "to_vineyard", "to_distillery", nullptr, "to_vineyard",
             "to_waterfall", "to_vineyard"}},
           {"vineyard/basket_increase_dialog",
            {"to_distillery", "to_vineyard", "to_distillery", "to_basket_increase", "to_vineyard",
             "to_waterfall", "to_vineyard"}},
           {"waterfall",
            {"to_distillery", "to_vineyard", "to_distillery", "to_waterfall", nullptr,
             "to_waterfall", "to_vineyard"}},
           {"hidding_place",
            {"to_distillery", "to_vineyard", "to_distillery", "to_waterfall", "to_hidding_place",
             nullptr, "to_vineyard"}},
           {"riverside",
            {"to_distillery", "to_vineyard", "to_distillery", "to_riverside", "to_vineyard",
             "to_vineyard", nullptr}},
       }},
      {7,
       {"itaka_coast", "kelvoras_house", "kitchen", "penelopes_room"},
       {
           {"itaka_coast", {nullptr, "to_itaka_coast", "to_kelvoras_house", "to_kitchen"}},
           {"itaka_coast/boats_increase_dialog",
            {"to_boats_increase", "to_itaka_coast", "to_kelvoras_house", "to_kitchen"}},
           {"itaka_coast/gates_increase_dialog",
            {"to_gates_increase", "to_itaka_coast", "to_kelvoras_house", "to_kitchen"}},
           {"kelvoras_house", {"to_kelvoras_house", nullptr, "to_kelvoras_house", "to_kitchen"}},
           {"kelvoras_house/basket_increase_dialog",
            {"to_kelvoras_house", "to_basket_increase", "to_kelvoras_house", "to_kitchen"}},
           {"kelvoras_house/target_increase_dialog",
            {"to_kelvoras_house", "to_target_increase", "to_kelvoras_house", "to_kitchen"}},
           {"kitchen", {"to_kelvoras_house", "to_kitchen", nullptr, "to_kitchen"}},
           {"kitchen/door_increase_dialog",
            {"to_kelvoras_house", "to_kitchen", "to_door_increase", "to_kitchen"}},
           {"penelopes_room", {"to_kelvoras_house", "to_kitchen", "to_penelopes_room", nullptr}},
           {"penelopes_room/increase_dialog",
            {"to_kelvoras_house", "to_kitchen", "to_penelopes_room", "to_increase_dialog"}},
       }},
  };
  // A reference to the single static set is returned, so pointers into it, such as FindTable's
  // result and the returned cell literals, stay valid.
  return tables;
}

// Expands the short form to a file path. Example: (1, "ship") gives
// "data/levels/ep_1/ship/ship.xml". For (2, "riverside/increase_dialog") the part after the last
// slash, "increase_dialog", gives
// "data/levels/ep_2/riverside/increase_dialog/increase_dialog.xml".
std::string LevelPath(int episode, const std::string& written) {
  // With no slash, rfind returns npos and npos + 1 wraps to 0, so the whole name is taken as the
  // last part.
  const std::string last = written.substr(written.rfind('/') + 1);
  return "data/levels/ep_" + std::to_string(episode) + "/" + written + "/" + last + ".xml";
}

// The episode string must match exactly. "ep_6" finds table 6, while a form such as "ep_06" or a
// number with no table finds none.
const RouteTable* FindTable(const std::string& episode) {
  // A linear scan over the tables in the order they are listed.
  for (const RouteTable& table : RouteTables())
    if (episode == "ep_" + std::to_string(table.episode)) return &table;
  // An unknown episode gives no table, and FindHintRouteZone then returns null.
  return nullptr;
}

}  // namespace

// Returns the zone to click in the scene sceneLevel on the way to hintLevel, as a pointer to a
// literal in the static table, or null. Null is returned for an unknown episode, a hint level with
// no row, a scene with no column in that table, or a null cell where the scene is the hint's own
// level. Both arguments are full paths, compared with PathsEqual against each short form expanded
// by LevelPath.
const char* FindHintRouteZone(const std::string& episode, const std::string& hintLevel,
                              const std::string& sceneLevel) {
  const RouteTable* table = FindTable(episode);
  if (!table) return nullptr;
  for (const RouteRow& row : table->rows) {
    // Each row's path is rebuilt on every call; the search is linear over rows and then over
    // columns.
    if (!PathsEqual(LevelPath(table->episode, row.hintLevel), hintLevel)) continue;
    // Columns follow the table's scenes order, which is also the order of each row's cells.
    for (size_t column = 0; column < table->scenes.size(); ++column)
      if (PathsEqual(LevelPath(table->episode, table->scenes[column]), sceneLevel))
        return row.zones[column];
    // Once a row matches, a scene missing from the table ends the search with null, and later rows
    // with the same level are never tried.
    return nullptr;
  }
  // No row of this episode names the hint's level.
  return nullptr;
}
