// The game's ending on the generated data: the last cut scene says its lines, then rolls the
// credits until a click, which opens the main menu; closing the game afterwards opens the
// survey page when "end_survey.url" lies beside the data, and nothing without it.
#include "game/scene/boards/CCutSceneBoard.h"
#include "game/shell/LevelPaths.h"
#include "tests/game/main/BootChain.h"
#include "tests/support/FakeDesktop.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using boottest::kPatience;

constexpr const char* kEndingLevel = "data/levels/ep_7/end_cut_scene/end_cut_scene_01.xml";

class Ending : public boottest::BootChain {
 protected:
  CCutSceneBoard* cutScene() { return dynamic_cast<CCutSceneBoard*>(harness.app.GetBoard()); }
  // Glyphs of the cut scenes' font drawn with their tops between the two heights.
  size_t glyphsBetween(float top, float bottom) {
    size_t count = 0;
    for (const test::DrawnItem& glyph : harness.graphics.imagesEndingIn("cutScenesFont.png"))
      count += glyph.top() >= top && glyph.top() < bottom;
    return count;
  }

  test::FakeDesktop desktop;
};

TEST_F(Ending, TheCreditsRollUntilAClickThenTheMenuAndClosingOpensNoSurveyWithoutItsLink) {
  ASSERT_NE(createFirstPlayer(), nullptr);
  ASSERT_TRUE(openLevel(kEndingLevel));
  ASSERT_NE(cutScene(), nullptr);
  const std::vector<std::wstring> lines = cutScene()->GetCreditLines();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines.front(), L"Tavorund");
  // The lines said, clicked through as a player does.
  ASSERT_TRUE(framesUntil(
      [&] {
        if (!cutScene()->AreCreditsRunning()) harness.click(512, 384);
        return cutScene()->AreCreditsRunning();
      },
      kPatience));
  // The roll stops once the last line has come up, and the scene stays until a click.
  harness.update(1500);
  ASSERT_NE(cutScene(), nullptr);
  EXPECT_FLOAT_EQ(cutScene()->GetCreditsScroll(), 500.0f - 20.0f * float(lines.size()));
  harness.manager().MarkAllDirty();
  harness.frame();
  // On screen, a line every 20 pixels from the roll's top, each standing on its y: the
  // first, the last, and none below it down to the subtitles.
  const float first = cutScene()->GetCreditsScroll();
  const float last = first + 20.0f * float(lines.size() - 1);
  EXPECT_GT(glyphsBetween(first - 20, first), 0u);
  EXPECT_GT(glyphsBetween(last - 20, last), 0u);
  EXPECT_EQ(glyphsBetween(last, 600), 0u);
  harness.click(512, 384);
  ASSERT_TRUE(framesUntil([&] { return boardType() == LevelTypeMainMenu; }, kPatience));

  harness.reboot();
  EXPECT_FALSE(desktop.started("xdg-open"));
}

TEST_F(Ending, ClosingTheGameOpensTheSurveyPageWhenItsLinkLiesBesideTheData) {
  harness.writeFile("end_survey.url", "[InternetShortcut]\r\nURL=https://example.org/tavorund-survey\r\n");
  EnterFirstLevel(harness.app);
  harness.reboot();
  EXPECT_EQ(desktop.arguments("xdg-open"), std::vector<std::string>{"https://example.org/tavorund-survey"});
}

}  // namespace
