// The level-pass hints of episode 1: one record per step of the story, in the order the
// steps are done, each under the name the story erases once its step is done.
#include "tools/demodata/story/DemoEpisode1.h"

#include <vector>

namespace tools {

namespace {

struct Hint {
  const char* kind;  // "take", "use" or "move"
  const char* name;
  const char* level;  // the level key, under "data/levels/ep_1/"
  // take: the object; use: the item and the zone; move: the zone.
  const char* what;
  const char* zone;
};

Hint Take(const char* name, const char* level, const char* object) { return {"take", name, level, object, ""}; }
Hint Use(const char* name, const char* level, const char* item, const char* zone) {
  return {"use", name, level, item, zone};
}
// Also the step of a take done elsewhere: the zone to click on the way to it.
Hint Move(const char* name, const char* level, const char* zone) { return {"move", name, level, "", zone}; }

const std::vector<Hint>& Hints() {
  static const std::vector<Hint> hints = {
      // The symbols, the chest of the Trojan shore and the carpenter who knows it.
      Move("look_at_code_ep_1", "greeks_camp/near_tent_increase_dialog", "to_code_helper"),
      Move("look_at_woodworker_chest_ep1", "troy_day", "to_chest_increase_dialog_ep1"),
      Take("take_ax_ep1", "troy_day/increase_dialog", "ax"),
      Take("take_oiler_ep1", "troy_day/increase_dialog", "oiler_ep1"),
      Move("talk_with_woodworker_about_chest_ep1", "building_yard", "to_woodworker"),
      // The locked lid, whose line asks for the right symbols; then the lid lifted.
      Take("click_on_chest_code_ep1", "troy_day/increase_dialog", "chest_lid_closed"),
      Take("click_on_chest_lid_ep1", "troy_day/increase_dialog", "chest_lid_half_closed"),
      Take("take_incense_ep1", "troy_day/increase_dialog", "incense"),
      // Wood for the fire, and what lies beside it.
      Use("use_ax_on_woods_ep1", "greeks_camp/canopy_increase_dialog", "ax", "to_use_ax_on_woods"),
      Take("take_firewood_ep1", "greeks_camp/canopy_increase_dialog", "firewood"),
      Take("take_plane_ep1", "greeks_camp/canopy_increase_dialog", "plane"),
      Take("take_vine_bottle_ep1", "greeks_camp/canopy_increase_dialog", "vine_bottle_ep1"),
      Use("use_firewood_ep1", "greeks_camp", "firewood", "use_fireplace"),
      // The flint from the ship's basket lights it.
      Move("click_on_basket_lid_ep1", "ship", "to_basket_lid"),
      Take("take_flint_ep1", "ship/basket_increase_dialog", "flint"),
      Use("use_flint_ep1", "greeks_camp", "flint", "use_fireplace"),
      // The luggage space: Kelvora's key, the oiler, the chip of the chest.
      Move("click_on_lattice_increase_ep1", "ship", "to_lattice"),
      Move("click_on_to_kelvoras_tent_key_ep1", "greeks_camp", "to_kelvoras_tent_key"),
      Use("use_key_ep1", "ship/to_luggage_increase_dialog", "key_ep1", "to_use_key_ep1"),
      Use("use_oiler_ep1", "ship/to_luggage_increase_dialog", "oiler_ep1", "to_use_oiler_ep1"),
      Move("click_key_after_oiler_ep1", "ship/to_luggage_increase_dialog", "to_use_key_after_oiler_ep1"),
      Move("take_puzzle_part_ep1", "ship", "to_luggage_space_puzzle_part"),
      Use("use_puzzle_part_ep1", "ship/chest_increase_dialog", "puzzle_part_ep1", "to_use_puzzle_part_ep1"),
      Take("pass_ship_chest_puzzle_ep_1", "ship/chest_increase_dialog", "chip_11"),
      Take("take_herbs_ep_1", "ship/chest_increase_dialog", "herbs"),
      // Water from the amphora behind the tent.
      Move("click_on_closed_tent", "ship", "use_tent_close"),
      Take("take_saw_ep1", "ship", "saw"),
      Take("take_spoon_ep1", "ship/boiler_increase_dialog", "spoon_ep1"),
      Use("use_vine_bottle_on_water_ep1", "ship/amfora_increase_dialog", "vine_bottle_ep1", "to_water_in_amfora"),
      // The copper vat from under Agamemnon's canopy, and the offering.
      Move("open_canopy_ho_ep1", "agamemnon_ship", "to_open_canopy"),
      Move("take_copper_vat_ep1", "agamemnon_ship", "to_canopy_ho"),
      Use("use_copper_vat_ep1", "greeks_camp", "copper_vat", "use_fireplace"),
      Use("use_herbs_ep1", "greeks_camp", "herbs", "use_copper_vat_on_fire"),
      Use("use_incense_ep1", "greeks_camp", "incense", "use_copper_vat_on_fire"),
      // Athena's roll, in six parts; the last one completes it.
      Take("take_athena_roll_part_2", "greeks_camp/near_tent_increase_dialog", "athena_roll_part_2"),
      Move("take_athena_roll_part_1", "troy_day", "to_take_roll_part_on_troy_day"),
      Take("take_athena_roll_part_3", "ship/boiler_increase_dialog", "athena_roll_part_3"),
      Use("use_vine_bottle_with_water_ep1", "greeks_camp", "vine_bottle_with_water_ep1",
          "use_vine_bottle_with_water_ep1"),
      Take("take_athena_roll_part_5", "greeks_camp", "athena_roll_part_5"),
      Take("take_athena_roll_part_6", "agamemnon_ship", "athena_roll_part_6"),
      Use("use_spoon_ep1", "building_yard", "spoon_ep1", "use_spoon_ep1"),
      // Agamemnon's ring for the carpenter, then his tools and nails.
      Use("use_athena_roll_ep1", "agamemnon_ship_inside", "athena_roll", "to_agamemnon_show_roll"),
      Use("use_agamemnon_ring_ep1", "building_yard", "agamemnon_ring_ep1", "to_woodworker_show_roll"),
      Use("use_ax_place_ep1", "building_yard", "ax", "use_ax_place"),
      Use("use_plane_place_ep1", "building_yard", "plane", "use_plane_place"),
      Use("use_saw_place_ep1", "building_yard", "saw", "use_saw_place"),
      Move("take_hammer_ep1", "ship", "to_luggage_space_hammer"),
      Use("use_hammer_place_ep1", "building_yard", "hammer", "use_hammer_place"),
      Move("take_chisel_ep1", "greeks_camp", "to_kelvoras_tent_chisel"),
      Move("enable_wooden_box_inc_dialog_ep1", "agamemnon_ship", "to_open_boxes"),
      Use("use_chisel_nails_box_1_ep1", "agamemnon_ship/boxes_increase_dialog", "chisel_ep1", "to_boxes_lid_3_ep1"),
      Take("take_nail_box_1_ep1", "agamemnon_ship/boxes_increase_dialog", "box_nail_1_ep1"),
      Take("take_nail_box_2_ep1", "agamemnon_ship/canopy_increase_dialog", "box_nail_2_ep1"),
      Use("use_nails_ep1", "building_yard", "box_nail_ep1", "to_woodworker_wait_nails"),
  };
  return hints;
}

std::string Attribute(const char* name, const std::string& value) { return " " + std::string(name) + "=\"" + value + "\""; }

std::string Record(const Hint& hint) {
  std::string xml = std::string("  <") + hint.kind + Attribute("level_xml", DemoEpisode1Level(hint.level)) +
                    Attribute("name", hint.name);
  const std::string kind = hint.kind;
  if (kind == "take") xml += Attribute("object_name", hint.what);
  if (kind == "use") xml += Attribute("item_name", hint.what);
  if (kind != "take") xml += Attribute("transfert_zone_name", hint.zone);
  return xml + "/>\n";
}

}  // namespace

std::string DemoEpisode1HintsXml() {
  std::string xml = "<hints>\n";
  for (const Hint& hint : Hints()) xml += Record(hint);
  return xml + "</hints>\n";
}

}  // namespace tools
