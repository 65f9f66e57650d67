// The assembly puzzle on its generated level, played by mouse.
#include "game/minigames/CBuildHorseBoard.h"

#include "game/shell/GameWidgets.h"
#include "tests/support/minigames/DemoBoardFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kHorseLevel = "data/levels/ep_1/build_horse/build_horse.xml";
constexpr const char* kHorseClick = "sounds/game_sounds/game_click";
constexpr const char* kRight = "sounds/game_sounds/build_horse_click_right";
constexpr const char* kWrong = "sounds/game_sounds/build_horse_click_wrong";
// Contours fade in at 2 of 255 a step.
constexpr int kContourFade = 130;

class BuildHorse : public test::DemoBoardFixture {
 protected:
  BuildHorse() : DemoBoardFixture({"images/ep_1/build_horse/"}) {}
  // The level entered and its first contours faded in.
  void start() {
    ASSERT_TRUE(enter(kHorseLevel));
    harness.update(kContourFade);
    soundsPlayed();
  }
  CBuildHorseBoard* board() { return dynamic_cast<CBuildHorseBoard*>(harness.board()); }
  CDrawableObject* object(const std::string& name) {
    CDrawableObject* found = board()->FindObject(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  Voro::Vector2 centre(const std::string& name) { return object(name)->GetPosition(); }
  void clickAt(const Voro::Vector2& point) { harness.click(int(point.x), int(point.y)); }
  // Taken at its middle and put down over the middle of its contour.
  void placeByMouse(const std::string& part) {
    clickAt(centre(part + "_to_take"));
    ASSERT_EQ(board()->HeldPart(), object(part + "_to_take"));
    clickAt(centre(part + "_contour"));
  }
  void rewriteContours(const std::string& contours) {
    rewrite(kHorseLevel, "<contours>[^]*</contours>", contours);
  }
  bool shows(const std::string& name) {
    CDrawableObject* o = object(name);
    return o && o->IsVisible() && !o->IsFadingOut();
  }
};

// Group by group by mouse, each put-down growing the horse's picture: one pass, then the
// next level.
TEST_F(BuildHorse, AWinByMouseGrowsTheHorseAndPasses) {
  ASSERT_NO_FATAL_FAILURE(start());
  EXPECT_EQ(board()->CurrentGroup(), (std::vector<std::string>{"part_02_contour", "part_11_contour"}));
  EXPECT_FALSE(shows("horse_compl_shadow_01")) << "two groups show no first stage";
  CDrawableObject* first = object("part_02_contour");
  CDrawableObject* second = object("part_11_contour");
  placeByMouse("part_02");
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{kHorseClick, kRight}));
  EXPECT_FALSE(object("part_02_to_take")->IsVisible());
  EXPECT_EQ(first->GetName(), "part_02_on_right_place") << "the finished piece";
  EXPECT_FALSE(first->IsDrawSuppressed());
  placeByMouse("part_11");
  EXPECT_TRUE(shows("horse_compl_shadow_02"));
  EXPECT_EQ(second->GetRenderQueue(), 2) << "the layer the level gave";
  EXPECT_EQ(board()->CurrentGroup(), (std::vector<std::string>{"part_13_contour", "part_16_contour"}));
  harness.update(kContourFade);
  placeByMouse("part_16");
  EXPECT_TRUE(shows("horse_compl_shadow_03"));
  EXPECT_FALSE(shows("horse_compl_shadow_02"));
  placeByMouse("part_13");
  EXPECT_TRUE(shows("horse_compl_shadow_04"));
  EXPECT_TRUE(board()->IsSolved());
  expectOnePassToTheNextLevel();
}

// A part of a later group is refused everywhere: it jumps back, its shadow returns.
TEST_F(BuildHorse, APartOfALaterGroupIsRefused) {
  ASSERT_NO_FATAL_FAILURE(start());
  const Voro::Vector2 home = centre("part_13_to_take");
  placeByMouse("part_13");
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{kHorseClick, kWrong}));
  EXPECT_EQ(board()->HeldPart(), nullptr);
  EXPECT_EQ(centre("part_13_to_take").x, home.x);
  EXPECT_EQ(centre("part_13_to_take").y, home.y);
  EXPECT_TRUE(object("part_13_to_take_shadow")->IsFadingIn());
}

