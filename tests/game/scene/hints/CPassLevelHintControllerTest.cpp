// The hint controller over the scene harness: choosing the hint, walking hints by the
// routes the story answers with, the distillery case, the waypoints of each kind of hint and the highlight
// at the end of the flight, on fixture levels at the game's own paths.
#include "game/scene/hints/CPassLevelHintController.h"

#include "framework/app/Dialog.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/scene/story/BoardStoryCases.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameLookups.h"
#include "game/shell/GameMath.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "tests/support/scene/SceneHarness.h"
#include "tests/support/shell/GameGlobalsReset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace {

// Ship and distillery are written below as fixture levels. The chest close-up, distillery inside
// and camp paths are never written as files. They serve only as hint levels, close-up levels or
// route keys.
constexpr const char* kShip = "data/levels/ep_1/ship/ship.xml";
constexpr const char* kShipChest =
    "data/levels/ep_1/ship/chest_increase_dialog/chest_increase_dialog.xml";
constexpr const char* kDistillery = "data/levels/ep_6/distillery/distillery.xml";
constexpr const char* kDistilleryInside =
    "data/levels/ep_6/distillery_inside/distillery_inside.xml";
// The fixture writes a short animation at this path. The cover test checks that each pulsing
// object plays this file, not looped.
constexpr const char* kHintAnimation = "data/animations/level_pass_hint.anm";
constexpr const char* kCamp = "data/levels/ep_1/greeks_camp/greeks_camp.xml";

// The story's routes these tests walk: (episode, hint level, scene) to the zone.
BoardStoryCases RouteCases() {
  BoardStoryCases cases;
  // The controller calls this with the episode, the level the hint belongs to and the scene it
  // looks from. An open close-up does not replace the scene, as the camp test shows.
  cases.hintRoute = [](const std::string& episode, const std::string& hintLevel, const std::string& scene) {
    // The map compares its keys as exact strings, with no case folding or slash handling of its
    // own.
    static const std::map<std::tuple<std::string, std::string, std::string>, std::string> cells = {
        {{"ep_1", kShipChest, kShip}, "to_ship_chest_ep1"},
        {{"ep_1", kCamp, kShip}, "to_greeks_camp"},
        {{"ep_6", kDistilleryInside, kDistillery}, "to_distillery_inside"},
    };
    auto cell = cells.find({episode, hintLevel, scene});
    // An empty string means no route. The controller then keeps a generated walk with an empty
    // zone and no waypoint, as the ep_8 test checks.
    return cell == cells.end() ? std::string() : cell->second;
  };
  return cases;
}

// A walking board that shows its level's objects and the zones of "<level>_zones.xml".
class HintBoard : public CBaseBoard {
 public:
  // The last four characters, the ".xml" extension, are cut off, so ship.xml loads ship_zones.xml,
  // the file level() writes beside it. The path must therefore end in a four-character extension.
  explicit HintBoard(const std::string& path) : CBaseBoard(path) {
    LoadBackground();
    LoadZones(path.substr(0, path.size() - 4) + "_zones.xml");
  }
  // Walking is the type every fixture level declares and the type the fixture registers its board
  // maker for.
  int GetBoardType() override { return LevelTypeWalking; }
};

// An open close-up: its own zones and objects, placed at its widget position.
class HintCloseUpDouble : public Voro::Dialog, public HintCloseUp {
 public:
  // The number is the dialog slot it opens in. The level is what this close-up reports as its
  // level path, which tests match against hint levels spelt in other cases and slashes.
  HintCloseUpDouble(int number, std::string level)
      : Voro::Dialog(nullptr, nullptr, number, true, L"", L"", L"", 0), level(std::move(level)) {}

  std::string GetLevelPath() override { return level; }
  // Linear search that returns the first zone of that name, or nullptr when none matches.
  CTransfertZone* FindZone(const std::string& name) override {
    for (const auto& zone : zones)
      if (zone->GetName() == name) return zone.get();
    return nullptr;
  }
  // Results follow the order of names, then of objects. A name with no object adds nothing, and a
  // name shared by two objects adds both. Take hints aim at the first result.
  std::vector<CDrawableObject*> FindObjectsByNames(const std::vector<std::string>& names) override {
    std::vector<CDrawableObject*> found;
    for (const std::string& name : names)
      for (const auto& object : objects)
        if (object->GetName() == name) found.push_back(object.get());
    return found;
  }

