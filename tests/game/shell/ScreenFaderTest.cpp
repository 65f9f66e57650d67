/*
 * Tests the ScreenFader, which moves a full-screen black overlay's alpha one step per Update and
 * draws it through Voro::Graphics. A fixture opens a 1024x768 OpenGL window and records renderer
 * calls, so the alpha and corners of the drawn overlay can be read back. The cases trace step
 * counts and alpha values for both fades, the global speed multiplier and the start delay. They
 * also cover drawing at a given alpha, and the shared instance that GetScreenFader returns.
 */
#include "game/shell/ScreenFader.h"

#include "framework/graphics/Graphics.h"
#include "game/shell/GameGlobals.h"
#include "tests/support/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ScreenFaderTest : public ::testing::Test {
 protected:
  ScreenFaderTest() : window(createKWindow(K_RENDERER_OPENGL, false)) {
    window->createGameWindow(1024, 768, 32, true, "test", 0);
  }
  ~ScreenFaderTest() override {
    Voro::EndActiveRenderTarget();
    // FadeSpeedMultiplier is global, and one test sets it to 2; restoring it keeps that speed from
    // leaking into later tests.
    FadeSpeedMultiplier = 1.0f;
  }
  void updates(int count) {
    for (int i = 0; i < count; ++i) fader.Update();
  }
  // The alpha (0..1) of the overlay drawn since the last clear, or -1 when none was drawn.
  double drawnAlpha() const {
    const auto quads = renderer.callsNamed("blitArbitraryQuad");
    if (quads.empty()) return -1;
    // The fourth argument of the last blit-colour call is the overlay's alpha.
    return renderer.callsNamed("setBlitColor").back().args[3];
  }

  // Declared first, so it is built before the window, graphics and fader, and destroyed after
  // them.
  test::RecordingRenderer renderer;
  std::unique_ptr<KWindow> window;
  Voro::Graphics g;
  ScreenFader fader;
};

TEST_F(ScreenFaderTest, FadeFromBlackTakes128StepsAndIsIdleOnlyAfterTheDraw) {
  fader.FadeFromBlack();
  updates(127);
  // From 255 the alpha drops by about 2 a step, so 127 updates leave 1 and the 128th reaches 0.
  // The fader turns idle only after Draw has run at that end.
  EXPECT_EQ(fader.GetAlpha(), 1);
  fader.Update();
  EXPECT_EQ(fader.GetAlpha(), 0);
  EXPECT_FALSE(fader.IsIdle());
  fader.Draw(&g);
  EXPECT_TRUE(fader.IsIdle());
  EXPECT_EQ(drawnAlpha(), -1);  // nothing to draw at alpha 0
}

TEST_F(ScreenFaderTest, FadeToBlackTakes32StepsFromTheCurrentDarkness) {
  fader.FadeFromBlack();
  updates(128);
  fader.Draw(&g);
  fader.FadeToBlack(0);
  updates(31);
  // Fading to black climbs by 8 a step: 31 steps give 248, and the 32nd is capped at 255.
  EXPECT_EQ(fader.GetAlpha(), 248);
  fader.Update();
  EXPECT_EQ(fader.GetAlpha(), 255);
  EXPECT_FALSE(fader.IsIdle());
  fader.Draw(&g);
  EXPECT_TRUE(fader.IsIdle());

  // Halfway in, a fade out starts from there.
  fader.FadeFromBlack();
  updates(64);
  fader.FadeToBlack(0);
  fader.Update();
  // 64 steps down leave 127, and one step up from there gives 135.
  EXPECT_EQ(fader.GetAlpha(), 135);
}

TEST_F(ScreenFaderTest, SpeedMultiplierScalesBothFades) {
  FadeSpeedMultiplier = 2;
  fader.FadeFromBlack();
  updates(64);
  EXPECT_EQ(fader.GetAlpha(), 0);
  fader.FadeToBlack(0);
  updates(16);
  EXPECT_EQ(fader.GetAlpha(), 255);
}

TEST_F(ScreenFaderTest, DelayOfOneSecondHoldsTheScreenFor100Steps) {
  fader.FadeFromBlack();
  updates(128);
  fader.FadeToBlack(1.0f);
  updates(100);
  EXPECT_EQ(fader.GetAlpha(), 0);
  fader.Update();
  // A delay of 1.0 holds the alpha at 0 for 100 updates. The 101st update takes the first step of
  // 8.
  EXPECT_EQ(fader.GetAlpha(), 8);
}

TEST_F(ScreenFaderTest, OverlayCoversTheScreenWhateverTheTranslation) {
  fader.FadeFromBlack();
  updates(64);  // alpha 127
  g.Translate(50, 40);
  g.SetColor(Voro::Color(10, 20, 30, 40));
  fader.Draw(&g);
  const auto quads = renderer.callsNamed("blitArbitraryQuad");
  ASSERT_EQ(quads.size(), 1u);
  const std::vector<double> corners(quads[0].args.begin() + 8, quads[0].args.end());
  // Arguments from index 8 on are the four corners. They span the whole window although the
  // graphics is translated, and the draw leaves the translation in place and image colourising
  // off.
  EXPECT_EQ(corners, (std::vector<double>{0, 0, 1024, 0, 1024, 768, 0, 768}));
  EXPECT_NEAR(drawnAlpha(), 127 / 255.0, 1e-6);
  EXPECT_EQ(g.transX, 50);
  EXPECT_EQ(g.transY, 40);
  EXPECT_FALSE(g.GetColorizeImages());
}

TEST_F(ScreenFaderTest, DrawWithAlphaClampsAndLeavesTheFadeAlone) {
  const std::pair<float, double> cases[] = {{300, 1.0}, {-5, -1}, {0, -1}, {51, 0.2}};
  for (auto [alpha, drawn] : cases) {
    SCOPED_TRACE(alpha);
    renderer.clear();
    fader.DrawWithAlpha(&g, alpha);
    // Out-of-range alphas are clamped: 300 draws fully opaque, 0 and below draw nothing, and 51
    // draws 51/255 = 0.2.
    EXPECT_NEAR(drawnAlpha(), drawn, 1e-6);
  }
  EXPECT_EQ(fader.GetAlpha(), 255);
  EXPECT_TRUE(fader.IsIdle());
}

TEST_F(ScreenFaderTest, OneFaderIsMadeOnFirstUse) {
  ScreenFader* first = GetScreenFader();
  EXPECT_EQ(GetScreenFader(), first);
  EXPECT_EQ(ScreenFaderInstance, first);
  DestroyScreenFader();
  EXPECT_EQ(ScreenFaderInstance, nullptr);
}

}  // namespace
