// The puzzle boards as data: one row per board, saying where each departs from the frame
// every board carries (CMiniGameBoard). A board's class reads its row by its level type.
#pragma once

#include <string>
#include <vector>

// When the help text opens by itself, 0.5 s after the board starts.
enum class AutoHelp {
  FirstEntry,  // until the help-shown flag says "yes"
  EveryEntry,  // the board keeps no flag
  Never,       // the flag is still stored when the row names one
};

struct MiniGameRow {
  const char* className;
  int type;  // its LevelType; the `level_type` name is LevelTypeName(type)
  // The level files, from the program folder.
  std::vector<std::string> levels;
  int helpId;             // game text of the how-to-play help; -1 for none
  const char* helpFlag;   // the profile flag set once the help was shown; null for none
  AutoHelp autoHelp;
  float solvedDelay;      // seconds from solved to the latch
  int skipX, skipY;       // the skip button's and the skip bar's top-left corner
  float labelOffsetY;     // of the menu and how-to-play labels
  bool skipShownOnlyOnReachingZero;  // a time already 0 shows nothing
  bool skipInertOnceSolved;
  int latchHelpId;        // help text opened on the latch update; -1 for none
  bool noHudButtons;      // no skip and how-to-play buttons and no skip bar
  bool stopsWhileSwitchPending;  // the update stops while a level switch is pending
};

const std::vector<MiniGameRow>& MiniGameTable();
// The row of that level type; null for a type that is not a puzzle board.
const MiniGameRow* FindMiniGameRow(int type);