  // A zone given the board finds its highlight object there.
  CTransfertZone& addZone(const std::string& name, float helpX, float helpY,
                          CBaseBoard* board = nullptr, const std::string& hilite = "") {
    // The zone is built from an in-memory element shaped like those in the zone files. Its
    // help_pos is the point zone hints fly to, offset by the dialog's position: (200, 120) in a
    // close-up at (100, 50) becomes (300, 170).
    XmlNode element("rect_zone");
    element.AddAttribute("name", name);
    element.AddAttribute("rect", "0 0 10 10");
    // std::to_string writes floats with six decimals, such as "200.000000 120.000000".
    element.AddAttribute("help_pos", std::to_string(helpX) + " " + std::to_string(helpY));
    if (!hilite.empty()) element.AddAttribute("hilite_name", hilite);
    // Each zone is owned through unique_ptr, so the returned reference stays valid when later
    // zones are pushed and the vector reallocates.
    zones.push_back(std::make_unique<CTransfertZone>(&element, board));
    return *zones.back();
  }
  // Take hints aim at this position plus the close-up's offset: (150, 90) at (100, 50) gives (250,
  // 140).
  CDrawableObject& addObject(const std::string& image, float x, float y) {
    objects.push_back(std::make_unique<CDrawableObject>(image));
    objects.back()->SetPosition(x, y);
    return *objects.back();
  }

  std::string level;
  // Both lists live as long as the dialog object, so the pointers from FindZone and
  // FindObjectsByNames stay valid with it.
  std::vector<std::unique_ptr<CTransfertZone>> zones;
  std::vector<std::unique_ptr<CDrawableObject>> objects;
};

class HintControllerTest : public ::testing::Test {
 protected:
  HintControllerTest() {
    // Every image the fixture levels name is written at 20 x 20 so boards and close-ups can load
    // them. lid_opened gives the lid an opened picture for the cover test.
    for (const char* name : {"coin", "ring", "lid", "glow", "gem"})
      harness.writeImage(std::string("images/test/hints/") + name + ".png", 20, 20);
    harness.writeImage("images/test/hints/lid_opened.png", 20, 20);
    harness.writeFile(kHintAnimation, "1\n100\n0 0\n0 0\n");
    // In the ship level, the chest route zone blinks the glow object and has its help point at
    // (650, 350). The door's help point (850, 500) is the target of the move and use tests.
    level(kShip,
          "<Object image=\"images/test/hints/coin.png\" pos=\"100 200\"/>"
          "<Object image=\"images/test/hints/ring.png\" pos=\"300 250\"/>"
          "<Object image=\"images/test/hints/lid.png\" pos=\"500 260\"/>"
          "<Object image=\"images/test/hints/glow.png\" pos=\"640 340\"/>",
          "<rect_zone name=\"to_ship_chest_ep1\" rect=\"600 300 700 400\" help_pos=\"650 350\" "
          "hilite_name=\"glow\"/>"
          "<rect_zone name=\"door\" rect=\"800 400 900 600\" help_pos=\"850 500\"/>");
    // The distillery has no objects. barrel_ep6_zone at (250, 260) is where the distillery case
    // points, and to_distillery_inside at (950, 50) is the walk inside.
    level(kDistillery, "",
          "<rect_zone name=\"barrel_ep6_zone\" rect=\"200 200 300 300\" help_pos=\"250 260\"/>"
          "<rect_zone name=\"to_distillery_inside\" rect=\"900 0 1000 100\" help_pos=\"950 50\"/>"
          "<rect_zone name=\"press_zone\" rect=\"0 0 100 100\" help_pos=\"40 60\"/>");
    // All level files are written before the harness starts and before any test enters a level.
    harness.start();
    // A player of its own: the per-user folder outlives one test when several share a run.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    player = harness.choosePlayer("casual", std::wstring(test.begin(), test.end()));
    // Choosing a player reloads the hints; the tests give their own, of any episode.
    test::resetGameGlobals();
    // Every walking level the tests enter is built as a HintBoard, which loads its zones file as
    // well as its background.
    SetBoardMaker(LevelTypeWalking,
                  [](const std::string& path) -> CBaseBoard* { return new HintBoard(path); });
    // Routes are keyed by episode. Entering the distillery changes this to ep_6, which the
    // distillery tests assert before relying on it.
    CurrentEpisode = "ep_1";
    // The previous cases are kept so the destructor can put them back.
    casesBefore = SetBoardStoryCases(RouteCases());
  }
  // Undoes each global the tests change: routes, board makers, hints, episode and inventory
  // scroll. The hint speed goes back to 6.5, the value a setting of zero or less falls back to.
  ~HintControllerTest() override {
    SetBoardStoryCases(std::move(casesBefore));
    ClearBoardMakers();
    test::resetGameGlobals();
    CurrentEpisode.clear();
    InventoryScrollPosition = 0;
    FlyHintSpeed = 6.5f;
  }

