// The demo slice played by mouse on the generated data, as a new casual player would: the
// start cut scene clicked through, the walk scene's tutorial dismissed, the key picked up,
// taken from its slot and used on the door, the task list looked at, then the way on to the
// hidden-object scene, found in full, and back. What the game saved is read back from
// "profiles.xml", and a second start from that file resumes where the player left, before
// a door that no longer leads into the finished search.
#include "game/scene/boards/CHOBoard.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/scene/parts/InventoryPanel.h"
#include "game/shell/GameLookups.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/UserProfile.h"
#include "tests/game/main/BootChain.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using boottest::kHoverFrames;
using boottest::kPatience;

constexpr const char* kCutScene = "data/levels/ep_1/start_cut_scene/start_cut_scene.xml";
constexpr const char* kPlaythroughCamp = "data/levels/ep_1/greeks_camp/greeks_camp.xml";
constexpr const char* kWalk = "data/levels/ep_1/demo_walk/demo_walk.xml";
constexpr const char* kHiddenObjects = "data/levels/ep_1/demo_ho/demo_ho.xml";
// The hidden-object scene's usable objects and the zones that take them.
const std::map<std::string, std::string> kUseZones = {{"candlestics", "to_use_candle_on_fire_ep1"}};

class Playthrough : public boottest::BootChain {
 protected:
  CBaseBoard* board() { return CurrentBoard(); }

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

  // From the boot to the first frame of the cut scene.
  void startNewGame() {
    player = createFirstPlayer();
    ASSERT_NE(player, nullptr);
    playAsCasual();
    ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == kCutScene; }, kPatience)) << levelOnScreen();
  }
  // Clicks through the phrases until the camp is on screen.
  void clickThroughTheCutScene() {
    for (int i = 0; i < 40 && levelOnScreen() != kPlaythroughCamp; ++i) {
      frames(60);
      harness.click(512, 300);
    }
    ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == kPlaythroughCamp; }, kPatience)) << levelOnScreen();
    EXPECT_EQ(boardType(), LevelTypeWalking);
  }
  // The camp's way to the courtyard.
  void walkToTheCourtyard() {
    CTransfertZone* way = board()->FindZone("to_demo_walk");
    ASSERT_NE(way, nullptr);
    const Voro::Rect rect = way->GetRect();
    clickAt(rect.x + rect.width / 2, rect.y + rect.height / 2);
    ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == kWalk; }, kPatience)) << levelOnScreen();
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
    const Voro::Vector2 slot = board()->FindPart<InventoryPanel>()->GetSlotPosition(0);
    harness.moveMouse(int(slot.x), int(slot.y) + 20);
    frames(200);
    clickAt(int(slot.x), int(slot.y));
    EXPECT_EQ(board()->GetItemInHandName(), "demo_key");
  }
  // The key stays in the lock: it leaves the hand and the inventory.
  void useTheKeyOnTheDoor() {
    CTransfertZone* way = board()->FindZone("to_demo_ho");
    ASSERT_NE(way, nullptr);
    EXPECT_FALSE(way->IsEnabled());
    clickAt(700, 400);
    EXPECT_TRUE(way->IsEnabled());
    EXPECT_TRUE(zoneEnabledIn(*player, "to_demo_ho"));
    EXPECT_EQ(board()->GetItemInHandName(), "");
    EXPECT_FALSE(player->HasInventoryItem("demo_key"));
    frames(kHoverFrames);
    EXPECT_EQ(harness.graphics.indexOf("items_icons/demo_key.png"), -1) << "the key is drawn still";
  }

  // The task-list button lies in the bottom left corner; any click closes the list.
  void lookAtTheTasks() {
    clickAt(40, 740);
    EXPECT_TRUE(board()->IsTaskListOpen());
    frames(60);
    clickAt(512, 300);
    EXPECT_FALSE(board()->IsTaskListOpen());
  }
  // The way on lies over the lock, and the first zone hit wins.
  void goThroughTheDoor() {
    clickAt(700, 400);
    ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == kHiddenObjects; }, kPatience)) << levelOnScreen();
    EXPECT_EQ(boardType(), LevelTypeHo);
  }
  // The first search of a player explains itself in a help dialog.
  void clickAwayTheHelp() {
    ASSERT_TRUE(framesUntil([&] { return dialog(CGameApp::DialogHelp) != nullptr; }, 300));
    frames(60);
    Voro::Dialog* help = dialog(CGameApp::DialogHelp);
    harness.click(help->x + help->width / 2, help->y + help->height / 2);
    ASSERT_TRUE(framesUntil([&] { return dialog(CGameApp::DialogHelp) == nullptr; }, 200));
  }
  // Every line, its cover opened first or its container searched; then every usable object
  // carried to its zone, which makes the lines made of them.
  void findEverything() {
    CHOBoard* ho = hiddenObjectBoard();
    ASSERT_NE(ho, nullptr);
    const std::vector<HOItem> items = ho->GetItems();
    for (const HOItem& item : items) {
      if (!item.useObjects.empty()) continue;
      if (!item.containerZone.empty()) {
        ASSERT_NO_FATAL_FAILURE(findInContainer(item.containerZone, *item.needParts.begin()));
        continue;
      }
      if (!item.coverName.empty()) {
        ASSERT_NO_FATAL_FAILURE(clickOn(item.coverName));
      }
      for (const std::string& part : item.needParts) ASSERT_NO_FATAL_FAILURE(clickOn(part));
    }
    std::set<std::string> usable;
    for (const auto& [name, zone] : kUseZones) usable.insert(name);
    ASSERT_EQ(ho->GetUsableNames(), usable);
    for (const auto& [name, zoneName] : kUseZones) {
      ASSERT_NO_FATAL_FAILURE(clickOn(name));
      ASSERT_EQ(ho->GetCarriedObject(), object(name));
      CTransfertZone* zone = ho->FindZone(zoneName);
      ASSERT_NE(zone, nullptr) << zoneName;
      const Voro::Rect rect = zone->GetRect();
      harness.moveMouse(rect.x + rect.width / 2, rect.y + rect.height / 2);
      harness.frame();
      harness.click(rect.x + rect.width / 2, rect.y + rect.height / 2);
      EXPECT_EQ(ho->GetCarriedObject(), nullptr) << name;
    }
  }
  void comeBackToTheWalkScene() {
    ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == kWalk; }, kPatience)) << levelOnScreen();
    EXPECT_EQ(boardType(), LevelTypeWalking);
  }

  // What the slice leaves in a player's saved game: the way in closed behind the search.
  void expectProgress(UserProfile& saved) {
    EXPECT_FALSE(saved.HasInventoryItem("demo_key"));
    EXPECT_TRUE(saved.WasItemFound("demo_key"));
    EXPECT_FALSE(zoneEnabledIn(saved, "to_demo_ho"));
    EXPECT_TRUE(saved.WasZoneEverDisabled(kWalk, "to_demo_ho"));
    EXPECT_TRUE(PathsEqual(saved.GetActiveLevel(), kWalk)) << saved.GetActiveLevel();
    for (int task : {3701, 3706, 3707, 3708}) EXPECT_TRUE(saved.HasTask(task)) << task;
    const HOBoardState* state = saved.FindHOBoardState(kHiddenObjects);
    ASSERT_NE(state, nullptr);
    std::vector<std::string> found = state->collected_objects;
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"candlestics_completed", "coin_1", "coin_2", "coin_3", "dagger",
                                               "oil_lamp", "ring"}));
    EXPECT_EQ(state->opened_objects, std::vector<std::string>{"rug"});
  }
  UserProfile* player = nullptr;
};