// A part fits with the pointer over its contour though its pixels lie elsewhere, and with
// its pixels on the contour though the pointer lies elsewhere.
TEST_F(BuildHorse, APartFitsByThePointerOrByItsPixels) {
  ASSERT_NO_FATAL_FAILURE(start());
  clickAt(centre("part_02_to_take"));
  CDrawableObject* held = board()->HeldPart();
  ASSERT_NE(held, nullptr);
  harness.moveMouse(int(centre("part_02_contour").x), int(centre("part_02_contour").y));
  held->SetPosition(900, 100);
  clickAt(centre("part_02_contour"));
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{kHorseClick, kRight}));

  const Voro::Vector2 part = centre("part_11_to_take"), contour = centre("part_11_contour");
  // Grabbed near its right edge and put down so that its left half lies on the contour's
  // right half, the pointer beyond the contour.
  const int grabX = int(part.x) + 50, grabY = int(part.y);
  harness.click(grabX, grabY);
  ASSERT_EQ(board()->HeldPart(), object("part_11_to_take"));
  const int dropX = int(contour.x) + 100, dropY = int(contour.y);
  harness.moveMouse(dropX, dropY);
  EXPECT_FALSE(object("part_11_contour")->GetRect().Contains(dropX, dropY));
  harness.click(dropX, dropY);
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{kHorseClick, kRight}));
}

// Right and middle clicks take nothing; a double click takes like a single one.
TEST_F(BuildHorse, OnlyLeftClicksTakeParts) {
  ASSERT_NO_FATAL_FAILURE(start());
  const Voro::Vector2 part = centre("part_02_to_take");
  for (int clicks : {-1, 3}) {
    harness.moveMouse(int(part.x), int(part.y));
    harness.manager().OnMouseDown(int(part.x), int(part.y), clicks);
    harness.manager().OnMouseUp(int(part.x), int(part.y), clicks);
    EXPECT_EQ(board()->HeldPart(), nullptr) << clicks;
  }
  EXPECT_TRUE(soundsPlayed().empty());
  harness.manager().OnMouseDown(int(part.x), int(part.y), 2);
  EXPECT_EQ(board()->HeldPart(), object("part_02_to_take"));
}

// Current contours glow while the carried part overlaps them, worked out at most every
// 0.1 s and only after input; contours of later groups never glow.
TEST_F(BuildHorse, TheGlowFollowsInputAtMostTenTimesASecond) {
  ASSERT_NO_FATAL_FAILURE(start());
  clickAt(centre("part_13_to_take"));
  harness.update(12);
  harness.moveMouse(int(centre("part_02_contour").x), int(centre("part_02_contour").y));
  harness.update(9);
  EXPECT_FALSE(board()->Highlight("part_02_contour").hovered) << "within 0.1 s of the last";
  harness.update(3);
  EXPECT_TRUE(board()->Highlight("part_02_contour").hovered);
  harness.moveMouse(int(centre("part_13_contour").x), int(centre("part_13_contour").y));
  harness.update(12);
  EXPECT_FALSE(board()->Highlight("part_13_contour").hovered) << "a later group's contour";
  EXPECT_FALSE(board()->Highlight("part_02_contour").hovered);
  // Moved without input: nothing is worked out again.
  board()->HeldPart()->SetPosition(centre("part_11_contour").x, centre("part_11_contour").y);
  harness.update(40);
  EXPECT_FALSE(board()->Highlight("part_11_contour").hovered);
  EXPECT_EQ(board()->Highlight("part_11_contour").alpha, 0);
}

// After 15 s without a placement the next part blinks, but not while a part is held.
TEST_F(BuildHorse, TheHintBlinkWaitsWhileAPartIsHeld) {
  ASSERT_NO_FATAL_FAILURE(start());
  clickAt(centre("part_16_to_take"));
  harness.update(test::BoardHarness::updatesPast(CBuildHorseBoard::kHintDelay) + 10);
  EXPECT_TRUE(object("part_02_to_take")->IsAtRest());
  harness.click(20, 300);
  harness.update(1);
  EXPECT_FALSE(object("part_02_to_take")->IsAtRest()) << "blinking";
}

// Four groups show the first picture of the horse at once.
TEST_F(BuildHorse, FourGroupsShowTheFirstStage) {
  ASSERT_NO_FATAL_FAILURE(rewriteContours("<contours><a x=\"part_02_contour\"/><a x=\"part_11_contour\"/>"
                  "<a x=\"part_13_contour\"/><a x=\"part_16_contour\"/></contours>"));
  ASSERT_NO_FATAL_FAILURE(start());
  EXPECT_TRUE(shows("horse_compl_shadow_01"));
  EXPECT_EQ(board()->CurrentGroup(), std::vector<std::string>{"part_02_contour"});
}

