/*
 * Builds, on first use, the table of puzzle-board rows that boards look up by level type, and
 * answers lookups with a linear scan. Each entry starts from Row's defaults, and only where a
 * board departs from them does With run a lambda to change fields: the skip corner, the solved
 * delay, the label offset, the latch help text, or the auto-help and HUD rules. The table lives in
 * a function-local static and is never changed after it is built, so the pointers FindMiniGameRow
 * returns stay valid for the rest of the run.
 */
#include "game/minigames/MiniGameTable.h"

#include "game/shell/LevelTypes.h"
#include "game/shell/names/Ep1Names.h"
#include "game/shell/names/Ep2Names.h"
#include "game/shell/names/Ep3Names.h"
#include "game/shell/names/Ep4Names.h"
#include "game/shell/names/Ep5Names.h"
#include "game/shell/names/Ep6Names.h"
#include "game/shell/names/Ep7Names.h"

namespace {

// The "none" value for helpId and latchHelpId, matching the -1 the row's header gives.
constexpr int kNone = -1;
// Default top-left corner of the skip button and skip bar; rows placed elsewhere call SkipAt.
constexpr int kSkipX = 447;
constexpr int kSkipY = 700;
// Applied only by the puzzle, build-horse and repair-bridge rows; every other row keeps the
// default offset of 0.
constexpr float kRaisedLabels = -3;

// A row with the frame's values, each departure set where the table below names it.
MiniGameRow Row(const char* className, int type, std::vector<std::string> levels, int helpId,
                const char* helpFlag) {
  // The braced values must follow MiniGameRow's field order. After autoHelp they are: solvedDelay
  // 1.5 s, the default skip corner, labelOffsetY 0, both skip flags false, no latch help, HUD
  // buttons shown, and no stop while a switch is pending. A row with a help flag opens help on
  // first entry only. A null flag, as on the bow board, gives EveryEntry.
  return {className, type, std::move(levels), helpId, helpFlag,
          helpFlag ? AutoHelp::FirstEntry : AutoHelp::EveryEntry,
          1.5f, kSkipX, kSkipY, 0, false, false, kNone, false, false};
}

// Takes the row by value, lets the lambda edit that copy and returns it, so each override stays
// inside one expression of the braced table.
template <class Change>
MiniGameRow With(MiniGameRow row, Change change) {
  // The lambda may set any field; fields it leaves alone keep Row's values.
  change(row);
  return row;
}

// Moves the skip button and skip bar together, since one corner serves both.
void SkipAt(MiniGameRow& row, int x, int y) {
  row.skipX = x;
  row.skipY = y;
}

// FindMiniGameRow returns the first row of a type, so a later row repeating a level type would
// never be reached.
std::vector<MiniGameRow> MakeTable() {
  return {
      With(Row("CPuzzleBoard", LevelTypePuzzle, {Ep1::kRollPuzzle}, 501, "puzzle_help_was_shown_ep1"),
           [](MiniGameRow& r) {
             r.labelOffsetY = kRaisedLabels;
             // Chained assignment sets both flags true: the skip shows only when its time counts
             // down to 0, and it does nothing once the puzzle is solved.
             r.skipShownOnlyOnReachingZero = r.skipInertOnceSolved = true;
             // Help text opened on the latch update, separate from the how-to-play text 501.
             r.latchHelpId = 500;
           }),
      With(Row("CBuildHorseBoard", LevelTypeBuildHorse, {Ep1::kBuildHorse}, 510,
               "buildhorse_help_was_shown_ep1"),
           [](MiniGameRow& r) {
             r.labelOffsetY = kRaisedLabels;
             r.skipShownOnlyOnReachingZero = r.skipInertOnceSolved = true;
             r.stopsWhileSwitchPending = true;
           }),
      With(Row("CRepairBridgeBoard", LevelTypeRepairBridge, {Ep2::kRepairBridge}, 1000,
               "repair_bridge_help_was_shown_ep2"),
           [](MiniGameRow& r) { r.labelOffsetY = kRaisedLabels; }),
      Row("CFluteMiniGameBoard", LevelTypeFlute, {Ep2::kFlute}, 1200, "flute_help_was_shown_ep2"),
      With(Row("COpenDoorsBoard", LevelTypeOpenDoors, {Ep3::kOpenDoors}, 1600,
               "open_doors_help_was_shown_ep3"),
           [](MiniGameRow& r) { r.solvedDelay = 4.5f; }),
      With(Row("CMirrorsBoard", LevelTypeMirrors, {Ep3::kMirrors}, 2150, "mirrors_help_was_shown_ep3"),
           [](MiniGameRow& r) { r.solvedDelay = 3; }),
      With(Row("CAidsTempleDoorsBoard", LevelTypeTempleDoors, {Ep5::kTempleDoorsPuzzle}, 2200,
               "aids_temple_doors_help_was_shown_ep5"),
           [](MiniGameRow& r) {
             // Only y moves, from the default 700 to 720.
             SkipAt(r, 447, 720);
             r.latchHelpId = 2201;
           }),
      Row("CAidsAltarBoard", LevelTypeAltar, {Ep5::kAltarPuzzle}, 2400, "aids_altar_help_was_shown_ep5"),
      With(Row("CRepairShipBoard", LevelTypeRepairShip, {Ep4::kRepairShip}, 2900,
               "repair_ship_help_was_shown_ep4"),
           [](MiniGameRow& r) {
             // Puts the skip at the top of the screen rather than the bottom.
             SkipAt(r, 447, 10);
             r.solvedDelay = 4.5f;
           }),
      With(Row("CTiresiusRoomBoard", LevelTypeTiresiusRoom, {Ep4::kTiresiasRoom}, 2870, nullptr),
           [](MiniGameRow& r) { r.noHudButtons = true; }),
      With(Row("CCirceDoorsBoard", LevelTypeCirceDoors, {Ep4::kCirceDoors}, 3000,
               "circ_doors_help_was_shown_ep4"),
           [](MiniGameRow& r) {
             // Help never opens by itself here, but because the row names a flag, that flag is
             // still stored.
             SkipAt(r, 827, 700);
             r.autoHelp = AutoHelp::Never;
           }),
      With(Row("CRepairFountainBoard", LevelTypeRepairFountain, {Ep4::kRepairFountain}, 3250,
               "repair_fontain_help_was_shown_ep4"),
           [](MiniGameRow& r) {
             SkipAt(r, 850, 700);
             r.latchHelpId = 3251;
           }),
      With(Row("CIdentificationBoard", LevelTypeIdentification, {Ep4::kIdentification}, kNone, nullptr),
           [](MiniGameRow& r) {
             // This row has neither help id nor flag, and a null flag would otherwise default to
             // EveryEntry, so Never is set explicitly.
             r.autoHelp = AutoHelp::Never;
             r.noHudButtons = true;
           }),
      Row("CUntangleBoard", LevelTypeUntangle, {Ep5::kUntangle}, 3650, "untangle_help_was_shown_ep5"),
      With(Row("CFishingBoard", LevelTypeFishing, {Ep2::kFishing}, 1210, "fishing_help_was_shown_ep2"),
           [](MiniGameRow& r) { SkipAt(r, 447, 10); }),
      Row("CDistilleryBoard", LevelTypeDistillery, {Ep6::kDistilleryPuzzle}, 4150,
          "distellery_help_was_shown_ep6"),
      Row("CTrianglesMinigameBoard", LevelTypeTriangles, {Ep6::kTrianglesPuzzle}, 4450,
          "triangles_help_was_shown_ep6"),
      Row("CCardsBoard", LevelTypeCards, {Ep1::kCards}, 4300, "cards_help_was_shown_ep1"),
      With(Row("CKeysBoard", LevelTypeKeys, {Ep7::kRoomKeys, Ep7::kGatesKeys}, 5100,
               "keys_help_was_shown_ep7"),
           [](MiniGameRow& r) { SkipAt(r, 850, 700); }),
      Row("CHeliosKeysMinigames", LevelTypeHeliosKeys, {Ep3::kHeliosKeys}, 1490,
          "heliops_keys_help_was_shown_ep3"),
      Row("CBowMiniGameBoard", LevelTypeBow, {Ep7::kBowMinigame}, 5010, nullptr),
  };
}

}  // namespace

const std::vector<MiniGameRow>& MiniGameTable() {
  // Built on the first call; later calls return the same vector.
  static const std::vector<MiniGameRow> table = MakeTable();
  return table;
}

const MiniGameRow* FindMiniGameRow(int type) {
  // Scans the twenty-one rows in table order and returns the first row whose type matches.
  for (const MiniGameRow& row : MiniGameTable())
    if (row.type == type) return &row;
  // Null for any level type without a row, which includes every type that is not a puzzle board.
  return nullptr;
}