  // Writes a walking level, its scene of objects and its zones as three files that share the
  // level's stem, the names HintBoard looks for.
  void level(const std::string& path, const std::string& objects, const std::string& zones) {
    const std::string stem = path.substr(0, path.size() - 4);
    harness.writeFile(path,
                      "<level level_type=\"walking\" background=\"" + stem + "_background.xml\"/>");
    harness.writeFile(stem + "_background.xml", "<scene>" + objects + "</scene>");
    harness.writeFile(stem + "_zones.xml", "<zones>" + zones + "</zones>");
  }
  // The board is read from CurrentBoard after LoadLevel and one harness update.
  CBaseBoard& enter(const std::string& path) {
    harness.app.LoadLevel(path);
    harness.update(1);
    return *CurrentBoard();
  }
  // Hints go straight into the global HintList, which the controller reads. The returned reference
  // points into the list's own record, so fields set on it after this call are what the controller
  // sees.
  template <class Hint>
  Hint& addHint(const std::string& name, const std::string& hintLevel) {
    auto hint = std::make_unique<Hint>();
    hint->name = name;
    hint->level = hintLevel;
    Hint& made = *hint;
    HintList.push_back(std::move(hint));
    return made;
  }
  // The dialog is created with new and handed to the harness's manager, which opens it under the
  // given number. Resize puts its top-left at (x, y), the offset added to the points of its zones
  // and objects.
  HintCloseUpDouble& openCloseUp(int number, const std::string& closeUpLevel, int x, int y) {
    auto* dialog = new HintCloseUpDouble(number, closeUpLevel);
    dialog->Resize(x, y, 400, 300);
    harness.manager().OpenDialog(number, dialog);
    return *dialog;
  }
  // Items are appended in order, so their index in the inventory is their place. The use test
  // holds rope, lamp, key to put the key third.
  void hold(const std::vector<std::string>& items) {
    for (const std::string& item : items) {
      InventoryItem entry;
      entry.name = item;
      player->GetInventory().push_back(entry);
    }
  }
  // The first glow of a zone's highlight object after its hint blink started.
  static float glowAfterBlink(CTransfertZone* zone, CDrawableObject* glow) {
    // Alpha 0 after one zone update means no blink was started. A positive alpha means
    // HighlightTarget started one on that zone.
    zone->Update(false);
    return glow->GetAlpha();
  }

  test::SceneHarness harness;
  UserProfile* player = nullptr;
  BoardStoryCases casesBefore;
};

void ExpectPoint(const Voro::Vector2& point, float x, float y) {
  EXPECT_FLOAT_EQ(point.x, x);
  EXPECT_FLOAT_EQ(point.y, y);
}

// ---------------------------------------------------------------------------------------
// Choosing the hint

TEST_F(HintControllerTest, NoEnabledHintLeavesTheControllerEmpty) {
  enter(kShip);
  addHint<CPassLevelMoveHint>("move_to_ship_ep1", kShip).enabled = false;
  // (916, 680) is the point the hint flies from. With no hint it stays the drawn position.
  CPassLevelHintController controller(916, 680);
  // False here means nothing was generated. No hint is enabled, so the controller keeps its
  // defaults: a leg of 1, direction (1, 0) and on-level text -1.
  EXPECT_FALSE(controller.PickCurrentHint());
  EXPECT_EQ(controller.GetCurrentHint(), nullptr);
  EXPECT_TRUE(controller.waypoints.empty());
  EXPECT_FLOAT_EQ(controller.legDuration, 1);
  ExpectPoint(controller.direction, 1, 0);
  ExpectPoint(controller.drawnPosition, 916, 680);
  EXPECT_EQ(controller.GetOnLevelOnlyText(), -1);
}

