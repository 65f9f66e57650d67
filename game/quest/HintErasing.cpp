/*
 * Builds per-episode tables from item names to hint names and erases hints when the player takes
 * or uses an item or clicks a zone. The take and use maps are built once, on first call, from
 * lists where most hints follow a naming rule and the rest are written out. The number of the
 * world's current episode picks the map, and an episode outside 1 to kEpisodeCount gives an empty
 * one. Erasing removes the hint from the world and, when asked, records it in the active profile.
 */
#include "game/quest/HintErasing.h"

#include <algorithm>
#include <array>

#include "game/quest/Dispatch.h"
#include "game/quest/QuestWorld.h"
#include "game/shell/UserProfile.h"

namespace Quest {

namespace {

// One episode's two lists, merged into a single HintMap by Build.
struct EpisodeHints {
  // Items whose hint is the prefix, the item, and "_ep" + N unless the item ends with it.
  std::vector<std::string> byRule;
  // Items with a hint of their own.
  HintMap own;
};

bool EndsWith(const std::string& text, const std::string& tail) {
  // The size test comes first so that compare never gets a start before the beginning. An empty
  // tail always matches.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

HintMap Build(const std::string& prefix, int episode, const EpisodeHints& hints) {
  // Own pairs come first, so EraseMapped, which stops at the first key match, prefers them over a
  // rule entry for the same item. For example, with prefix "take_" and episode 1, "flint" gives
  // take_flint_ep1, while "oiler_ep1" gives take_oiler_ep1 rather than take_oiler_ep1_ep1.
  const std::string suffix = "_ep" + std::to_string(episode);
  HintMap map = hints.own;
  for (const std::string& item : hints.byRule)
    map.emplace_back(item, prefix + item + (EndsWith(item, suffix) ? "" : suffix));
  return map;
}

// One entry per episode in episode order, each holding the rule items and then the own pairs.
// BuildAll reads entry n - 1 for episode n.
std::array<EpisodeHints, kEpisodeCount> TakeTables() {
  return {{
      {{"firewood", "copper_vat", "flint", "oiler_ep1", "puzzle_part_ep1", "incense",
        "vine_bottle_ep1", "spoon_ep1", "plane", "chisel_ep1", "ax", "hammer", "saw"},
       {{"key_ep1", "click_on_to_kelvoras_tent_key_ep1"},
        {"herbs", "take_herbs_ep_1"},
        {"athena_roll_part_1", "take_athena_roll_part_1"},
        {"athena_roll_part_2", "take_athena_roll_part_2"},
        {"athena_roll_part_3", "take_athena_roll_part_3"},
        {"athena_roll_part_5", "take_athena_roll_part_5"},
        {"athena_roll_part_6", "take_athena_roll_part_6"},
        {"box_nail_1_ep1", "take_nail_box_1_ep1"},
        {"box_nail_2_ep1", "take_nail_box_2_ep1"}}},
      {{"oar", "coil_of_rope", "bridge_step_7", "bridge_step_6", "bridge_step_5", "bridge_step_4",
        "bridge_step_3", "bridge_step_2", "bridge_step_1", "knocker_hammer", "wedge",
        "pitcher_with_water", "connecting_ring", "lever", "food_stocks_ep2", "fishhook_ep2",
        "fishing_rod_ep2", "raw_fish_1_ep2", "raw_fish_2_ep2", "raw_fish_3_ep2", "pepper_ep2",
        "torch_ep2", "woods_1", "woods_2", "woods_3", "woods_4", "woods_5", "woods_6", "salt_ep2",
        "garlic_part1_ep2", "garlic_part2_ep2", "basil_part1_ep2", "basil_part2_ep2",
        "baked_fish_ep2", "rump_wine", "jeroboam", "cyclops_key"},
       {{"machete", "to_ho_machete_ep2"}}},
      {{"stone_1", "stone_2", "oblation", "sack_empty_ep3", "branch_ep3", "clover",
        "saucer_with_milk", "branch_with_spiderweb_ep3", "oiler_ep3", "torch_ep3",
        "part_2_door_puzzle", "key_ep3"},
       {{"ax_ep3", "to_ho_ax_ep3"},
        {"saucer", "to_ho_saucer_ep3"},
        {"duster", "take_duster"},
        {"part_1_door_puzzle", "to_ho_part_1_door_puzzle_ep3"},
        {"shield", "move_to_ho_shield_ep3"},
        {"sun_key_ep3", "move_to_ho_sun_key_ep3"},
        {"sickle", "move_to_ho_sickle_ep3"}}},
      {{"oar_ep4", "sword_ep4", "boiler", "crab_1", "crab_2", "crab_3", "crab_4", "crab_5",
        "saw_ep4", "ax_ep4", "boards_ep4", "ladder_ep4", "fontain_part_ep4", "bone_ep4",
        "jug_wine_ep4", "glass_wine_ep4", "sail_ep4", "puzzle_part_1_ep4", "puzzle_part_2_ep4",
        "puzzle_part_3_ep4"},
       {{"ropes_fixed", "take_rope_ep4"}}},
      {{"chisel", "aid_door_detail1", "aid_door_detail2", "aid_door_detail3", "pitcher_ep5",
        "scissors", "needle", "shroud"},
       {{"coin", "move_to_hidden_coin_ep5"}}},
      {{"sacking_ep6", "gaff_ep6", "sickle_ep6", "rope_ep6", "pack_of_dry_grass_ep6",
        "refrigerant_part1_ep6", "wine_jug_ep6", "bellows_ep6", "lever_for_press_ep6",
        "refrigerant_part2_ep6", "refrigerant_part3_ep6", "juice_jug_ep6", "head_of_axe_ep6",
        "ax_ep6", "spear_ep6", "candle_ep6", "fish_ep6", "shell_ep6", "rump_ep6", "flower_ep6",
        "feather_ep6", "cockleshell_ep6"},
       {}},
      {{"poker_ep7", "awl_ep7", "tray_ep7", "kitchen_key_ep7", "medalion_ep7", "bowstring_ep7",
        "cupboard_handle_ep7", "bow_ep7", "bunch_of_keys_ep7", "rope_for_arrows_ep7",
        "vinegar_ep7", "pliers_ep7", "armour_ep7", "feathers_ep7", "arrows_ep7", "bone_ep7",
        "board_lock_ep7", "sack_ep7", "bag_with_hive_ep7"},
       {}},
  }};
}

// Laid out like TakeTables and built with "use_". For example, in episode 3 "torch_ep3" gives
// use_torch_ep3 by rule, while "stone_ep3" has its own hint.
std::array<EpisodeHints, kEpisodeCount> UseTables() {
  return {{
      {{"key_ep1", "oiler_ep1", "incense", "puzzle_part_ep1", "vine_bottle_with_water_ep1",
        "spoon_ep1"},
       {{"hammer", "use_hammer_place_ep1"},
        {"plane", "use_plane_place_ep1"},
        {"saw", "use_saw_place_ep1"},
        {"vine_bottle_ep1", "use_vine_bottle_on_water_ep1"},
        {"box_nail_ep1", "use_nails_ep1"}}},
      {{"oar", "coil_of_rope", "bridge_steps", "wedge", "pitcher_with_water", "connecting_ring",
        "knocker_hammer", "lever", "fishhook_ep2", "fishing_rod_ep2", "torch_ep2", "firewood_ep2",
        "burning_torch_ep2", "raw_fish_ep2", "pepper_ep2", "garlic_ep2", "salt_ep2", "basil_ep2",
        "baked_fish_ep2", "cyclops_key"},
       {}},
      {{"torch_ep3", "shield", "sun_key_ep3", "key_ep3", "sickle"},
       {{"stone_ep3", "use_stones_on_steps_ep3"},
        {"ax_ep3", "use_ax_on_tree_ep3"},
        {"clover", "use_clover_on_goat_ep3"},
        {"saucer", "use_saucer_on_goat_ep3"},
        {"branch_ep3", "use_branch_on_web_ep3"},
        {"branch_with_spiderweb_ep3", "use_branch_on_fire_ep3"},
        {"oiler_ep3", "use_oiler_on_torch_ep3"},
        {"saucer_with_milk", "use_milk_on_snake_ep3"},
        {"part_2_door_puzzle", "use_part_2_door_pazzle_ep3"},
        {"part_1_door_puzzle", "use_part_1_door_pazzle_ep3"},
        {"oblation", "use_oblation_on_altar_ep3"}}},
      {{"oar_ep4", "boiler", "crabs", "saw_ep4", "boards_ep4", "rope_ep4", "ladder_ep4",
        "fontain_part_ep4", "bone_ep4", "jug_wine_ep4", "glass_wine_ep4", "puzzle_part_1_ep4",
        "puzzle_part_2_ep4", "puzzle_part_3_ep4", "sail_ep4"},
       {}},
      {{"chisel", "ruby", "pitcher_ep5", "pitcher_with_water_ep5", "needle", "thread",
        "circe_potion", "ram"},
       {{"aid_door_detail1", "use_aid_door_detail1"},
        {"aid_door_detail2", "use_aid_door_detail2"},
        {"aid_door_detail3", "use_aid_door_detail3"}}},
      {{"gaff_ep6", "sacking_ep6", "sickle_ep6", "rope_ep6", "bellows_ep6", "refrigerant_ep6",
        "wine_jug_ep6", "lever_for_press_ep6", "juice_jug_ep6", "head_of_axe_ep6", "ax_ep6",
        "spear_ep6", "candle_ep6", "flower_ep6", "candle_burning_ep6", "rump_ep6", "feather_ep6",
        "shell_ep6", "fish_ep6"},
       {}},
      {{"poker_ep7", "tray_ep7", "awl_ep7", "kitchen_key_ep7", "medalion_ep7", "bowstring_ep7",
        "cupboard_handle_ep7", "vinegar_ep7", "pliers_ep7", "feathers_ep7", "rope_for_arrows_ep7",
        "bone_ep7", "board_lock_ep7", "sack_ep7", "bag_with_hive_ep7"},
       {}},
  }};
}

std::array<HintMap, kEpisodeCount> BuildAll(const std::string& prefix,
                                           const std::array<EpisodeHints, kEpisodeCount>& tables) {
  std::array<HintMap, kEpisodeCount> maps;
  // Episodes count from 1 and the array from 0, hence n - 1.
  for (int n = 1; n <= kEpisodeCount; ++n) maps[n - 1] = Build(prefix, n, tables[n - 1]);
  return maps;
}

// A shared empty map, so an out-of-range episode still gets a reference to a live map and finds no
// hints.
const HintMap kNoHints;

const HintMap& Episode(const std::array<HintMap, kEpisodeCount>& maps, int episode) {
  return episode >= 1 && episode <= kEpisodeCount ? maps[episode - 1] : kNoHints;
}

// The hint mapped from the name in the current episode's map, if any.
void EraseMapped(QuestWorld& world, const HintMap& map, const std::string& name) {
  // Stops at the first matching key, so a later pair for the same item is never erased, and a name
  // with no pair does nothing. Every erase made here is recorded.
  for (const auto& [key, hint] : map) {
    if (key != name) continue;
    EraseHint(world, hint, true);
    return;
  }
}

}  // namespace

void EraseHint(QuestWorld& world, const std::string& hint, bool record) {
  // The hint is recorded only when asked and a profile is active, but it is removed from the world
  // either way.
  if (UserProfile* profile = world.Profile(); profile && record) profile->AddErasedHint(hint);
  world.RemoveHint(hint);
}

const HintMap& TakeHints(int episode) {
  // Built once, on the first call, and kept for the rest of the program.
  static const std::array<HintMap, kEpisodeCount> maps = BuildAll("take_", TakeTables());
  return Episode(maps, episode);
}

const HintMap& UseHints(int episode) {
  static const std::array<HintMap, kEpisodeCount> maps = BuildAll("use_", UseTables());
  return Episode(maps, episode);
}

const HintMap& ClickHints() {
  // Keys are zone names, unlike the item keys of the take and use maps.
  static const HintMap map = {{"to_basket_lid", "click_on_basket_lid_ep1"},
                              {"to_lattice", "click_on_lattice_increase_ep1"},
                              {"to_use_key_after_oiler_ep1", "click_key_after_oiler_ep1"},
                              {"to_code_helper", "look_at_code_ep_1"}};
  return map;
}

void EraseTakeHint(QuestWorld& world, const std::string& item) {
  // Whatever number EpisodeNumber gives, one outside 1 to kEpisodeCount finds no hints and erases
  // nothing.
  EraseMapped(world, TakeHints(EpisodeNumber(world.CurrentEpisode())), item);
}

void EraseUseHint(QuestWorld& world, const std::string& item) {
  EraseMapped(world, UseHints(EpisodeNumber(world.CurrentEpisode())), item);
}

void EraseClickHints(QuestWorld& world, const std::string& zone) {
  // Two of the click hints are erased once only: a second click records nothing again.
  static const std::vector<std::string> once = {"to_lattice", "to_code_helper"};
  for (const auto& [key, hint] : ClickHints()) {
    if (key != zone) continue;
    // For the once-only zones, a hint the profile already lists as erased ends the call before
    // RemoveHint runs. Without a profile the check is skipped and the hint is erased again. Other
    // zones erase and record on every click.
    const bool onceOnly = std::find(once.begin(), once.end(), zone) != once.end();
    UserProfile* profile = world.Profile();
    if (onceOnly && profile && profile->IsHintErased(hint)) return;
    EraseHint(world, hint, true);
    return;
  }
}

}  // namespace Quest
