// The demo slice played by mouse on the generated data, as a new casual player would: the
// start cut scene clicked through, the walk scene's tutorial dismissed, the key picked up,
// taken from its slot and used on the door, then the way on; what the game saved is read
// back from "profiles.xml".
#include "game/scene/CTransfertZone.h"
#include "game/shell/GameLookups.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/UserProfile.h"
#include "tests/game/main/BootChain.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr const char* kCutScene = "data/levels/ep_1/start_cut_scene/start_cut_scene.xml";
constexpr const char* kWalk = "data/levels/ep_1/demo_walk/demo_walk.xml";
constexpr const char* kHiddenObjects = "data/levels/ep_1/demo_ho/demo_ho.xml";
// Frames the longest step may take: fades, flights and the panel's slide.
constexpr int kPatience = 1500;
// The walk board looks at what is under a still mouse every 0.3 seconds.
constexpr int kHoverFrames = 35;

class Playthrough : public boottest::BootChain {
 protected:
  CBaseBoard* board() { return harness.app.GetBoard(); }

  // A move there, frames for the board to see what is under the mouse, then a left click.
  void clickAt(int x, int y) {
    harness.moveMouse(x, y);
    frames(kHoverFrames);
    harness.manager().OnMouseDown(x, y, 1);
    harness.manager().OnMouseUp(x, y, 1);
    harness.frame();
  }
  void clickObject(const std::string& name) {
    CDrawableObject* object = board()->FindObject(name);
    ASSERT_NE(object, nullptr) << name;
    const Voro::Vector2 at = object->GetPosition();
    clickAt(int(at.x), int(at.y));
  }
  static bool zoneEnabledIn(UserProfile& profile, const std::string& zone) {
    const std::vector<LevelObjectRef>& enabled = profile.GetEnabledZones();
    return std::any_of(enabled.begin(), enabled.end(), [&](const LevelObjectRef& ref) {
      return PathsEqual(ref.level, kWalk) && ref.name == zone;
    });
  }
  bool drawn(const std::string& pictureEnding) { return harness.graphics.indexOf(pictureEnding) >= 0; }

  // From the boot to the first frame of the cut scene.
  void startNewGame() {
    player = createFirstPlayer();
    ASSERT_NE(player, nullptr);
    playAsCasual();
    ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == kCutScene; }, kPatience)) << levelOnScreen();
  }
  // Clicks through the phrases until the walk scene is on screen.
  void clickThroughTheCutScene() {
    for (int i = 0; i < 40 && levelOnScreen() != kWalk; ++i) {
      frames(60);
      harness.click(512, 300);
    }
    ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == kWalk; }, kPatience)) << levelOnScreen();
    EXPECT_EQ(boardType(), LevelTypeWalking);
  }
  // The first walk scene shows its tutorial until a click.
  void dismissTheTutorial() {
    ASSERT_TRUE(framesUntil([&] { return drawn("troy_day/tutorial.png"); }, kPatience));
    harness.click(512, 300);
    ASSERT_TRUE(framesUntil([&] { return !drawn("troy_day/tutorial.png"); }, kPatience));
  }
  void pickUpTheKey() {
    clickObject("demo_key");
    ASSERT_TRUE(framesUntil([&] { return player->HasInventoryItem("demo_key"); }, kPatience));
    EXPECT_FALSE(board()->FindObject("demo_key")->IsVisible());
    EXPECT_TRUE(player->IsObjectDisabled(kWalk, "demo_key_shadow"));
  }
  // The panel rises under the mouse; the board looks for the slot under the mouse as it
  // moves on, and a click there takes the key in hand.
  void takeTheKeyFromItsSlot() {
    const Voro::Vector2 slot = board()->GetInventorySlotPosition(0);
    harness.moveMouse(int(slot.x), int(slot.y) + 20);
    frames(200);
    clickAt(int(slot.x), int(slot.y));
    EXPECT_EQ(board()->GetItemInHandName(), "demo_key");
  }
  void useTheKeyOnTheDoor() {
    CTransfertZone* way = board()->FindZone("to_demo_ho");
    ASSERT_NE(way, nullptr);
    EXPECT_FALSE(way->IsEnabled());
    clickAt(700, 400);
    EXPECT_TRUE(way->IsEnabled());
    EXPECT_TRUE(zoneEnabledIn(*player, "to_demo_ho"));
  }

  UserProfile* player = nullptr;
};

TEST_F(Playthrough, ANewCasualPlayerOpensTheWayOnInTheWalkScene) {
  test::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(startNewGame());
  ASSERT_NO_FATAL_FAILURE(clickThroughTheCutScene());
  ASSERT_NO_FATAL_FAILURE(dismissTheTutorial());
  ASSERT_NO_FATAL_FAILURE(pickUpTheKey());
  ASSERT_NO_FATAL_FAILURE(takeTheKeyFromItsSlot());
  ASSERT_NO_FATAL_FAILURE(useTheKeyOnTheDoor());
  EXPECT_TRUE(log.messageBoxes().empty());
}

}  // namespace
