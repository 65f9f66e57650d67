// The card game on its generated deal, played by mouse.
#include "game/minigames/CCardsBoard.h"

#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/UserProfile.h"
#include "tests/support/minigames/DemoBoardFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr const char* kCardsLevel = "data/levels/ep_1/cards_minigame/cards_minigame.xml";
constexpr const char* kCardsScene = "data/levels/ep_1/cards_minigame/cards_minigame_background.xml";
constexpr const char* kCardsClick = "sounds/ep_1/cards/click";
constexpr const char* kPair = "sounds/ep_1/cards/click_on_two_right";

class Cards : public test::DemoBoardFixture {
 protected:
  Cards() : DemoBoardFixture({"images/ep_1/cards_minigame/"}) {}
  CCardsBoard* board() { return dynamic_cast<CCardsBoard*>(harness.board()); }
  const std::vector<CDrawableObject*>& pile(int n) { return board()->Piles()[n]; }
  void clickCard(CDrawableObject* card) {
    const Voro::Vector2 c = card->GetPosition();
    harness.click(int(c.x), int(c.y));
  }
  // The top cards of the second, fourth and sixth piles taken away: the nine tops differ.
  void dealADeadEnd() {
    rewrite(kCardsScene, "  <Object image=\"[^\"]*\" pos=\"(420 50|90 290|785 290)\"[^\n]*\n", "");
  }
  // The first two piles whose top cards match; -1, -1 when none do.
  std::pair<int, int> matchingTops() {
    for (int a = 0; a < 9; ++a)
      for (int b = a + 1; b < 9; ++b)
        if (!pile(a).empty() && !pile(b).empty() && pile(a)[0]->GetName() == pile(b)[0]->GetName()) return {a, b};
    return {-1, -1};
  }
};

// The full deal over the nine piles: each card goes to the pile whose centre, as the game's
// documents place them, lies nearest (the generated deal lays two piles a little off their
// centres, clear of the frame's buttons), top card first; then every matching pair by mouse
// fades out at 3.5 an update, and the emptied piles pass once to the next level.
TEST_F(Cards, TheFullDealByMouseEmptiesTheNinePilesAndPasses) {
  const Voro::Vector2 centres[] = {{140, 110}, {470, 120}, {835, 125}, {140, 360}, {470, 360},
                                   {835, 360}, {140, 635}, {470, 635}, {835, 635}};
  const auto distance = [](const Voro::Vector2& a, const Voro::Vector2& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
  };
  ASSERT_TRUE(enter(kCardsLevel));
  for (int n = 0; n < 9; ++n) {
    SCOPED_TRACE(n);
    ASSERT_EQ(pile(n).size(), 2u);
    for (const CDrawableObject* card : pile(n))
      for (int other = 0; other < 9; ++other)
        if (other != n) EXPECT_LT(distance(card->GetPosition(), centres[n]), distance(card->GetPosition(), centres[other]));
    EXPECT_GT(pile(n)[0]->GetRenderQueue(), pile(n)[1]->GetRenderQueue());
  }
  for (int pair = 0; pair < 9; ++pair) {
    SCOPED_TRACE(pair);
    const auto [a, b] = matchingTops();
    ASSERT_GE(a, 0);
    CDrawableObject* first = pile(a)[0];
    CDrawableObject* second = pile(b)[0];
    clickCard(first);
    EXPECT_EQ(board()->Selected(), first);
    clickCard(second);
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{kCardsClick, kPair}));
    EXPECT_EQ(board()->Selected(), nullptr);
    harness.update(20);
    EXPECT_NEAR(first->GetAlpha(), 255 - 20 * 3.5f, 3.5f);
    EXPECT_NEAR(second->GetAlpha(), 255 - 20 * 3.5f, 3.5f);
  }
  EXPECT_TRUE(board()->IsSolved());
  expectOnePassToTheNextLevel();
}

// The restart button, id 3 with text 35, stands centred at the top of the screen.
TEST_F(Cards, TheRestartButtonStandsCentredAtTheTop) {
  ASSERT_TRUE(enter(kCardsLevel));
  const CMyButton* restart = board()->RestartButton();
  ASSERT_NE(restart, nullptr);
  EXPECT_EQ(restart->id, 3);
  EXPECT_EQ(restart->x, 512 - restart->width / 2);
  EXPECT_EQ(restart->y, 0);
  EXPECT_EQ(restart->label, harness.app.GetText(35));
}

// A card under the top of its pile takes no click; neither does the selected card again.
TEST_F(Cards, OnlyTopCardsOtherThanTheSelectedOneTakeClicks) {
  ASSERT_TRUE(enter(kCardsLevel));
  const Voro::Rect under = pile(1)[1]->GetRect();
  harness.click(under.x + under.width / 2, under.y + under.height - 5);  // its strip below the top
  EXPECT_EQ(board()->Selected(), nullptr);
  clickCard(pile(0)[0]);
  soundsPlayed();
  clickCard(pile(0)[0]);
  EXPECT_EQ(board()->Selected(), pile(0)[0]);
  EXPECT_TRUE(soundsPlayed().empty());
}

