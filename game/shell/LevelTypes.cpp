/*
 * One table, static inside Entry and so built on first use, holds each kind's level_type name in
 * enum order together with its board maker. Lookups by number check the range, and lookups by name
 * scan the rows. Makers start empty and are set, replaced or cleared only through SetBoardMaker
 * and ClearBoardMakers.
 */
#include "game/shell/LevelTypes.h"

namespace {

struct LevelTypeEntry {
  const char* name;
  BoardMaker maker;
};

LevelTypeEntry& Entry(int type) {
  // Row order must match the LevelType numbers: row n is kind n.
  static LevelTypeEntry table[LevelTypeCount] = {
      {"ho", {}},
      {"walking", {}},
      {"load_screen", {}},
      {"episode_load_screen", {}},
      {"cut_scene", {}},
      {"main_menu", {}},
      {"puzzle", {}},
      {"build_horse", {}},
      {"repair_bridge", {}},
      {"flute_mini_game", {}},
      {"open_doors_minigame", {}},
      {"mirrors_minigame", {}},
      {"aids_temple_doors_minigame", {}},
      {"aids_altar_minigame", {}},
      {"repair_ship_minigame", {}},
      {"tiresius_room_minigame", {}},
      {"circe_doors_minigame", {}},
      {"episode_starter", {}},
      {"repair_fountain_minigame", {}},
      {"identification_minigame", {}},
      {"untangle_minigame", {}},
      {"fishing_minigame", {}},
      {"distillery_mini_game", {}},
      {"triangles_mini_game", {}},
      {"cards_mini_game", {}},
      {"keys_mini_game", {}},
      {"helios_keys_mini_game", {}},
      {"bow_minigame", {}},
      {"splash_screens_board", {}},
  };
  // No range check here; every caller in this file passes a number it has checked or looped within
  // range.
  return table[type];
}

bool IsLevelType(int type) { return type >= 0 && type < LevelTypeCount; }

}  // namespace

const char* LevelTypeName(int type) { return IsLevelType(type) ? Entry(type).name : ""; }

int LevelTypeFromName(const std::string& name) {
  for (int type = 0; type < LevelTypeCount; ++type)
    if (name == Entry(type).name) return type;
  // An unknown name gives 0 just as "ho" does, which is why IsLevelTypeName tests "ho" on its own.
  return LevelTypeHo;
}

bool IsLevelTypeName(const std::string& name) {
  return name == Entry(LevelTypeHo).name || LevelTypeFromName(name) != LevelTypeHo;
}

void SetBoardMaker(int type, BoardMaker maker) {
  if (IsLevelType(type)) Entry(type).maker = std::move(maker);
}

const BoardMaker* FindBoardMaker(int type) {
  // An empty std::function tests false, so a kind whose maker was cleared reads as having none.
  if (!IsLevelType(type) || !Entry(type).maker) return nullptr;
  // Points into the static table, so the pointed-to maker changes when the kind's maker is
  // replaced.
  return &Entry(type).maker;
}

void ClearBoardMakers() {
  for (int type = 0; type < LevelTypeCount; ++type) Entry(type).maker = nullptr;
}
