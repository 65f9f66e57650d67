// The game plays the generated opening cut scene in a real OpenGL window: screenshots of
// its frames show the bars in, the first phrase half revealed beside its icon, and the
// skip button in the top bar.
#include "game/scene/boards/CCutSceneBoard.h"
#include "game/shell/UserProfile.h"
#include "tests/game/main/WindowedGamePlay.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr const char* kStartCutScene = "data/levels/ep_1/start_cut_scene/start_cut_scene.xml";

class StartCutScenePlay : public gameplay::WindowedGamePlay {
 protected:
  // Pixels of nearly white text in the rectangle.
  static int brightPixels(const std::vector<uint32_t>& shot, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const uint32_t c = at(shot, x, y);
        count += channel(c, 0) > 200 && channel(c, 8) > 200 && channel(c, 16) > 200;
      }
    return count;
  }
  CCutSceneBoard* board() { return dynamic_cast<CCutSceneBoard*>(game->GetBoard()); }
};

TEST_F(StartCutScenePlay, BarsSlideInTheTextRevealsBesideItsIconAndTheSkipButtonShows) {
  choosePlayer(L"player");
  enter(kStartCutScene);
  ASSERT_NE(board(), nullptr);
  EXPECT_EQ(game->GetActiveProfile()->GetTasks(), (std::vector<int>{3701, 3706, 3707, 3708}));
  ASSERT_EQ(board()->GetPhrases().size(), 2u);
  const float revealTime = board()->GetPhrases()[0].revealTime;

  // One second's wait and 100 updates of sliding: the bars are in.
  update(200);
  std::vector<uint32_t> shot = screenshot();
  EXPECT_FLOAT_EQ(board()->GetBarHeight(), 100);
  for (int x : {20, 512, 860}) {
    EXPECT_TRUE(isBlack(at(shot, x, 30))) << x;
    EXPECT_TRUE(isBlack(at(shot, x, 99))) << x;
  }
  EXPECT_FALSE(isBlack(at(shot, 512, 384)));

  // Half the first phrase: its first line shows, the second not yet.
  const int halfReveal = int((1 + revealTime / 2) * 100);
  update(halfReveal - 1);
  shot = screenshot();
  EXPECT_NEAR(board()->GetPhrases()[0].reveal, 0.5f, 0.02f);
  const int firstLine = brightPixels(shot, 120, 674, 990, 697);
  EXPECT_GT(firstLine, 100);
  EXPECT_EQ(brightPixels(shot, 120, 700, 990, 720), 0);
  // The portrait beside the text, in its own colours.
  const uint32_t face = at(shot, 55, 722);
  EXPECT_GT(channel(face, 0), 150) << std::hex << face;
  // The skip button at the right of the top bar, opaque now.
  EXPECT_FALSE(isBlack(at(shot, 1024 - 60, 100 - 20)));
  EXPECT_TRUE(isBlack(at(shot, 1024 - 140, 100 - 20)));

  // The whole text: the second line has come.
  update(int(revealTime / 2 * 100) + 5);
  shot = screenshot();
  EXPECT_GT(brightPixels(shot, 120, 700, 990, 720), 50);
  EXPECT_GE(brightPixels(shot, 120, 674, 990, 697), firstLine);
}

}  // namespace
