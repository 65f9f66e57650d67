// The level-pass hints of episode 1: one record per step of the story, in the order the
// steps are done, each under the name the story erases once its step is done.
#include "tools/demodata/story/DemoEpisode1.h"

#include "game/shell/names/Ep1Names.h"

namespace tools {

std::vector<StoryHint> DemoEpisode1Hints() {
  return {
      // The symbols, the chest of the Trojan shore and the carpenter who knows it.
      HintMove(Ep1::kLookAtCodeHint, "greeks_camp/near_tent_increase_dialog", "to_code_helper"),
      HintMove("look_at_woodworker_chest_ep1", "troy_day", "to_chest_increase_dialog_ep1"),
      HintTake("take_ax_ep1", "troy_day/increase_dialog", "ax"),
      HintTake("take_oiler_ep1", "troy_day/increase_dialog", "oiler_ep1"),
      HintMove("talk_with_woodworker_about_chest_ep1", "building_yard", "to_woodworker"),
      // The locked lid, whose line asks for the right symbols; then the lid lifted.
      HintTake(Ep1::kChestCodeHint, "troy_day/increase_dialog", "chest_lid_closed"),
      HintTake(Ep1::kChestLidHint, "troy_day/increase_dialog", "chest_lid_half_closed"),
      HintTake("take_incense_ep1", "troy_day/increase_dialog", "incense"),
      // Wood for the fire, and what lies beside it.
      HintUse("use_ax_on_woods_ep1", "greeks_camp/canopy_increase_dialog", "ax", "to_use_ax_on_woods"),
      HintTake("take_firewood_ep1", "greeks_camp/canopy_increase_dialog", "firewood"),
      HintTake("take_plane_ep1", "greeks_camp/canopy_increase_dialog", "plane"),
      HintTake("take_vine_bottle_ep1", "greeks_camp/canopy_increase_dialog", "vine_bottle_ep1"),
      HintUse("use_firewood_ep1", "greeks_camp", "firewood", "use_fireplace"),
      // The flint from the ship's basket lights it.
      HintMove("click_on_basket_lid_ep1", "ship", "to_basket_lid"),
      HintTake("take_flint_ep1", "ship/basket_increase_dialog", "flint"),
      HintUse("use_flint_ep1", "greeks_camp", "flint", "use_fireplace"),
      // The luggage space: Kelvora's key, the oiler, the chip of the chest.
      HintMove("click_on_lattice_increase_ep1", "ship", "to_lattice"),
      HintMove("click_on_to_kelvoras_tent_key_ep1", "greeks_camp", "to_kelvoras_tent_key"),
      HintUse("use_key_ep1", "ship/to_luggage_increase_dialog", "key_ep1", "to_use_key_ep1"),
      HintUse("use_oiler_ep1", "ship/to_luggage_increase_dialog", "oiler_ep1", "to_use_oiler_ep1"),
      HintMove("click_key_after_oiler_ep1", "ship/to_luggage_increase_dialog", "to_use_key_after_oiler_ep1"),
      HintMove("take_puzzle_part_ep1", "ship", "to_luggage_space_puzzle_part"),
      HintUse("use_puzzle_part_ep1", "ship/chest_increase_dialog", "puzzle_part_ep1", "to_use_puzzle_part_ep1"),
      HintTake("pass_ship_chest_puzzle_ep_1", "ship/chest_increase_dialog", "chip_11"),
      HintTake("take_herbs_ep_1", "ship/chest_increase_dialog", "herbs"),
      // Water from the amphora behind the tent.
      HintMove("click_on_closed_tent", "ship", "use_tent_close"),
      HintTake("take_saw_ep1", "ship", "saw"),
      HintTake("take_spoon_ep1", "ship/boiler_increase_dialog", "spoon_ep1"),
      HintUse("use_vine_bottle_on_water_ep1", "ship/amfora_increase_dialog", "vine_bottle_ep1", "to_water_in_amfora"),
      // The copper vat from under Agamemnon's canopy, and the offering.
      HintMove("open_canopy_ho_ep1", "agamemnon_ship", "to_open_canopy"),
      HintMove("take_copper_vat_ep1", "agamemnon_ship", "to_canopy_ho"),
      HintUse("use_copper_vat_ep1", "greeks_camp", "copper_vat", "use_fireplace"),
      HintUse("use_herbs_ep1", "greeks_camp", "herbs", "use_copper_vat_on_fire"),
      HintUse("use_incense_ep1", "greeks_camp", "incense", "use_copper_vat_on_fire"),
      // Athena's roll, in six parts; the last one completes it.
      HintTake("take_athena_roll_part_2", "greeks_camp/near_tent_increase_dialog", "athena_roll_part_2"),
      HintMove("take_athena_roll_part_1", "troy_day", "to_take_roll_part_on_troy_day"),
      HintTake("take_athena_roll_part_3", "ship/boiler_increase_dialog", "athena_roll_part_3"),
      HintUse("use_vine_bottle_with_water_ep1", "greeks_camp", "vine_bottle_with_water_ep1",
          "use_vine_bottle_with_water_ep1"),
      HintTake("take_athena_roll_part_5", "greeks_camp", "athena_roll_part_5"),
      HintTake("take_athena_roll_part_6", "agamemnon_ship", "athena_roll_part_6"),
      HintUse("use_spoon_ep1", "building_yard", "spoon_ep1", "use_spoon_ep1"),
      // Agamemnon's ring for the carpenter, then his tools and nails.
      HintUse("use_athena_roll_ep1", "agamemnon_ship_inside", "athena_roll", "to_agamemnon_show_roll"),
      HintUse("use_agamemnon_ring_ep1", "building_yard", "agamemnon_ring_ep1", "to_woodworker_show_roll"),
      HintUse("use_ax_place_ep1", "building_yard", "ax", "use_ax_place"),
      HintUse("use_plane_place_ep1", "building_yard", "plane", "use_plane_place"),
      HintUse("use_saw_place_ep1", "building_yard", "saw", "use_saw_place"),
      HintMove("take_hammer_ep1", "ship", "to_luggage_space_hammer"),
      HintUse("use_hammer_place_ep1", "building_yard", "hammer", "use_hammer_place"),
      HintMove("take_chisel_ep1", "greeks_camp", "to_kelvoras_tent_chisel"),
      HintMove("enable_wooden_box_inc_dialog_ep1", "agamemnon_ship", "to_open_boxes"),
      HintUse("use_chisel_nails_box_1_ep1", "agamemnon_ship/boxes_increase_dialog", "chisel_ep1", "to_boxes_lid_3_ep1"),
      HintTake("take_nail_box_1_ep1", "agamemnon_ship/boxes_increase_dialog", "box_nail_1_ep1"),
      HintTake("take_nail_box_2_ep1", "agamemnon_ship/canopy_increase_dialog", "box_nail_2_ep1"),
      HintUse("use_nails_ep1", "building_yard", "box_nail_ep1", "to_woodworker_wait_nails"),
  };
}

}  // namespace tools
