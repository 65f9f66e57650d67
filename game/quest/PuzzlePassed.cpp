/*
 * Builds the rows that run when a puzzle board is passed. Each row is keyed by one level path and
 * lists the effects applied then: enabling or disabling zones, moving a door, playing a sound,
 * setting flags, removing a task or erasing a hint.
 */
#include "game/quest/PuzzlePassed.h"

namespace Quest {

Table PuzzlePassedRows() {
  // Computed once so that the four effects on the episode-4 palace share the same level path.
  const std::string palaceInside = LevelPath(4, "palace_inside");
  return {
      Row::On({LevelPath(1, "ship/chest_increase_dialog")})
          .Do({EraseHint("pass_ship_chest_puzzle_ep_1")}),
      Row::On({LevelPath(4, "circ_table_minigame")})
          .Do({Enable(palaceInside, "to_circ_table_puzzle_part"),
               Disable(palaceInside, "to_circle_table_minigame"),
               Ground(palaceInside, "puzzle_part_2_ep4"),
               Move(palaceInside, "door_puzzle", 148, 480, Speed{0.5f}),
               // The episode-3 folder's sound, as the story has it.
               Sound("sounds/ep_3/before_fontain/open_hiding_place"),
               EraseHint("start_table_minigame_ep4")}),
      Row::On({LevelPath(4, "circe_doors_minigame")})
          .Do({Enable(LevelPath(4, "coast"), "to_use_sail_ep4")}),
      Row::On({LevelPath(4, "tiresius_room_minigame")}).Do({RemoveTask(3756)}),
      Row::On({LevelPath(7, "bow_minigame")})
          .Do({SetFlag("need_drop_hive_ep7", "yes"), SetFlag("need_bee_sound_coast_ep7", "no")}),
  };
}

}  // namespace Quest
