// Episode 1 on the generated data under the boot chain, played by clicks: the items taken
// from their slots and used on the camp's zones. The fire burns after the flint with its
// sound looping, which comes back on each entry and after a new start; the vat sends the
// player to Athena, whose scroll sends the wind through the sails; the end of the demo
// says so. Agamemnon's tent opens from his ship, and its list, each line made from two
// things, is found to the end.
#include "game/scene/boards/CHOBoard.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/scene/parts/HelpLines.h"
#include "game/scene/parts/InventoryPanel.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/UserProfile.h"
#include "game/shell/names/Ep1Names.h"
#include "tests/game/main/BootChain.h"
#include "tests/support/LogCapture.h"
#include "tests/support/quest/HintPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using boottest::kPatience;
using namespace Ep1;

const std::string kFire = "fireplace_fire";

class Episode1Play : public boottest::BootChain {
 protected:
  Episode1Play() {
    // The game asks for its sounds with back slashes.
    std::string loop = kFireLoop;
    std::replace(loop.begin(), loop.end(), '/', '\\');
    harness.allowSounds({loop});
    player = harness.choosePlayer("casual");
    player->SetFlag("tutorial_was_shown", "yes");
  }

  CBaseBoard* board() { return CurrentBoard(); }
  void enter(const std::string& level) {
    harness.app.LoadLevel(level);
    ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == level; }, kPatience)) << levelOnScreen();
  }
  void clickZone(const std::string& name) {
    CTransfertZone* zone = board()->FindZone(name);
    ASSERT_NE(zone, nullptr) << name;
    ASSERT_TRUE(zone->IsEnabled()) << name;
    const Voro::Rect rect = zone->GetRect();
    clickAt(rect.x + rect.width / 2, rect.y + rect.height / 2);
  }
  void walkThrough(const std::string& zone, const std::string& to) {
    ASSERT_NO_FATAL_FAILURE(clickZone(zone));
    ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == to; }, kPatience)) << levelOnScreen();
  }
  // The panel rises under the mouse; a click on the item's slot takes it in hand, a click
  // on the zone uses it there.
  void use(const std::string& item, const std::string& zone) {
    const int slot = player->FindInventoryItem(item);
    ASSERT_GE(slot, 0) << item;
    harness.moveMouse(512, 740);
    frames(200);
    const Voro::Vector2 at = board()->FindPart<InventoryPanel>()->GetSlotPosition(slot);
    clickAt(int(at.x), int(at.y));
    ASSERT_EQ(board()->GetItemInHandName(), item);
    ASSERT_NO_FATAL_FAILURE(clickZone(zone));
  }
  bool fireShows() {
    CDrawableObject* fire = board()->FindObject(kFire);
    return fire && fire->IsVisible() && drawn("greeks_camp/" + kFire + ".png");
  }
  // The fire's sounds playing now: one while the camp is on screen with the fire burning.
  int fireLoopsPlaying() {
    int playing = 0;
    for (const auto& sound : harness.sounds.made)
      playing += sound->loadedPath.find("fire_fireplace") != std::string::npos && sound->playing && !sound->deleted;
    return playing;
  }

  bool windBlows() {
    CDrawableObject* sail = board()->FindObject("parus_2");
    const MeshAnimation* animation = sail ? sail->GetAnimation() : nullptr;
    return animation && animation->GetPath().find("parus_2_wind.anm") != std::string::npos;
  }

  UserProfile* player = nullptr;
};

TEST_F(Episode1Play, TheFireBurnsWithItsLoopAfterEveryEntryAndANewStartAndTheVatCallsAthena) {
  test::LogCapture log;
  for (const char* item : {"firewood", "copper_vat", "flint", "herbs", "incense"}) player->PickUpItem(item, nullptr);
  ASSERT_NO_FATAL_FAILURE(enter(kCamp));
  ASSERT_NO_FATAL_FAILURE(use("firewood", "use_fireplace"));
  ASSERT_NO_FATAL_FAILURE(use("copper_vat", "use_fireplace"));
  ASSERT_NO_FATAL_FAILURE(use("flint", "use_fireplace"));
  ASSERT_TRUE(framesUntil([&] { return fireShows() && fireLoopsPlaying() == 1; }, kPatience));
  EXPECT_FALSE(player->HasInventoryItem("flint"));
  EXPECT_FALSE(board()->FindZone("use_fireplace")->IsEnabled());

  // Out to the ship and back: the loop starts again, once.
  ASSERT_NO_FATAL_FAILURE(walkThrough("to_ship", kShip));
  EXPECT_EQ(fireLoopsPlaying(), 0);
  ASSERT_NO_FATAL_FAILURE(walkThrough("to_greeks_camp", kCamp));
  EXPECT_TRUE(framesUntil([&] { return fireShows(); }, kPatience));
  EXPECT_EQ(fireLoopsPlaying(), 1);

  // Quit to the menu and start again from the saved file: the camp, its fire and its sound.
  player = startAgainFromTheSavedFile();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == kCamp; }, kPatience)) << levelOnScreen();
  EXPECT_TRUE(framesUntil([&] { return fireShows(); }, kPatience));
  EXPECT_EQ(fireLoopsPlaying(), 1);

  ASSERT_NO_FATAL_FAILURE(use("herbs", "use_copper_vat_on_fire"));
  EXPECT_EQ(levelOnScreen(), kCamp);
  ASSERT_NO_FATAL_FAILURE(use("incense", "use_copper_vat_on_fire"));
  ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == kDialogWithAthena; }, kPatience)) << levelOnScreen();
  // Athena's scroll unrolls past the frame at which the wind fills the sails.
  EXPECT_TRUE(framesUntil([&] { return windBlows(); }, kPatience));
  EXPECT_TRUE(log.messageBoxes().empty());
}

TEST_F(Episode1Play, TheEndOfTheDemoSaysSoAfterAMoment) {
  ASSERT_NO_FATAL_FAILURE(enter(kEndDemo));
  const HelpLines* help = board()->FindPart<HelpLines>();
  ASSERT_NE(help, nullptr);
  const std::wstring text = harness.app.GetText(641);
  ASSERT_FALSE(text.empty());
  EXPECT_TRUE(framesUntil([&] { return help->helpLine && help->helpLine->text == text; }, kPatience));
}

TEST_F(Episode1Play, AgamemnonsTentOpensFromHisShipAndEveryLineOfItsListIsMadeAndFound) {
  const std::string tent = Level("agamemnon_ship_tent");
  ASSERT_NO_FATAL_FAILURE(enter(kAgamemnon));
  ASSERT_NO_FATAL_FAILURE(walkThrough("to_agamemnon_ship_tent", tent));
  auto* search = dynamic_cast<CHOBoard*>(board());
  ASSERT_NE(search, nullptr);
  // The list names its lines.
  std::vector<std::wstring> lines;
  for (const HOItem& item : search->GetItems()) lines.push_back(item.text);
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"Jug of wine", L"Lit candle", L"Piece of watermelon", L"Sun",
                                              L"Basket of peaches"}));

  test::HintPlayer hints(harness);
  EXPECT_EQ(hints.playUntil([&] { return levelOnScreen() == kAgamemnon; }, 20), "");
  // Each line made by carrying one thing onto the other, then found.
  const auto carried = std::count_if(hints.steps.begin(), hints.steps.end(),
                                     [](const std::string& step) { return step.rfind("carry ", 0) == 0; });
  EXPECT_EQ(carried, 5);
}

}  // namespace