TEST_F(HintControllerTest, AStepOnTheBoardIsCopiedWhateverTheCaseAndSlashesOfItsLevel) {
  CBaseBoard& board = enter(kShip);
  // The disabled hint comes first in the list and must be skipped, not chosen.
  addHint<CPassLevelTakeHint>("take_gem_ep1", kShip).enabled = false;
  // Upper case and backslashes in the hint's level still match the ship board's path.
  CPassLevelTakeHint& take =
      addHint<CPassLevelTakeHint>("take_ring_ep1", "DATA\\Levels\\EP_1\\Ship\\SHIP.xml");
  take.objectNames = {"ring", "lid"};
  take.onLevelOnlyText = 77;

  CPassLevelHintController controller(916, 680);
  // False because the step is on the current board and is copied as it is. True is kept for walks
  // the controller generates.
  EXPECT_FALSE(controller.PickCurrentHint());
  ASSERT_EQ(controller.GetCurrentHint(), &controller.takeSlot);
  EXPECT_EQ(controller.takeSlot.name, "take_ring_ep1");
  EXPECT_EQ(controller.takeSlot.objectNames, take.objectNames);
  EXPECT_EQ(controller.GetOnLevelOnlyText(), 77);
  // One waypoint: the first object found.
  ASSERT_EQ(controller.waypoints.size(), 1u);
  // Take hints fly to the first object found from objectNames, so the ring, not the lid.
  const Voro::Vector2 ring = board.FindObject("ring")->GetPosition();
  ExpectPoint(controller.waypoints[0], ring.x, ring.y);
  const Voro::Vector2 leg = ring - Voro::Vector2(916, 680);
  // Leg duration is leg length over speed times 100, which is 650 at the default speed of 6.5.
  EXPECT_FLOAT_EQ(controller.legDuration, leg.Length() / 650);
  ExpectPoint(controller.direction, leg.x / leg.Length(), leg.y / leg.Length());
}

TEST_F(HintControllerTest, AStepInTheOpenCloseUpIsAimedAtInsideItOffsetByItsPosition) {
  enter(kShip);
  // The close-up's top-left is (100, 50), added to every point inside it.
  HintCloseUpDouble& closeUp = openCloseUp(CGameApp::DialogCloseUp, kShipChest, 100, 50);
  closeUp.addZone("lock", 200, 120);
  closeUp.addObject("images/test/hints/gem.png", 150, 90);
  hold({"key"});
  // A move flies to the lock's help point. A use flies first to inventory slot 0, where the held
  // key is, then to the lock. A take flies to the gem.
  struct Case {
    int type;
    std::vector<Voro::Vector2> waypoints;
  } cases[] = {
      {HintTypeMove, {{300, 170}}},
      {HintTypeUse, {InventorySlotPosition(0, 0), {300, 170}}},
      {HintTypeTake, {{250, 140}}},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty list, so only that kind of hint can be chosen.
    HintList.clear();
    // The close-up's level is given in backslashes and mixed case, so the match with the open
    // close-up must ignore both.
    std::string level =
        "data\\levels\\ep_1\\ship\\Chest_Increase_Dialog\\chest_increase_dialog.XML";
    if (c.type == HintTypeMove)
      addHint<CPassLevelMoveHint>("click_on_lock_ep1", level).zoneName = "lock";
    if (c.type == HintTypeUse) {
      CPassLevelUseHint& use = addHint<CPassLevelUseHint>("use_key_ep1", level);
      use.itemName = "key";
      use.zoneName = "lock";
    }
    if (c.type == HintTypeTake)
      addHint<CPassLevelTakeHint>("take_gem_ep1", level).objectNames = {"gem"};

    CPassLevelHintController controller(916, 680);
    // False for every kind: the step lies in the open close-up, so nothing is generated.
    EXPECT_FALSE(controller.PickCurrentHint()) << c.type;
    ASSERT_NE(controller.GetCurrentHint(), nullptr);
    EXPECT_EQ(controller.GetCurrentHint()->type, c.type);
    // Only the use kind is held in the use slot.
    EXPECT_EQ(controller.IsCurrentHintUseSlot(), c.type == HintTypeUse);
    ASSERT_EQ(controller.waypoints.size(), c.waypoints.size()) << c.type;
    for (size_t i = 0; i < c.waypoints.size(); ++i)
      ExpectPoint(controller.waypoints[i], c.waypoints[i].x, c.waypoints[i].y);
  }
}

