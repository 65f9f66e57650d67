#include "game/minigames/MiniGameTable.h"

#include "game/shell/LevelTypes.h"

namespace {

constexpr int kNone = -1;
constexpr int kSkipX = 447;
constexpr int kSkipY = 700;
constexpr float kRaisedLabels = -3;

// A row with the frame's values, each departure set where the table below names it.
MiniGameRow Row(const char* className, int type, std::vector<const char*> levels, int helpId,
                const char* helpFlag) {
  return {className, type, std::move(levels), helpId, helpFlag,
          helpFlag ? AutoHelp::FirstEntry : AutoHelp::EveryEntry,
          1.5f, kSkipX, kSkipY, 0, false, false, kNone, false, false};
}

template <class Change>
MiniGameRow With(MiniGameRow row, Change change) {
  change(row);
  return row;
}

void SkipAt(MiniGameRow& row, int x, int y) {
  row.skipX = x;
  row.skipY = y;
}

std::vector<MiniGameRow> MakeTable() {
  return {
      With(Row("CPuzzleBoard", LevelTypePuzzle,
               {"data/levels/ep_1/athena_roll_puzzle/athena_roll_puzzle.xml"}, 501,
               "puzzle_help_was_shown_ep1"),
           [](MiniGameRow& r) {
             r.labelOffsetY = kRaisedLabels;
             r.skipShownOnlyOnReachingZero = r.skipInertOnceSolved = true;
             r.latchHelpId = 500;
           }),
      With(Row("CBuildHorseBoard", LevelTypeBuildHorse, {"data/levels/ep_1/build_horse/build_horse.xml"},
               510, "buildhorse_help_was_shown_ep1"),
           [](MiniGameRow& r) {
             r.labelOffsetY = kRaisedLabels;
             r.skipShownOnlyOnReachingZero = r.skipInertOnceSolved = true;
             r.stopsWhileSwitchPending = true;
           }),
      With(Row("CRepairBridgeBoard", LevelTypeRepairBridge,
               {"data/levels/ep_2/repair_bridge/repair_bridge.xml"}, 1000,
               "repair_bridge_help_was_shown_ep2"),
           [](MiniGameRow& r) { r.labelOffsetY = kRaisedLabels; }),
      // The folder is the board's; the file name is ours.
      Row("CFluteMiniGameBoard", LevelTypeFlute,
          {"data/levels/ep_2/flute_mini_game/flute_mini_game.xml"}, 1200, "flute_help_was_shown_ep2"),
      With(Row("COpenDoorsBoard", LevelTypeOpenDoors,
               {"data/levels/ep_3/open_doors_minigame/open_doors.xml"}, 1600,
               "open_doors_help_was_shown_ep3"),
           [](MiniGameRow& r) { r.solvedDelay = 4.5f; }),
      With(Row("CMirrorsBoard", LevelTypeMirrors,
               {"data/levels/ep_3/mirrors_minigame/mirrors_minigame.xml"}, 2150,
               "mirrors_help_was_shown_ep3"),
           [](MiniGameRow& r) { r.solvedDelay = 3; }),
      With(Row("CAidsTempleDoorsBoard", LevelTypeTempleDoors,
               {"data/levels/ep_5/aids_temple_doors_minigame/aids_temple_doors_minigame.xml"}, 2200,
               "aids_temple_doors_help_was_shown_ep5"),
           [](MiniGameRow& r) {
             SkipAt(r, 447, 720);
             r.latchHelpId = 2201;
           }),
      Row("CAidsAltarBoard", LevelTypeAltar,
          {"data/levels/ep_5/aids_altar_minigame/aids_altar_minigame.xml"}, 2400,
          "aids_altar_help_was_shown_ep5"),
      With(Row("CRepairShipBoard", LevelTypeRepairShip,
               {"data/levels/ep_4/repair_ship_minigame/repair_ship_minigame.xml"}, 2900,
               "repair_ship_help_was_shown_ep4"),
           [](MiniGameRow& r) {
             SkipAt(r, 447, 10);
             r.solvedDelay = 4.5f;
           }),
      With(Row("CTiresiusRoomBoard", LevelTypeTiresiusRoom,
               {"data/levels/ep_4/tiresius_room_minigame/tiresius_room_minigame.xml"}, 2870, nullptr),
           [](MiniGameRow& r) { r.noHudButtons = true; }),
      With(Row("CCirceDoorsBoard", LevelTypeCirceDoors,
               {"data/levels/ep_4/circe_doors_minigame/circe_doors_minigame.xml"}, 3000,
               "circ_doors_help_was_shown_ep4"),
           [](MiniGameRow& r) {
             SkipAt(r, 827, 700);
             r.autoHelp = AutoHelp::Never;
           }),
      With(Row("CRepairFountainBoard", LevelTypeRepairFountain,
               {"data/levels/ep_4/repair_fountain_minigame/repair_fountain_minigame.xml"}, 3250,
               "repair_fontain_help_was_shown_ep4"),
           [](MiniGameRow& r) {
             SkipAt(r, 850, 700);
             r.latchHelpId = 3251;
           }),
      // The file is named by us.
      With(Row("CIdentificationBoard", LevelTypeIdentification,
               {"data/levels/ep_4/identification_minigame/identification_minigame.xml"}, kNone,
               nullptr),
           [](MiniGameRow& r) {
             r.autoHelp = AutoHelp::Never;
             r.noHudButtons = true;
           }),
      Row("CUntangleBoard", LevelTypeUntangle,
          {"data/levels/ep_5/untangle_minigame/untangle_minigame.xml"}, 3650,
          "untangle_help_was_shown_ep5"),
      With(Row("CFishingBoard", LevelTypeFishing,
               {"data/levels/ep_2/fishing_mini_game/fishing_mini_game.xml"}, 1210,
               "fishing_help_was_shown_ep2"),
           [](MiniGameRow& r) { SkipAt(r, 447, 10); }),
      Row("CDistilleryBoard", LevelTypeDistillery,
          {"data/levels/ep_6/distillery_mini_game/distillery_mini_game.xml"}, 4150,
          "distellery_help_was_shown_ep6"),
      // Spelt as the board names it; the file layer matches letter case blindly.
      Row("CTrianglesMinigameBoard", LevelTypeTriangles,
          {"data/levels/ep_6/trianglesMinigame/triangles_minigame.xml"}, 4450,
          "triangles_help_was_shown_ep6"),
      Row("CCardsBoard", LevelTypeCards, {"data/levels/ep_1/cards_minigame/cards_minigame.xml"}, 4300,
          "cards_help_was_shown_ep1"),
      With(Row("CKeysBoard", LevelTypeKeys,
               {"data/levels/ep_7/penelopes_room_keys_minigame/keys_minigame.xml",
                "data/levels/ep_7/gates_keys_minigame/keys_minigame.xml"},
               5100, "keys_help_was_shown_ep7"),
           [](MiniGameRow& r) { SkipAt(r, 850, 700); }),
      Row("CHeliosKeysMinigames", LevelTypeHeliosKeys,
          {"data/levels/ep_3/helios_keys_minigame/helios_keys_minigame.xml"}, 1490,
          "heliops_keys_help_was_shown_ep3"),
      Row("CBowMiniGameBoard", LevelTypeBow, {"data/levels/ep_7/bow_minigame/bow_minigame.xml"}, 5010,
          nullptr),
  };
}

}  // namespace

const std::vector<MiniGameRow>& MiniGameTable() {
  static const std::vector<MiniGameRow> table = MakeTable();
  return table;
}

const MiniGameRow* FindMiniGameRow(int type) {
  for (const MiniGameRow& row : MiniGameTable())
    if (row.type == type) return &row;
  return nullptr;
}
