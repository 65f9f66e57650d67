/*
 * These tests cover the strip images drawn from left, middle and right pieces, and the lookup of
 * the current episode's first enabled hint. Each test writes its piece images, draws through a
 * graphics context into an OpenGL window, and reads back the quads the recording renderer saw. The
 * left edges of those quads, in drawing order, show where each piece was placed.
 */
#include "game/shell/GameStrips.h"

#include "engine/KRenderer.h"
#include "framework/graphics/Graphics.h"
#include "game/shell/GameLookups.h"
#include "tests/game/shell/GameAppFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The game's images drawn into a 1024 x 768 recording window.
class GameStripsTest : public GameAppFixture {
 protected:
  // The window uses the OpenGL renderer at 1024 x 768 and 32 bits, so quads reach the recording
  // renderer.
  GameStripsTest() : window(createKWindow(K_RENDERER_OPENGL, false)) {
    window->createGameWindow(1024, 768, 32, true, "test", 0);
  }
  // The destructor ends the active render target, so no test leaves drawing open for the next.
  ~GameStripsTest() override { Voro::EndActiveRenderTarget(); }

  // Writes opaque white PNGs 2 pixels high, with the left and middle pieces 4 wide and the right
  // piece 6 wide, which the width sums below rely on.
  void writeStrip(const std::string& stem) {
    const struct {
      const char* suffix;
      int width;
    } pieces[] = {{"_left", 4}, {"_middle", 4}, {"_right", 6}};
    for (const auto& piece : pieces) {
      const std::vector<uint32_t> pixels(size_t(piece.width) * 2, 0xFFFFFFFFu);
      writeImage("images/interface/hud/" + stem + piece.suffix + ".png", K_IMAGE_PNG,
                 piece.width, 2, true, pixels);
    }
  }
  // The left edges of the quads drawn, in order.
  std::vector<float> drawnLefts() const {
    std::vector<float> lefts;
    for (const auto& call : renderer.callsNamed("blitArbitraryQuad")) {
      const auto& a = call.args;
      // A quad's left edge is the smallest of arguments 8, 10, 12 and 14 of its blitArbitraryQuad
      // call.
      lefts.push_back(float(std::min({a[8], a[10], a[12], a[14]})));
    }
    return lefts;
  }

  std::unique_ptr<KWindow> window;
  Voro::Graphics g;
};

// The left piece is at 100. Each middle starts one pixel inside the piece before it: 100 + 4 - 1 =
// 103, then steps of 4 up to 119. The right piece follows at 119 + 4 = 123.
TEST_F(GameStripsTest, TheTextBackStartsItsMiddlesInsideTheLeftPiece) {
  writeStrip("text_back");
  // (30 - 4 - 6) / 4 = 5 middles.
  EXPECT_EQ(DrawTextBackStrip(&g, 100, 50, 30, true), 4 + 5 * 4 + 6);
  EXPECT_TRUE(drawnLefts().empty());  // measuring draws nothing
  renderer.clear();
  EXPECT_EQ(DrawTextBackStrip(&g, 100, 50, 30, false), 30);
  EXPECT_EQ(drawnLefts(), (std::vector<float>{100, 103, 107, 111, 115, 119, 123}));
}

// Left piece at 10, middles at 14, 18 and 22, right piece at 26: each piece starts where the one
// before it ends.
TEST_F(GameStripsTest, TheHudLineLaysItsPiecesEndToEnd) {
  writeStrip("line");
  DrawHudLine(&g, 10, 0, 23);  // (23 - 10) / 4 = 3 middles
  EXPECT_EQ(drawnLefts(), (std::vector<float>{10, 14, 18, 22, 26}));
}

// No piece images were written, so the strip measures 0 and no quad is drawn.
TEST_F(GameStripsTest, WithoutItsImagesAStripDrawsAndMeasuresNothing) {
  EXPECT_EQ(DrawTextBackStrip(&g, 0, 0, 30, false), 0);
  DrawHudLine(&g, 0, 0, 30);
  EXPECT_TRUE(drawnLefts().empty());
}

// Only names listed for the current episode count, and HintList order decides which comes first.
// The episode is cleared at the end because it is a global shared with other tests.
TEST_F(GameStripsTest, TheFirstEnabledHintOfTheCurrentEpisodeIsFound) {
  CurrentEpisode = "ep_2";
  HintNamesByEpisode["ep_2"] = {"open_gate", "light_lamp"};
  for (const char* name : {"feed_cat", "open_gate", "light_lamp"}) {
    HintList.push_back(std::make_unique<CPassLevelMoveHint>());
    HintList.back()->name = name;
  }
  HintList[1]->enabled = false;
  ASSERT_NE(FindFirstEnabledHint(), nullptr);
  EXPECT_EQ(FindFirstEnabledHint()->name, "light_lamp");  // feed_cat is another episode's
  HintList[2]->enabled = false;
  EXPECT_EQ(FindFirstEnabledHint(), nullptr);
  CurrentEpisode.clear();
}

}  // namespace
