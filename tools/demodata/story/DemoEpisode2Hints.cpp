// The level-pass hints of episode 2: one record per step of the story, in the order the
// steps are done, each under the name the story erases once its step is done.
#include "tools/demodata/story/DemoEpisode2.h"

namespace tools {

// Each helper names the step first and the scene second. HintTake then names a thing that a scene
// lists as Taken or Lying. HintUse names an item and a zone that accepts it, such as oar on
// support_place_to_use at suspension_bridge. HintMove names a zone clicked without an item. Parts
// come before their whole: the seven bridge steps are taken before bridge_steps is used, and the
// three raw fish before raw_fish_ep2.
std::vector<StoryHint> DemoEpisode2Hints() {
  // Some items come from the second hidden-object scenes. take_rump_wine_ep2 is a move to
  // to_shipwreck_rump_wine, whose scene rewards rump_wine. take_cyclops_key_ep2 moves to
  // to_table_key, whose scene gives cyclops_key. Both the jeroboam and the wine target one zone,
  // which accepts the two together.
  return {
      // The shipwreck's hidden objects give the machete that clears the way to the bridge.
      HintMove("enable_shipwreck_hos_machete_ep2", "shipwreck", "to_enable_shipwreck_hos"),
      HintMove("to_ho_machete_ep2", "shipwreck", "to_shipwreck_hos"),
      HintUse("use_machete_on_shipwreck_ep2", "shipwreck", "machete", "locked_to_suspension_bridge"),
      HintTake("take_oar_ep2", "shipwreck", "oar"),
      HintTake("take_coil_of_rope_ep2", "shipwreck", "coil_of_rope"),
      // The bridge: oar, rope, and the seven steps the rope brings down.
      HintUse("use_oar_ep2", "suspension_bridge", "oar", "support_place_to_use"),
      HintUse("use_coil_of_rope_ep2", "suspension_bridge", "coil_of_rope", "broken_bridge_with_oar"),
      HintTake("take_bridge_step_5_ep2", "suspension_bridge", "bridge_step_5"),
      HintTake("take_bridge_step_6_ep2", "suspension_bridge", "bridge_step_6"),
      HintTake("take_bridge_step_7_ep2", "suspension_bridge", "bridge_step_7"),
      HintTake("take_bridge_step_1_ep2", "shipwreck", "bridge_step_1"),
      HintTake("take_bridge_step_2_ep2", "shipwreck", "bridge_step_2"),
      HintTake("take_bridge_step_3_ep2", "shipwreck", "bridge_step_3"),
      HintTake("take_bridge_step_4_ep2", "shipwreck", "bridge_step_4"),
      HintUse("use_bridge_steps_ep2", "suspension_bridge", "bridge_steps", "broken_bridge_without_steps"),
      // The cave's door: the knocker needs its ring, which the wedge and the water free.
      HintTake("take_knocker_hammer_ep2", "entrance_to_cave/bush_increase_dialog", "knocker_hammer"),
      HintTake("take_wedge_ep2", "entrance_to_cave/bush_increase_dialog", "wedge"),
      HintUse("use_wedge_ep2", "suspension_bridge", "wedge", "to_use_wedge"),
      HintTake("take_pitcher_with_water_ep2", "riverside", "pitcher_with_water"),
      HintUse("use_pitcher_with_water_ep2", "suspension_bridge", "pitcher_with_water", "to_use_pitcher_with_water"),
      HintTake("take_connecting_ring_ep2", "suspension_bridge", "connecting_ring"),
      HintUse("use_connecting_ring_ep2", "entrance_to_cave", "connecting_ring", "to_use_connecting_ring"),
      HintUse("use_knocker_hammer_ep2", "entrance_to_cave", "knocker_hammer", "to_use_knocker_hammer"),
      HintMove("click_on_reconstructed_knocker_ep2", "entrance_to_cave", "to_reconstructed_knocker_hammer"),
      HintTake("take_lever_ep2", "riverside", "lever"),
      HintUse("use_lever_ep2", "entrance_to_cave", "lever", "to_use_lever"),
      // The stones up to the table, where the cyclops keeps his food.
      HintMove("click_on_stone_1_ep2", "cyclops_cave", "stone_1_ep2"),
      HintMove("click_on_stone_2_ep2", "cyclops_cave", "stone_2_ep2"),
      HintMove("click_on_stone_3_ep2", "cyclops_cave", "stone_3_ep2"),
      HintMove("click_on_stone_4_ep2", "cyclops_cave", "stone_4_ep2"),
      HintMove("click_on_stone_5_ep2", "cyclops_cave", "stone_5_ep2"),
      HintMove("take_food_stocks_ep2", "cyclops_cave", "to_table_food_stocks"),
      // A fish for the cyclops: the rod, the fire, the spices.
      HintTake("take_fishhook_ep2", "shipwreck/increase_dialog", "fishhook_ep2"),
      HintTake("take_salt_ep2", "shipwreck/increase_dialog", "salt_ep2"),
      HintUse("use_machete_on_osier_ep2", "riverside", "machete", "to_use_machete_on_osier"),
      HintUse("use_fishhook_ep2", "riverside", "fishhook_ep2", "to_use_fishhook"),
      HintTake("take_fishing_rod_ep2", "riverside", "fishing_rod_ep2"),
      HintUse("use_fishing_rod_ep2", "riverside", "fishing_rod_ep2", "to_use_fishing_rod"),
      HintTake("take_raw_fish_1_ep2", "riverside", "raw_fish_1_ep2"),
      HintTake("take_raw_fish_2_ep2", "riverside", "raw_fish_2_ep2"),
      HintTake("take_raw_fish_3_ep2", "riverside", "raw_fish_3_ep2"),
      HintTake("take_woods_1_ep2", "entrance_to_cave", "woods_1"),
      HintTake("take_woods_2_ep2", "entrance_to_cave", "woods_2"),
      HintTake("take_woods_3_ep2", "entrance_to_cave", "woods_3"),
      HintTake("take_woods_4_ep2", "entrance_to_cave", "woods_4"),
      HintTake("take_woods_5_ep2", "entrance_to_cave", "woods_5"),
      HintTake("take_woods_6_ep2", "entrance_to_cave", "woods_6"),
      HintUse("use_firewood_ep2", "riverside", "firewood_ep2", "campfire_riverside"),
      HintTake("take_torch_ep2", "cyclops_cave/increase_dialog", "torch_ep2"),
      HintTake("take_pepper_ep2", "cyclops_cave/increase_dialog", "pepper_ep2"),
      HintUse("use_torch_ep2", "cyclops_cave", "torch_ep2", "open_fire"),
      HintUse("use_burning_torch_ep2", "riverside", "burning_torch_ep2", "campfire_riverside_need_fire"),
      HintUse("use_raw_fish_ep2", "riverside", "raw_fish_ep2", "to_use_raw_fish"),
      HintMove("click_on_fish_on_fire", "riverside", "to_fish_on_fire"),
      HintTake("take_garlic_part1_ep2", "shipwreck", "garlic_part1_ep2"),
      HintTake("take_basil_part1_ep2", "shipwreck", "basil_part1_ep2"),
      HintTake("take_garlic_part2_ep2", "suspension_bridge", "garlic_part2_ep2"),
      HintTake("take_basil_part2_ep2", "suspension_bridge", "basil_part2_ep2"),
      HintUse("use_pepper_ep2", "riverside/increase_dialog", "pepper_ep2", "to_use_pepper_ep2"),
      HintUse("use_garlic_ep2", "riverside/increase_dialog", "garlic_ep2", "to_use_garlic_ep2"),
      HintUse("use_salt_ep2", "riverside/increase_dialog", "salt_ep2", "to_use_salt_ep2"),
      HintUse("use_basil_ep2", "riverside/increase_dialog", "basil_ep2", "to_use_basil_ep2"),
      HintTake("take_baked_fish_ep2", "riverside/increase_dialog", "baked_fish_ep2"),
      HintUse("use_baked_fish_ep2", "cyclops_cave", "baked_fish_ep2", "to_use_fish_on_cyclop"),
      // Wine in the jeroboam makes the cyclops drunk; the flute puts him to sleep.
      HintMove("take_rump_wine_ep2", "shipwreck", "to_shipwreck_rump_wine"),
      HintTake("take_jeroboam_ep2", "shipwreck", "jeroboam"),
      HintUse("use_jeroboam_ep2", "cyclops_cave", "jeroboam", "to_use_rump_wine_jeroboam_on_cyclop"),
      HintUse("use_rump_wine_ep2", "cyclops_cave", "rump_wine", "to_use_rump_wine_jeroboam_on_cyclop"),
      HintMove("take_cyclops_key_ep2", "cyclops_cave", "to_table_key"),
      HintUse("use_cyclops_key_ep2", "cyclops_cave", "cyclops_key", "to_use_key"),
  };
}

}  // namespace tools