TEST_F(HintControllerTest, AStepElsewhereBecomesAWalkTowardsTheZoneThatLeadsThere) {
  enter(kShip);
  // The hint belongs to the chest close-up, which is not open, so the controller walks towards it
  // instead.
  addHint<CPassLevelTakeHint>("take_gem_ep1", kShipChest).objectNames = {"gem"};
  CPassLevelHintController controller(916, 680);
  // True marks a generated walk. moveSlot gets the route's zone for (ep_1, kShipChest, kShip) and
  // no on-level text.
  EXPECT_TRUE(controller.PickCurrentHint());
  ASSERT_EQ(controller.GetCurrentHint(), &controller.moveSlot);
  EXPECT_EQ(controller.moveSlot.name, "generated_walk_hint");
  EXPECT_EQ(controller.moveSlot.zoneName, "to_ship_chest_ep1");
  EXPECT_EQ(controller.GetOnLevelOnlyText(), -1);
  ASSERT_EQ(controller.waypoints.size(), 1u);
  // The waypoint is that zone's help point from the ship's zones file.
  ExpectPoint(controller.waypoints[0], 650, 350);
  // The list's record is left as it was.
  EXPECT_EQ(HintList[0]->name, "take_gem_ep1");
  EXPECT_EQ(HintList[0]->type, HintTypeTake);
}

TEST_F(HintControllerTest, ADialogTwoOfAnotherKindHidesTheChestBehindIt) {
  enter(kShip);
  addHint<CPassLevelMoveHint>("click_on_lock_ep1", kShipChest).zoneName = "lock";
  // With the chest close-up open on the hint's level, the lock inside it is aimed at. At (0, 0)
  // its help point needs no offset.
  openCloseUp(CGameApp::DialogChestCloseUp, kShipChest, 0, 0).addZone("lock", 10, 20);

  CPassLevelHintController inChest(916, 680);
  EXPECT_FALSE(inChest.PickCurrentHint());
  ASSERT_EQ(inChest.waypoints.size(), 1u);
  ExpectPoint(inChest.waypoints[0], 10, 20);

  // With another kind of dialog opened over the chest close-up, the controller walks to the chest
  // from the ship again.
  harness.openDialog(CGameApp::DialogCloseUp);
  CPassLevelHintController behindDialog(916, 680);
  EXPECT_TRUE(behindDialog.PickCurrentHint());
  EXPECT_EQ(behindDialog.moveSlot.zoneName, "to_ship_chest_ep1");
}

TEST_F(HintControllerTest, AWalkWithoutARouteKeepsAnEmptyZoneAndHasNoWaypoint) {
  enter(kShip);
  // No route cell exists for ep_8, so the walk gets an empty zone.
  addHint<CPassLevelMoveHint>("move_to_hall_ep8", "data/levels/ep_8/hall/hall.xml");
  CurrentEpisode = "ep_8";
  CPassLevelHintController controller(916, 680);
  EXPECT_TRUE(controller.PickCurrentHint());
  EXPECT_EQ(controller.GetCurrentHint(), &controller.moveSlot);
  EXPECT_EQ(controller.moveSlot.name, "generated_walk_hint");
  EXPECT_TRUE(controller.moveSlot.zoneName.empty());
  EXPECT_TRUE(controller.waypoints.empty());
  // With no waypoint, the leg keeps its default of 1, as when no hint is chosen.
  EXPECT_FLOAT_EQ(controller.legDuration, 1);
}

TEST_F(HintControllerTest, AWalkFromTheSceneUnderAnOpenCloseUpUsesTheScenesColumn) {
  enter(kShip);
  // The open close-up is the chest, yet the walk to the camp is looked up with the ship as the
  // scene: (ep_1, kCamp, kShip).
  openCloseUp(CGameApp::DialogCloseUp, kShipChest, 0, 0);
  addHint<CPassLevelMoveHint>("move_to_camp_ep1", kCamp);
  CPassLevelHintController controller(916, 680);
  EXPECT_TRUE(controller.PickCurrentHint());
  EXPECT_EQ(controller.moveSlot.zoneName, "to_greeks_camp");
}

// ---------------------------------------------------------------------------------------
// The distillery

