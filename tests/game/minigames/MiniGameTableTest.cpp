// The board table against the board factory and itself.
#include "game/minigames/MiniGameTable.h"

#include "game/minigames/CMiniGameBoard.h"
#include "game/minigames/MiniGameBoards.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameLookups.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/UserProfile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/minigames/BoardHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <regex>
#include <typeinfo>

namespace {

TEST(MiniGameTable, HoldsEveryPuzzleKindOnceWithLevelsOfItsOwn) {
  std::set<int> types;
  std::set<std::string> levels;
  for (const MiniGameRow& row : MiniGameTable()) {
    SCOPED_TRACE(row.className);
    EXPECT_TRUE(types.insert(row.type).second);
    EXPECT_EQ(FindMiniGameRow(row.type), &row);
    EXPECT_NE(std::string(LevelTypeName(row.type)), "");
    ASSERT_FALSE(row.levels.empty());
    for (const std::string& level : row.levels) {
      std::string lowered = level;
      for (char& c : lowered) c = char(std::tolower(static_cast<unsigned char>(c)));
      EXPECT_TRUE(levels.insert(lowered).second) << level;
      EXPECT_EQ(std::string(level).rfind("data/levels/ep_", 0), 0u) << level;
    }
    // A help that opens by itself needs a text to open.
    if (row.autoHelp != AutoHelp::Never) {
      EXPECT_GE(row.helpId, 0);
    }
  }
  EXPECT_EQ(MiniGameTable().size(), 21u);
  // Every level type between the menus and the splash screens but the episode starter.
  for (int type = LevelTypePuzzle; type < LevelTypeSplashScreens; ++type)
    EXPECT_EQ(FindMiniGameRow(type) != nullptr, type != LevelTypeEpisodeStarter) << type;
  EXPECT_EQ(FindMiniGameRow(LevelTypeWalking), nullptr);
}

// A registered row's level type makes a board of the row's class, which reports that type.
TEST(MiniGameTable, EachRegisteredRowMakesItsClass) {
  test::BoardHarness harness;
  harness.choosePlayer();
  RegisterMiniGameBoards();
  for (const MiniGameRow& row : MiniGameTable()) {
    const BoardMaker* maker = FindBoardMaker(row.type);
    if (!maker) continue;
    SCOPED_TRACE(row.className);
    ShellBoard* made = (*maker)(row.levels[0]);
    ASSERT_NE(made, nullptr);
    // The mangled name of a class at namespace scope is its length and its name.
    EXPECT_EQ(typeid(*made).name(), std::to_string(std::strlen(row.className)) + row.className);
    EXPECT_EQ(made->GetBoardType(), row.type);
    delete made;
  }
  ClearBoardMakers();
}

// The frame alone, as any row builds it, reports the row's type; a type without a row is
// refused (the shell logs the level as not loaded).
TEST(MiniGameTable, TheFrameTakesItsRowByLevelType) {
  test::BoardHarness harness;
  harness.choosePlayer();
  for (const MiniGameRow& row : MiniGameTable()) {
    CMiniGameBoard frame(row.levels[0], row.type);
    EXPECT_EQ(frame.GetBoardType(), row.type);
    EXPECT_EQ(&frame.Row(), &row);
  }
  EXPECT_THROW(CMiniGameBoard("data/levels/test/hall/hall.xml", LevelTypeWalking), std::logic_error);
}

// Every puzzle the hall of the generated data leads to is a sandbox copy of a level that
// lies where its board's row says (the story knows puzzles by their level paths): the same
// level, passing back to the hall.
TEST(MiniGameTable, TheHallsPuzzlesAreSandboxCopiesOfLevelsAtTheirRowsPaths) {
  const std::string data = TAVORUND_DEMO_DATA;
  const std::string hall = "data/levels/demo_boards/demo_boards.xml";
  std::string zones;
  ASSERT_TRUE(test::readWholeFile(data + "/data/levels/demo_boards/demo_boards_zones.xml", zones));
  const std::regex target("transfert_to=\"([^\"]*)\"");
  const std::regex nextLevel(" next_level=\"[^\"]*\"");
  int puzzles = 0;
  for (std::sregex_iterator it(zones.begin(), zones.end(), target), end; it != end; ++it) {
    const std::string level = (*it)[1];
    std::string copy;
    ASSERT_TRUE(test::readWholeFile(data + "/" + level, copy)) << level;
    std::smatch type;
    ASSERT_TRUE(std::regex_search(copy, type, std::regex("level_type=\"([^\"]*)\""))) << level;
    const MiniGameRow* row = FindMiniGameRow(LevelTypeFromName(type[1]));
    if (!row) continue;
    ++puzzles;
    EXPECT_TRUE(CGameApp::IsSandboxLevel(data + "/" + level)) << level;
    EXPECT_EQ(CGameApp::GetEpisodeOfPath(level), "") << level;
    EXPECT_NE(copy.find(" next_level=\"" + hall + "\""), std::string::npos) << level;
    const std::string name = std::filesystem::path(level).stem().string();
    const auto story = std::find_if(row->levels.begin(), row->levels.end(), [&](const std::string& path) {
      return PathsEqual(std::filesystem::path(path).parent_path().filename().string(), name);
    });
    ASSERT_NE(story, row->levels.end()) << level << " copies no level of " << row->className;
    std::string original;
    ASSERT_TRUE(test::readWholeFile(data + "/" + *story, original)) << *story;
    // The same level but for where it passes to and the sandbox mark.
    const auto plain = [&](const std::string& xml) {
      return std::regex_replace(std::regex_replace(xml, nextLevel, ""), std::regex(" sandbox=\"1\""), "");
    };
    EXPECT_EQ(plain(copy), plain(original)) << level;
  }
  EXPECT_EQ(puzzles, 22);
}

}  // namespace