// Names that name no object and groups of none are passed over, by mouse and by the skip,
// and the skip always ends solved.
TEST_F(BuildHorse, EmptyGroupsAndMissingContoursArePassedOver) {
  ASSERT_NO_FATAL_FAILURE(rewriteContours("<contours><a x=\"part_02_contour\" y=\"missing_contour\"/><b/>"
                  "<c x=\"gone_contour 4\"/><d x=\"part_11_contour\"/><e x=\"lost_contour\"/></contours>"));
  ASSERT_NO_FATAL_FAILURE(start());
  EXPECT_EQ(board()->CurrentGroup(), std::vector<std::string>{"part_02_contour"});
  placeByMouse("part_02");
  EXPECT_EQ(board()->CurrentGroup(), std::vector<std::string>{"part_11_contour"});
  harness.update(test::BoardHarness::updatesPast(1.0f));
  clickCentre(board()->SkipButton());
  EXPECT_TRUE(board()->IsSolved());
  EXPECT_TRUE(board()->CurrentGroup().empty());
}

TEST_F(BuildHorse, ALevelWithoutContoursIsSolvedAtOnce) {
  ASSERT_NO_FATAL_FAILURE(rewriteContours("<contours/>"));
  ASSERT_TRUE(enter(kHorseLevel));
  EXPECT_TRUE(board()->IsSolved());
}

// The horse's pace as play shows it: a taken part's shadow fades out 10 an update and,
// the part refused, back in at 10; the next group's contours fade in 2 an update; a
// contour's glow grows 0.03 an update while the carried part lies on it and is drawn over
// the contour's top-left; 15 s after the last placement the next part blinks, twice.
TEST_F(BuildHorse, TheFadesGlowAndHintKeepTheirPace) {
  ASSERT_NO_FATAL_FAILURE(start());
  clickAt(centre("part_13_to_take"));
  harness.update(5);
  EXPECT_EQ(object("part_13_to_take_shadow")->GetAlpha(), 255 - 5 * 10);
  harness.click(20, 300);
  harness.update(5);
  EXPECT_EQ(object("part_13_to_take_shadow")->GetAlpha(), 5 * 10);

  // Carried onto its contour: the glow rises once the hover is worked out.
  clickAt(centre("part_02_to_take"));
  harness.moveMouse(int(centre("part_02_contour").x), int(centre("part_02_contour").y));
  harness.update(15);
  const float glow = board()->Highlight("part_02_contour").alpha;
  ASSERT_GT(glow, 0);
  harness.update(10);
  EXPECT_NEAR(board()->Highlight("part_02_contour").alpha, glow + 10 * 0.03f, 1e-4f);
  harness.frame();
  const std::vector<test::DrawnItem> over = harness.graphics.imagesEndingIn("part_02_contour_over.png");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0].color.alpha, int(board()->Highlight("part_02_contour").alpha * 255));
  EXPECT_EQ(over[0].left(), int(object("part_02_contour")->GetTopLeft().x));
  EXPECT_EQ(over[0].top(), int(object("part_02_contour")->GetTopLeft().y));
  harness.click(int(centre("part_02_contour").x), int(centre("part_02_contour").y));
  ASSERT_EQ(board()->CurrentGroup(), std::vector<std::string>{"part_11_contour"});

  // The last placement starts the hint's 15 s.
  CDrawableObject* next = object("part_11_to_take");
  harness.update(test::BoardHarness::updatesPast(15) - 1);
  EXPECT_TRUE(next->IsAtRest());
  harness.update(1);
  EXPECT_FALSE(next->IsAtRest()) << "blinking";
  // A pulse rises 3 an update to 100, holds 0.15 s, falls, pauses 0.25 s: about 1.1 s.
  harness.update(180);
  EXPECT_FALSE(next->IsAtRest()) << "the second pulse";
  harness.update(70);
  EXPECT_TRUE(next->IsAtRest()) << "two pulses only";

  clickAt(centre("part_11_to_take"));
  clickAt(centre("part_11_contour"));
  ASSERT_EQ(board()->CurrentGroup(), (std::vector<std::string>{"part_13_contour", "part_16_contour"}));
  harness.update(10);
  EXPECT_EQ(object("part_13_contour")->GetAlpha(), 10 * 2);
  EXPECT_EQ(object("part_16_contour")->GetAlpha(), 10 * 2);
}

}  // namespace