TEST_F(Playthrough, ANewCasualPlayerPlaysTheSliceFromTheCampAndASecondStartResumesIt) {
  test::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(startNewGame());
  ASSERT_NO_FATAL_FAILURE(clickThroughTheCutScene());
  ASSERT_NO_FATAL_FAILURE(dismissTheTutorial());
  ASSERT_NO_FATAL_FAILURE(walkToTheCourtyard());
  ASSERT_NO_FATAL_FAILURE(pickUpTheKey());
  ASSERT_NO_FATAL_FAILURE(takeTheKeyFromItsSlot());
  ASSERT_NO_FATAL_FAILURE(useTheKeyOnTheDoor());
  ASSERT_NO_FATAL_FAILURE(lookAtTheTasks());
  ASSERT_NO_FATAL_FAILURE(goThroughTheDoor());
  ASSERT_NO_FATAL_FAILURE(clickAwayTheHelp());
  ASSERT_NO_FATAL_FAILURE(findEverything());
  ASSERT_NO_FATAL_FAILURE(comeBackToTheWalkScene());
  harness.update(2);  // the profiles are written at the next update
  expectProgress(*player);
  ProfileManager saved;  // reads the per-user folder, as the game does
  saved.LoadProfiles();
  ASSERT_EQ(saved.GetUserCount(), 1);
  expectProgress(*saved.GetUser(0));

  player = startAgainFromTheSavedFile();
  ASSERT_NE(player, nullptr);
  ASSERT_NO_FATAL_FAILURE(comeBackToTheWalkScene());
  CTransfertZone* way = board()->FindZone("to_demo_ho");
  ASSERT_NE(way, nullptr);
  EXPECT_FALSE(way->IsEnabled());
  // The finished storeroom is not entered again only to be sent straight back.
  clickAt(700, 400);
  frames(200);
  EXPECT_EQ(levelOnScreen(), kWalk);
  // And back to the camp, which leads to the courtyard again.
  clickAt(944, 115);
  ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == kPlaythroughCamp; }, kPatience)) << levelOnScreen();
  ASSERT_NO_FATAL_FAILURE(walkToTheCourtyard());
  EXPECT_TRUE(log.messageBoxes().empty());
}

}  // namespace

