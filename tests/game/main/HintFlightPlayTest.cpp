// The hint button's pointers seen in a real OpenGL window: at two moments of their flight
// the scene is lit where they are, a stretch nearer the target each time, as far on as the
// tuned speed carries them; on the camp's walk scene and in the hidden-object scene.
#include "framework/app/WidgetManager.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/boards/CHOBoard.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/UserProfile.h"
#include "tests/game/main/WindowedGamePlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kButtonX = 925, kButtonY = 669;  // the middle of the hint button's face
const Voro::Vector2 kPointerStart(916, 680);    // where the first pointer sets off

class HintFlightPlay : public gameplay::WindowedGamePlay {
 protected:
  CBaseBoard* board() { return dynamic_cast<CBaseBoard*>(game->GetBoard()); }

  struct Lit {
    int count = 0;
    double x = 0, y = 0;  // their middle
  };
  // Pixels clearly brighter than in the frame before the press.
  static Lit brighter(const std::vector<uint32_t>& shot, const std::vector<uint32_t>& before) {
    Lit lit;
    for (int y = 0; y < gameplay::kHeight; ++y)
      for (int x = 0; x < gameplay::kWidth; ++x) {
        int gain = 0;
        for (int shift : {0, 8, 16}) gain += channel(at(shot, x, y), shift) - channel(at(before, x, y), shift);
        if (gain < 90) continue;
        ++lit.count;
        lit.x += x;
        lit.y += y;
      }
    if (lit.count) {
      lit.x /= lit.count;
      lit.y /= lit.count;
    }
    return lit;
  }

  // The level with the hint charged, settled.
  void open(const std::string& level) {
    game->GetActiveProfile()->time_from_use_hint = HintTime;
    enter(level);
    update(120);
    ASSERT_NE(board(), nullptr);
    ASSERT_EQ(board()->GetLevelPath(), level);
  }
  void click(int x, int y) {
    Voro::WidgetManager* widgets = game->GetWidgetManager();
    widgets->OnMouseMove(x, y);
    update(1);
    widgets->OnMouseDown(x, y, 1);
    widgets->OnMouseUp(x, y, 1);
  }

  // Presses the button and looks at the flight a quarter and three quarters of the way to
  // the target the press chose: both moments show the pointers, the second further on by
  // about the way the tuned speed covers between them.
  void expectFlightSeen(const std::function<Voro::Vector2()>& target) {
    game->GetWidgetManager()->OnMouseMove(kButtonX, kButtonY);
    update(10);
    const std::vector<uint32_t> before = screenshot();
    click(kButtonX, kButtonY);
    const Voro::Vector2 aim = target();
    const float way = (aim - kPointerStart).Length();
    ASSERT_GT(way, 100) << "a target beside the button shows no flight";
    const int updates = int(way / HintFlightSpeed());
    const int firstMoment = updates / 4, secondMoment = updates * 3 / 4;

    update(firstMoment - 1);
    const Lit first = brighter(screenshot(), before);
    update(secondMoment - firstMoment - 1);
    const Lit second = brighter(screenshot(), before);
    EXPECT_GT(first.count, 100);
    EXPECT_GT(second.count, 100);
    const float fromFirst = std::hypot(first.x - aim.x, first.y - aim.y);
    const float fromSecond = std::hypot(second.x - aim.x, second.y - aim.y);
    EXPECT_LT(fromSecond, fromFirst) << "at " << second.x << ", " << second.y;
    const float flown = std::hypot(second.x - first.x, second.y - first.y);
    EXPECT_NEAR(flown, HintFlightSpeed() * (secondMoment - firstMoment), 60);
  }
};

TEST_F(HintFlightPlay, ThePointersAreSeenFlyingOnTheWayToTheFirstStepAndToAnObjectOfTheSearch) {
  UserProfile* player = choosePlayer(L"player");
  // No casual sparkles, no tutorial and no first-search help over the flights.
  player->difficulty = "advanced";
  player->SetFlag("tutorial_was_shown", "yes");
  player->SetFlag("ho_help_was_found", "yes");

  // In the camp they show the way to the episode's first step, by the tent.
  open("data/levels/ep_1/greeks_camp/greeks_camp.xml");
  if (HasFatalFailure()) return;
  expectFlightSeen([&] {
    CTransfertZone* zone = board()->FindZone("near_tent_increase_dialog");
    if (!zone) return kPointerStart;
    const Voro::Rect rect = zone->GetRect();
    return Voro::Vector2(rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f);
  });
  // The search points at one of the things still to find, chosen at random: the coin lying
  // beside the button is found first, as a flight of a few pixels shows little.
  open("data/levels/ep_1/demo_ho/demo_ho.xml");
  if (HasFatalFailure()) return;
  CDrawableObject* coin = board()->FindObject("coin_2");
  ASSERT_NE(coin, nullptr);
  const Voro::Rect rect = coin->GetRect();
  click(rect.x + rect.width / 2, rect.y + rect.height / 2);
  update(150);
  expectFlightSeen([&] {
    auto* search = dynamic_cast<CHOBoard*>(board());
    return search && !search->GetHintPointers().empty() ? search->GetHintPointers().front().aim
                                                         : kPointerStart;
  });
}

}  // namespace