TEST_F(HintControllerTest, TheDryGrassPointsAtTheBarrelUntilTheBarrelIsMoved) {
  enter(kDistillery);
  // The distillery case is tied to episode 6, which entering this level sets.
  ASSERT_EQ(CurrentEpisode, "ep_6");
  CPassLevelUseHint& use = addHint<CPassLevelUseHint>("use_pack_of_dry_grass_ep6", kDistillery);
  use.itemName = "pack_of_dry_grass";
  use.zoneName = "press_zone";

  CPassLevelHintController before(916, 680);
  // Before the barrel is moved, the grass hint is replaced by a click on the barrel, on the
  // distillery level. The result is false, like any step on this board.
  EXPECT_FALSE(before.PickCurrentHint());
  ASSERT_EQ(before.GetCurrentHint(), &before.moveSlot);
  EXPECT_EQ(before.moveSlot.name, "click_on_barrel_ep6");
  EXPECT_EQ(before.moveSlot.zoneName, "barrel_ep6_zone");
  EXPECT_EQ(before.moveSlot.level, kDistillery);
  ASSERT_EQ(before.waypoints.size(), 1u);
  ExpectPoint(before.waypoints[0], 250, 260);

  // With barrel_ep6_moved set, the case no longer applies and the original use hint is kept.
  player->SetFlag("barrel_ep6_moved", "yes");
  CPassLevelHintController after(916, 680);
  EXPECT_FALSE(after.PickCurrentHint());
  EXPECT_EQ(after.GetCurrentHint(), &after.useSlot);
  EXPECT_EQ(after.useSlot.zoneName, "press_zone");
}

TEST_F(HintControllerTest, TheWalkIntoTheDistilleryClicksTheBarrelOnceItIsMoved) {
  enter(kDistillery);
  ASSERT_EQ(CurrentEpisode, "ep_6");
  // The jug hint's level is inside the distillery, so it starts as a generated walk.
  addHint<CPassLevelTakeHint>("take_jug_ep6", kDistilleryInside);

  CPassLevelHintController before(916, 680);
  EXPECT_TRUE(before.PickCurrentHint());
  EXPECT_EQ(before.moveSlot.name, "generated_walk_hint");
  EXPECT_EQ(before.moveSlot.zoneName, "to_distillery_inside");
  ASSERT_EQ(before.waypoints.size(), 1u);
  ExpectPoint(before.waypoints[0], 950, 50);

  // Once the barrel is moved, the walk inside turns into a click on the barrel, and
  // PickCurrentHint still returns true.
  player->SetFlag("barrel_ep6_moved", "yes");
  CPassLevelHintController after(916, 680);
  EXPECT_TRUE(after.PickCurrentHint());
  EXPECT_EQ(after.GetCurrentHint(), &after.moveSlot);
  EXPECT_EQ(after.moveSlot.name, "click_on_barrel_ep6");
  EXPECT_EQ(after.moveSlot.zoneName, "barrel_ep6_zone");
  EXPECT_EQ(after.moveSlot.level, kDistillery);
  ASSERT_EQ(after.waypoints.size(), 1u);
  ExpectPoint(after.waypoints[0], 250, 260);
}

TEST_F(HintControllerTest, TheDistilleryCaseBelongsToTheSixthEpisodeOnly) {
  enter(kDistillery);
  // The episode is set after entering, so the board is still the distillery but the episode check
  // fails.
  CurrentEpisode = "ep_5";
  addHint<CPassLevelUseHint>("use_pack_of_dry_grass_ep6", kDistillery).zoneName = "press_zone";
  CPassLevelHintController controller(916, 680);
  controller.PickCurrentHint();
  // The use hint stays as written, with no barrel substitution.
  EXPECT_EQ(controller.GetCurrentHint(), &controller.useSlot);
}

// ---------------------------------------------------------------------------------------
// Waypoints

TEST_F(HintControllerTest, AUseHintPassesTheHeldItemsSlotAsScrolledThenTheZone) {
  enter(kShip);
  // The key is the third item held and the inventory is scrolled by 1. The expected slot below
  // follows from those two.
  hold({"rope", "lamp", "key"});
  InventoryScrollPosition = 1;
  CPassLevelUseHint& use = addHint<CPassLevelUseHint>("use_key_ep1", kShip);
  // The first listed name that is held is chosen. The crowbar is not held, so the key wins over
  // the rope, which is held but listed later.
  use.itemNames = {"crowbar", "key", "rope"};
  use.zoneName = "door";

  CPassLevelHintController controller(916, 680);
  EXPECT_FALSE(controller.PickCurrentHint());
  EXPECT_EQ(controller.useSlot.itemName, "key");
  // The choice goes into the controller's use slot. The list's record keeps its empty itemName.
  EXPECT_TRUE(use.itemName.empty());
  ASSERT_EQ(controller.waypoints.size(), 2u);
  const Voro::Vector2 slot = InventorySlotPosition(3, 0);
  ExpectPoint(controller.waypoints[0], slot.x, slot.y);
  ExpectPoint(controller.waypoints[1], 850, 500);
}

