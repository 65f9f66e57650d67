// The kinds of level, by the number a board reports and the `level_type` name a level
// file gives, with the maker of each kind's board. One table serves the level reader and
// the board factory. The executable fills in the makers when it starts: a maker that
// registered itself from a static library would be dropped by the linker.
#pragma once

#include <functional>
#include <string>

class ShellBoard;

enum LevelType {
  LevelTypeHo = 0,
  LevelTypeWalking = 1,
  LevelTypeLoadScreen = 2,
  LevelTypeEpisodeLoadScreen = 3,
  LevelTypeCutScene = 4,
  LevelTypeMainMenu = 5,
  LevelTypePuzzle = 6,
  LevelTypeBuildHorse = 7,
  LevelTypeRepairBridge = 8,
  LevelTypeFlute = 9,
  LevelTypeOpenDoors = 10,
  LevelTypeMirrors = 11,
  LevelTypeTempleDoors = 12,
  LevelTypeAltar = 13,
  LevelTypeRepairShip = 14,
  LevelTypeTiresiusRoom = 15,
  LevelTypeCirceDoors = 16,
  LevelTypeEpisodeStarter = 17,
  LevelTypeRepairFountain = 18,
  LevelTypeIdentification = 19,
  LevelTypeUntangle = 20,
  LevelTypeFishing = 21,
  LevelTypeDistillery = 22,
  LevelTypeTriangles = 23,
  LevelTypeCards = 24,
  LevelTypeKeys = 25,
  LevelTypeHeliosKeys = 26,
  LevelTypeBow = 27,
  LevelTypeSplashScreens = 28,
};
inline constexpr int LevelTypeCount = 29;

// Makes the board of a level from its lower-cased path; null when it cannot.
using BoardMaker = std::function<ShellBoard*(const std::string& path)>;

// The `level_type` name of the number; empty outside 0 to 28.
const char* LevelTypeName(int type);
// The number of the name, compared exactly; 0 (a hidden-object level) for any other.
int LevelTypeFromName(const std::string& name);
// Whether the name is one of the kinds, compared exactly.
bool IsLevelTypeName(const std::string& name);

// An empty maker removes the kind's maker.
void SetBoardMaker(int type, BoardMaker maker);
// Null when the kind has no maker (yet).
const BoardMaker* FindBoardMaker(int type);
void ClearBoardMakers();

// The episode loading screen learns after it is made which level it loads for.
class EpisodeLoadTarget {
 public:
  virtual ~EpisodeLoadTarget() = default;
  virtual void SetTargetLevel(const std::string& path) = 0;
};
