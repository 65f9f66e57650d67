// The level-pass hints of episode 3: one record per step of the story, in the order the
// steps are done, each under the name the story erases once its step is done.
#include "tools/demodata/story/DemoEpisode3.h"

namespace tools {

std::vector<StoryHint> DemoEpisode3Hints() {
  return {
      // The steps: two stones hold the tree that the ax fells into new steps, and the
      // leaves on them go into the sack, which fills at the first, third and fifth heap.
      HintTake("take_stone_1_ep3", "steps_to_temple", "stone_1"),
      HintTake("take_stone_2_ep3", "steps_to_temple", "stone_2"),
      HintUse("use_stones_on_steps_ep3", "steps_to_temple", "stone_ep3", "to_use_stones_ep3"),
      HintMove("to_ho_ax_ep3", "camp", "to_camp_ho_ax"),
      HintUse("use_ax_on_tree_ep3", "steps_to_temple", "ax_ep3", "to_use_tree"),
      HintTake("take_sack_empty_ep3", "camp", "sack_empty_ep3"),
      HintUse("use_sax_on_leaves_0_ep3", "steps_to_temple", "sack_empty_ep3", "to_leaves_0_ep3"),
      HintUse("use_sax_on_leaves_1_ep3", "steps_to_temple", "sack_leaves_1_ep3", "to_leaves_1_ep3"),
      HintUse("use_sax_on_leaves_2_ep3", "steps_to_temple", "sack_leaves_1_ep3", "to_leaves_2_ep3"),
      HintUse("use_sax_on_leaves_3_ep3", "steps_to_temple", "sack_leaves_2_ep3", "to_leaves_3_ep3"),
      HintUse("use_sax_on_leaves_4_ep3", "steps_to_temple", "sack_leaves_2_ep3", "to_leaves_4_ep3"),
      HintUse("use_sax_on_leaves_5_ep3", "steps_to_temple", "sack_leaves_3_ep3", "to_leaves_5_ep3"),
      // Before the fountain: the branch takes the spider web, lit at the camp's fire it
      // lights the torches of the temple, oiled and fitted first.
      HintTake("take_branch_ep3", "before_fontain", "branch_ep3"),
      HintUse("use_branch_on_web_ep3", "before_fontain", "branch_ep3", "to_use_branch_ep3"),
      HintTake("take_branch_with_spiderweb_ep3", "before_fontain", "branch_with_spiderweb_ep3"),
      HintUse("use_branch_on_fire_ep3", "camp", "branch_with_spiderweb_ep3", "to_use_branch_on_fire_ep3"),
      HintTake("take_oiler_ep3", "before_fontain", "oiler_ep3"),
      HintUse("use_oiler_on_torch_ep3", "enter_to_temple/torch_right_increase", "oiler_ep3", "to_use_oiler_ep3"),
      HintUse("use_fire_on_right_torch_ep3", "enter_to_temple/torch_right_increase", "fire_branch_ep3",
              "to_use_fire_branch_right_ep3"),
      HintTake("take_torch_ep3", "before_fontain", "torch_ep3"),
      HintUse("use_torch_ep3", "enter_to_temple/torch_left_increase", "torch_ep3", "to_use_torch_ep3"),
      HintUse("use_fire_on_left_torch_ep3", "enter_to_temple/torch_left_increase", "fire_branch_ep3",
              "to_use_fire_branch_left_ep3"),
      // The goat's milk calms the snake, which gives up one part of the door puzzle; the
      // first part on the door opens the fountain's hiding place of the other.
      HintTake("take_clover_ep3", "fountain", "clover"),
      HintUse("use_clover_on_goat_ep3", "fountain", "clover", "to_use_clover"),
      HintMove("to_ho_saucer_ep3", "fountain", "to_saucer_ep3"),
      HintUse("use_saucer_on_goat_ep3", "fountain", "saucer", "to_use_saucer"),
      HintMove("to_click_on_goat_ep3", "fountain", "to_use_goat_with_saucer"),
      HintTake("take_saucer_with_milk_ep3", "fountain", "saucer_with_milk"),
      HintUse("use_milk_on_snake_ep3", "enter_to_temple", "saucer_with_milk", "to_use_saucer_with_milk"),
      HintTake("take_part_2_door_puzzle_ep3", "enter_to_temple", "part_2_door_puzzle"),
      HintUse("use_part_2_door_pazzle_ep3", "enter_to_temple", "part_2_door_puzzle", "to_use_door_puzzle"),
      HintMove("to_ho_part_1_door_puzzle_ep3", "fountain", "to_door_puzzle_part"),
      HintUse("use_part_1_door_pazzle_ep3", "enter_to_temple", "part_1_door_puzzle", "to_use_door_puzzle"),
      // The altar: the oblation lets the mirrors be set, the fifth lets the shield lie.
      HintTake("take_oblation_ep3", "camp", "oblation"),
      HintUse("use_oblation_on_altar_ep3", "altar", "oblation", "to_use_oblation"),
      HintMove("click_mirror_6_from_ground", "altar", "mirror_6_from_ground"),
      HintMove("click_mirror_2_from_ground", "altar", "mirror_2_from_ground"),
      HintMove("click_mirror_3_from_ground", "altar", "mirror_3_from_ground"),
      HintMove("click_mirror_4_from_ground", "altar", "mirror_4_from_ground"),
      HintMove("click_mirror_5_from_ground", "altar", "mirror_5_from_ground"),
      HintMove("move_to_ho_shield_ep3", "camp", "to_camp_ho_shield"),
      HintUse("use_shield_ep3", "altar", "shield", "to_use_shield"),
      // The doors behind the altar want Helios' key, which the sun key frees before the
      // fountain; their puzzle opens the way to the sickle.
      HintMove("move_to_altar_doors_ep3", "altar", "to_altar_doors"),
      HintMove("move_to_ho_sun_key_ep3", "altar", "to_sun_key_ep3"),
      HintUse("use_sun_key_ep3", "before_fontain/increase_dialog", "sun_key_ep3", "to_use_sun_key_ep3"),
      HintTake("take_key_ep3", "before_fontain", "key_ep3"),
      HintUse("use_key_ep3", "altar_doors", "key_ep3", "to_use_key_ep3"),
      HintMove("move_to_ho_sickle_ep3", "altar", "to_sickle"),
      HintUse("use_sickle_ep3", "altar", "sickle", "to_use_sickle"),
      // The duster wipes the mirrors, and the mirrors puzzle lights the temple.
      HintTake("take_duster", "before_fontain", "duster"),
      HintUse("use_duster_1", "altar", "duster", "to_use_duster_1"),
      HintUse("use_duster_2", "altar", "duster", "to_use_duster_2"),
  };
}

}  // namespace tools