TEST_F(HintControllerTest, AnItemNotHeldAimsOneSlotLeftOfTheFirstVisibleOne) {
  enter(kShip);
  // Nothing is held, and with the scroll at 2 the slot aimed at is the one before the first
  // visible one.
  InventoryScrollPosition = 2;
  CPassLevelUseHint& use = addHint<CPassLevelUseHint>("use_key_ep1", kShip);
  use.itemNames = {"crowbar", "key"};
  // A zone that does not exist adds no waypoint, which leaves only the slot.
  use.zoneName = "nowhere";
  CPassLevelHintController controller(916, 680);
  EXPECT_FALSE(controller.PickCurrentHint());
  EXPECT_TRUE(controller.useSlot.itemName.empty());
  ASSERT_EQ(controller.waypoints.size(), 1u);
  const Voro::Vector2 slot = InventorySlotPosition(1, 0);
  ExpectPoint(controller.waypoints[0], slot.x, slot.y);
}

TEST_F(HintControllerTest, TheFirstLegTakesItsLengthOverTheSpeedAndASpeedOfZeroOrLessIsTheDefault) {
  enter(kShip);
  addHint<CPassLevelMoveHint>("click_on_door_ep1", kShip).zoneName = "door";
  // Zero and negative settings fall back to 6.5.
  struct Case {
    float setting;
    float speed;
  } cases[] = {{2.0f, 2.0f}, {0.0f, 6.5f}, {-3.0f, 6.5f}};
  for (const Case& c : cases) {
    FlyHintSpeed = c.setting;
    // The start (850, 200) lies 300 straight above the door's help point (850, 500). That gives
    // direction (0, 1) and a duration of 300 / (speed * 100): 1.5 at speed 2 and about 0.46 at
    // 6.5.
    CPassLevelHintController controller(850, 200);
    // The speed is read from FlyHintSpeed when the controller is built, which is why the setting
    // changes before each construction.
    EXPECT_FLOAT_EQ(controller.speed, c.speed);
    controller.PickCurrentHint();
    EXPECT_FLOAT_EQ(controller.legDuration, 300 / (c.speed * 100)) << c.setting;
    ASSERT_FALSE(std::isnan(controller.direction.y));
    ExpectPoint(controller.direction, 0, 1);
  }
}

TEST_F(HintControllerTest, AStartOnTheTargetHasANoLengthLegAndNoDirection) {
  enter(kShip);
  addHint<CPassLevelMoveHint>("click_on_door_ep1", kShip).zoneName = "door";
  // The start is the door's help point itself, so the leg has length 0. That gives duration 0 and
  // direction (0, 0) with no NaN.
  CPassLevelHintController controller(850, 500);
  controller.PickCurrentHint();
  EXPECT_FLOAT_EQ(controller.legDuration, 0);
  ExpectPoint(controller.direction, 0, 0);
}

// ---------------------------------------------------------------------------------------
// Highlights

TEST_F(HintControllerTest, AZoneHintBlinksItsZoneOnTheBoardOrInTheCloseUp) {
  CBaseBoard& board = enter(kShip);
  addHint<CPassLevelMoveHint>("click_on_chest_ep1", kShip).zoneName = "to_ship_chest_ep1";
  CPassLevelHintController onBoard(916, 680);
  onBoard.PickCurrentHint();
  CDrawableObject* glow = board.FindObject("glow");
  // Picking alone starts no blink. The glow object, the zone's hilite_name, stays at alpha 0 until
  // HighlightTarget.
  EXPECT_FLOAT_EQ(glowAfterBlink(board.FindZone("to_ship_chest_ep1"), glow), 0);
  onBoard.HighlightTarget();
  EXPECT_GT(glowAfterBlink(board.FindZone("to_ship_chest_ep1"), glow), 0);

  // A use hint in the close-up blinks the close-up's zone, while its level is the hint's.
  HintCloseUpDouble& closeUp = openCloseUp(CGameApp::DialogCloseUp, kShipChest, 100, 50);
  // Built with the board and hilite "ring", the close-up zone blinks the ring object that lies on
  // the board.
  CTransfertZone* lock = &closeUp.addZone("lock", 10, 10, &board, "ring");
  CDrawableObject* ring = board.FindObject("ring");
  HintList.clear();
  addHint<CPassLevelUseHint>("use_key_ep1", kShipChest).zoneName = "lock";
  CPassLevelHintController inCloseUp(916, 680);
  EXPECT_FALSE(inCloseUp.PickCurrentHint());
  // The use slot's level is changed to another close-up after picking, so HighlightTarget leaves
  // the lock alone.
  inCloseUp.useSlot.level = "data/levels/ep_1/ship/other_increase_dialog/other_increase_dialog.xml";
  inCloseUp.HighlightTarget();
  EXPECT_FLOAT_EQ(glowAfterBlink(lock, ring), 0);
  // This is the open close-up's path in capitals. The comparison ignores case, so the lock blinks.
  inCloseUp.useSlot.level = "DATA/LEVELS/EP_1/SHIP/CHEST_INCREASE_DIALOG/CHEST_INCREASE_DIALOG.XML";
  inCloseUp.HighlightTarget();
  EXPECT_GT(glowAfterBlink(lock, ring), 0);
}