// The selection moves to a top card of another name; with no matching tops the dead-end
// text opens once, and the level starts again after it is closed, the countdown stored.
TEST_F(Cards, ADeadEndOpensItsTextOnceThenStartsAgain) {
  ASSERT_NO_FATAL_FAILURE(dealADeadEnd());
  ASSERT_TRUE(enter(kCardsLevel));
  ASSERT_NE(pile(0)[0]->GetName(), pile(1)[0]->GetName());
  clickCard(pile(0)[0]);
  clickCard(pile(1)[0]);
  EXPECT_EQ(board()->Selected(), pile(1)[0]);
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{kCardsClick, kCardsClick}));
  harness.update(test::BoardHarness::updatesPast(1.0f));
  ASSERT_TRUE(helpOpen());
  EXPECT_EQ(helpTexts.back(), CCardsBoard::kDeadEndText);
  harness.update(100);
  EXPECT_EQ(std::count(helpTexts.begin(), helpTexts.end(), CCardsBoard::kDeadEndText), 1);
  const size_t entered = harness.levelsEntered.size();
  const float left = board()->SkipTimeLeft();
  harness.closeHelp();
  harness.frames(100);
  ASSERT_EQ(harness.levelsEntered.size(), entered + 1);
  EXPECT_EQ(harness.levelsEntered.back(), kCardsLevel);
  EXPECT_EQ(harness.app.GetActiveProfile()->GetFlag(CCardsBoard::kSkipTimeFlag), std::to_string(int(left)));
  EXPECT_TRUE(harness.passedMiniGames.empty());
}

// The restart button stores the countdown truncated and starts again; the next board
// goes on from it.
TEST_F(Cards, TheRestartButtonCarriesTheCountdownOver) {
  ASSERT_TRUE(enter(kCardsLevel));
  MiniGameSkipTime = 10;
  harness.app.GetActiveProfile()->SetFlag(CCardsBoard::kSkipTimeFlag, "7.9");
  ASSERT_TRUE(harness.loadLevel(kCardsLevel));
  EXPECT_EQ(board()->SkipTimeLeft(), 7.9f);
  harness.update(50);
  clickCentre(board()->RestartButton());
  EXPECT_EQ(harness.app.GetActiveProfile()->GetFlag(CCardsBoard::kSkipTimeFlag), "7");
  const size_t entered = harness.levelsEntered.size();
  for (int i = 0; i < 100 && harness.levelsEntered.size() == entered; ++i) harness.frame();
  ASSERT_EQ(harness.levelsEntered.size(), entered + 1);
  EXPECT_NEAR(board()->SkipTimeLeft(), 7.0f, 0.015f);
}

// A stored countdown no restart writes (a hand-edited save) is not taken: the board counts
// from the difficulty's time, and a restart carries that over.
TEST_F(Cards, AStoredCountdownOutOfRangeCountsFromTheDifficultysTime) {
  ASSERT_TRUE(enter(kCardsLevel));
  for (const char* stored : {"3e9", "1e39", "-1", "3601"}) {
    SCOPED_TRACE(stored);
    MiniGameSkipTime = 10;
    harness.app.GetActiveProfile()->SetFlag(CCardsBoard::kSkipTimeFlag, stored);
    ASSERT_TRUE(harness.loadLevel(kCardsLevel));
    EXPECT_EQ(board()->SkipTimeLeft(), 10.0f);
    EXPECT_FALSE(board()->SkipButton()->visible);
    clickCentre(board()->RestartButton());
    EXPECT_EQ(harness.app.GetActiveProfile()->GetFlag(CCardsBoard::kSkipTimeFlag), "10");
  }
}

// A stored remainder of 0 shows the skip button at once and never draws the bar.
TEST_F(Cards, AStoredZeroShowsTheSkipAtOnceWithoutABar) {
  harness.choosePlayer();
  harness.app.GetActiveProfile()->SetFlag(CCardsBoard::kSkipTimeFlag, "0");
  ASSERT_TRUE(harness.loadLevel(kCardsLevel));
  EXPECT_TRUE(board()->SkipButton()->visible);
  harness.frame();
  EXPECT_TRUE(harness.graphics.imagesEndingIn("button_skip_left.png").empty());
  clickCentre(board()->SkipButton());
  EXPECT_TRUE(board()->IsSolved());
  EXPECT_TRUE(pile(0)[0]->IsFadingOut()) << "the skip fades the cards on the table";
}

// A deal with no card is solved, not a dead end that starts again for ever.
TEST_F(Cards, NoCardsLeftIsSolved) {
  ASSERT_NO_FATAL_FAILURE(rewrite(kCardsScene, "  <Object image=\"[^\"]*card_[^\n]*\n", ""));
  ASSERT_TRUE(enter(kCardsLevel));
  EXPECT_TRUE(board()->IsSolved());
  harness.update(test::BoardHarness::updatesPast(1.5f) + 1);
  EXPECT_EQ(harness.passedMiniGames.size(), 1u);
  EXPECT_TRUE(std::find(helpTexts.begin(), helpTexts.end(), CCardsBoard::kDeadEndText) == helpTexts.end());
}

}  // namespace
