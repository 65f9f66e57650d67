// The frame on screen through OpenGL: the HUD buttons and the skip bar filling.
#include "game/minigames/CMiniGameBoard.h"

#include "game/minigames/MiniGameBoards.h"
#include "game/minigames/MiniGameTable.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelTypes.h"
#include "platform/PlatformWindow.h"
#include "tests/support/Pixels.h"
#include "tests/support/minigames/BoardHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using test::rgba;

TEST(MiniGameFrameDrawing, HalfwayTheBarIsHalfFullBesideTheHudButtons) {
  if (!platform::initVideo()) GTEST_SKIP() << "no display (run under xvfb-run)";
  struct MakersCleared {
    ~MakersCleared() { ClearBoardMakers(); }
  } makersCleared;
  auto harness = std::make_unique<test::BoardHarness>(test::SceneHarness::Drawing::OpenGL);
  test::BoardHarness::writeFrameImages(*harness);
  const MiniGameRow& row = *FindMiniGameRow(LevelTypeMirrors);
  harness->writeFile(row.levels[0], "<level level_type=\"mirrors_minigame\"/>\n");
  SetBoardMaker(row.type, [](const std::string& path) {
    return MakeMiniGameBoard<CMiniGameBoard>(path, int(LevelTypeMirrors));
  });
  harness->choosePlayer();
  MiniGameSkipTime = 6.0f;
  ASSERT_TRUE(harness->loadLevel(row.levels[0]));
  // The help opens at update 51 and holds the countdown until it is closed.
  harness->update(60);
  harness->closeHelp();
  // The fade from black and the help's shade are over; with the frame's update 300
  // unpaused updates have taken half the skip time.
  harness->update(248);
  harness->frame();
  ASSERT_EQ(harness->board()->SkipBarWidth(), 57);

  const uint32_t barColour = rgba(255, 255, 0), backColour = rgba(0, 0, 96);
  const int barTop = row.skipY + 8, barLeft = row.skipX + 8;
  EXPECT_EQ(harness->pixel(1020, 36), rgba(255, 0, 0)) << "the menu button, top right";
  EXPECT_EQ(harness->pixel(116, 36), rgba(0, 255, 0)) << "the how-to-play button, top left";
  EXPECT_EQ(harness->pixel(row.skipX + 126, row.skipY + 40), backColour) << "the skip button's back";
  EXPECT_EQ(harness->pixel(barLeft + 1, barTop + 10), barColour);
  EXPECT_EQ(harness->pixel(barLeft + 56, barTop + 10), barColour);
  EXPECT_EQ(harness->pixel(barLeft + 60, barTop + 10), backColour) << "the bar's end";
  EXPECT_EQ(harness->pixel(barLeft + 100, barTop + 10), backColour);
}

}  // namespace