TEST_F(HintControllerTest, AClosedCoverBlinksAloneAndAnOpenedOnePulsesTheObjectsUnderIt) {
  CBaseBoard& board = enter(kShip);
  CPassLevelTakeHint& take = addHint<CPassLevelTakeHint>("take_coin_ep1", kShip);
  take.objectNames = {"coin", "ring"};
  // The coin and ring lie under the lid. While the lid is closed, only the lid is highlighted.
  take.objectOverName = "lid";
  CDrawableObject* coin = board.FindObject("coin");
  CDrawableObject* ring = board.FindObject("ring");
  CDrawableObject* lid = board.FindObject("lid");

  CPassLevelHintController closed(916, 680);
  closed.PickCurrentHint();
  closed.HighlightTarget();
  // The lid's blink overlay is its additive draw, drawMode 1, and exactly one is expected.
  harness.frame();
  int additive = 0;
  for (const test::DrawnItem& drawn : harness.graphics.imagesEndingIn("hints/lid.png"))
    additive += drawn.drawMode == 1;
  EXPECT_EQ(additive, 1);
  ASSERT_EQ(harness.graphics.imagesEndingIn("hints/ring.png").size(), 1u);
  EXPECT_FALSE(harness.graphics.imagesEndingIn("hints/ring.png")[0].filtered);
  EXPECT_FALSE(coin->HasAnimation());
  EXPECT_FALSE(ring->HasAnimation());

  // The coin is carried off by an animation half-way: the pulse starts where it is.
  harness.writeFile("data/animations/test/drift.anm", "1\n1\n0.05 0\n0.05 0\n");
  coin->SetAnimation("data/animations/test/drift.anm", true, false);
  // drifted is where the coin stands once its animation is set, the position the pulse must start
  // from.
  const Voro::Vector2 drifted = coin->GetPosition();
  // With the lid opened, the objects under it pulse instead of the lid blinking.
  lid->ToggleOpenedAtOnce();
  ASSERT_TRUE(lid->IsOpened());
  CPassLevelHintController opened(916, 680);
  opened.PickCurrentHint();
  opened.HighlightTarget();
  // Each object named by the hint gets the hint animation, not looped.
  for (CDrawableObject* object : {coin, ring}) {
    ASSERT_TRUE(object->HasAnimation());
    EXPECT_TRUE(PathsEqual(object->GetAnimation()->GetPath(), kHintAnimation));
    EXPECT_FALSE(object->GetAnimation()->IsLooped());
  }
  ExpectPoint(coin->GetPosition(), drifted.x, drifted.y);
  // The opened lid itself gets no animation.
  EXPECT_FALSE(lid->HasAnimation());
  // The pulsing objects are drawn smoothed.
  harness.frame();
  ASSERT_EQ(harness.graphics.imagesEndingIn("hints/ring.png").size(), 1u);
  EXPECT_TRUE(harness.graphics.imagesEndingIn("hints/ring.png")[0].filtered);
}

TEST_F(HintControllerTest, AWalkingHintBlinksTheBoardsZoneWhateverItsLevel) {
  CBaseBoard& board = enter(kShip);
  // Without objectNames on this board, the hint becomes a generated walk. Its highlight is the
  // route zone on the ship, whatever the hint's level.
  addHint<CPassLevelTakeHint>("take_gem_ep1", kShipChest);
  CPassLevelHintController controller(916, 680);
  ASSERT_TRUE(controller.PickCurrentHint());
  controller.HighlightTarget();
  EXPECT_GT(glowAfterBlink(board.FindZone("to_ship_chest_ep1"), board.FindObject("glow")), 0);
}

}  // namespace
