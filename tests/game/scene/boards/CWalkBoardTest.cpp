// The walk board over the scene harness: the zone click road, picking items up, the clicks'
// gates, the life of the board (restore order, what it saves, the panel, idle clicks, the
// end of the demo) and the hint button over a scripted hint controller.
#include "game/scene/boards/CWalkBoard.h"

#include "framework/app/ButtonWidget.h"
#include "framework/app/Dialog.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/scene/hints/HintController.h"
#include "game/scene/story/QuestSeam.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/MP_Platform_WINDOWS.h"
#include "game/shell/PassLevelHints.h"
#include "game/shell/ScreenFader.h"
#include "game/shell/UserProfile.h"
#include "platform/particles/MP_Emitter.h"
#include "platform/particles/MP_Manager.h"
#include "game/shell/ProfileViews.h"
#include "tests/support/LogCapture.h"
#include "tests/support/scene/SceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

// The walk level every test enters by default; the five zones and the items written below belong
// to it.
constexpr const char* kWalkLevel = "data/levels/test/walk/walk.xml";
// The level that the door, "exit" and "exit_anim" zones transfer to; tests compare board paths
// against it to tell that a switch has finished.
constexpr const char* kWalkHall = "data/levels/test/hall/hall.xml";
constexpr const char* kCloseUp = "data/levels/test/walk/closeup.xml";

// The walk board, with what the tests read of its help line and its inventory flights.
class WalkBoard : public CWalkBoard {
 public:
  // Built by the board maker registered in the fixture, so every walking level the harness loads
  // becomes this subclass and its protected state is readable.
  explicit WalkBoard(const std::string& path) : CWalkBoard(path) {}

  // The text on the banner; empty when none shows.
  std::wstring helpText() const { return help.helpLine ? help.helpLine->text : std::wstring(); }
  // Each flight to the inventory as "name", with " hide" and " pickup" as it was asked.
  std::vector<std::string> flights() const {
    // One string per flying item, in the inventory's own order; a test compares the whole list, so
    // two flights show up as two entries.
    std::vector<std::string> names;
    for (const auto& fly : inventory.flyItems)
      names.push_back(fly->GetName() + (fly->hideObject ? " hide" : "") + (fly->pickUp ? " pickup" : ""));
    return names;
  }

  using CWalkBoard::inventory;
  using CWalkBoard::help;
  using CWalkBoard::firstHint;
  using CWalkBoard::hintButton;
  using CWalkBoard::hintRecharge;
  using CWalkBoard::iconX;
  using CWalkBoard::iconY;
  using CWalkBoard::levelPassItem;
  using CWalkBoard::panelOffset;
  using CWalkBoard::secondHint;
  using CWalkBoard::tutorialAlpha;
  using CWalkBoard::tutorialShowing;
  using CWalkBoard::scene;
  using CWalkBoard::sparkleTimer;
  using CWalkBoard::sparkleIndex;
  using CWalkBoard::objectsPlayingOnce;
  using CWalkBoard::IsOverPanel;
  using CWalkBoard::IsInPanelBand;
  using CWalkBoard::hoveredObject;
  using CWalkBoard::helpEmitters;
};

// A hint controller whose answers and waypoints the test writes.
class ScriptedController : public HintController {
 public:
  // Each field feeds one override below; the tests fill it in aggregate order: route flag, hint,
  // slot flag, text id, waypoints.
  struct Script {
    // Returned by PickCurrentHint; the hint tests show that true leaves the button enabled and the
    // recharge timer untouched.
    bool walkingRoute = false;
    std::shared_ptr<CPassLevelBaseHint> hint;
    bool useSlot = false;
    // -1 stands for no text in every script the tests write; 4300 makes the board show that text
    // instead of the pointers.
    int onLevelOnlyText = -1;
    // Copied into the controller's own waypoints each time PickCurrentHint runs, so the board
    // reads them only after picking.
    std::vector<Voro::Vector2> waypoints;
    // Filled in by the fixture's maker with its log; a null log makes HighlightTarget record
    // nothing.
    std::vector<std::string>* log = nullptr;
  };
  ScriptedController(Voro::Vector2 start, Script script)
      : HintController(start), script(std::move(script)) {}
  // Overwrites the waypoints with a fresh copy on every call, so a board that picks twice starts
  // from the script's route both times.
  bool PickCurrentHint() override {
    waypoints = script.waypoints;
    return script.walkingRoute;
  }
  CPassLevelBaseHint* GetCurrentHint() override { return script.hint.get(); }
  bool IsCurrentHintUseSlot() override { return script.useSlot; }
  void HighlightTarget() override {
    // Logs only the truncated x of the current position, e.g. a pointer that stopped at (916, 600)
    // logs "highlight 916".
    if (script.log) script.log->push_back("highlight " + std::to_string(int(position.x)));
  }
  int GetOnLevelOnlyText() override { return script.onLevelOnlyText; }

  Script script;
};

// The particle effects the fixture's data set has.
const std::vector<std::string> kEffects = {"help_particles", "hint_recharged", "casual_mode_helper",
                                           "help_particles_ring"};

// Each test gets a fresh harness holding the images, level files, texts, sounds and effects
// written in the constructor; the board maker and hint maker are global, so the destructor clears
// them.
class WalkBoardTest : public ::testing::Test {
 protected:
  // The order matters: every file, sound and effect is in place before harness.start(), and the
  // walking board maker is registered last, before any level loads.
  explicit WalkBoardTest(const std::vector<std::string>& effects = kEffects) {
    harness.writeImage("images/test/walk/back.png", 1024, 768, 0xFF202020u);
    harness.writeImage("images/test/walk/demo_key.png", 40, 40);
    harness.writeImage("images/test/walk/demo_key_shadow.png", 40, 40);
    harness.writeImage("images/test/walk/kitchen_key_ep7.png", 40, 40);
    harness.writeImage("images/test/walk/cupboard.png", 60, 60);
    harness.writeImage("images/test/walk/cupboard_opened.png", 60, 60);
    harness.writeImage("images/interface/hud/hud_back.png", 1024, 100, 0x00000000u);
    harness.writeImage("images/interface/hud/button_hint.png", 100, 90);
    harness.writeImage("images/interface/hud/scroll.png", 100, 90);
    harness.writeImage("images/interface/items_icons/demo_key.png", 90, 90);
    harness.writeFile("data/levels/test/walk/walk.xml",
                      "<level level_type=\"walking\" background=\"data/levels/test/walk/back.xml\""
                      " transfert_zones=\"data/levels/test/walk/zones.xml\""
                      " on_ground_items=\"data/levels/test/walk/items.xml\"/>");
    // The backdrop's render queue of -255 keeps it under everything; the key's shadow shares the
    // key's position one queue below it, so a click at 140,140 lands on the key. The other points
    // the tests use are 340,140 for the kitchen key and 550,150 for the cupboard.
    harness.writeFile("data/levels/test/walk/back.xml",
                      "<scene>\n"
                      "<Object image=\"images/test/walk/back.png\" pos=\"512 384\" render_queue=\"-255\"/>\n"
                      "<Object image=\"images/test/walk/demo_key_shadow.png\" pos=\"120 120\" render_queue=\"1\"/>\n"
                      "<Object image=\"images/test/walk/demo_key.png\" pos=\"120 120\" render_queue=\"2\"/>\n"
                      "<Object image=\"images/test/walk/kitchen_key_ep7.png\" pos=\"320 120\" render_queue=\"2\"/>\n"
                      "<Object image=\"images/test/walk/cupboard.png\" pos=\"520 120\" render_queue=\"2\"/>\n"
                      "</scene>");
    // Only the named entries can be picked up; the cupboard becomes an item only through a
    // profile's AddOnGroundItem, as OnlyThisLevelsOnGroundItemsCanBePickedUp shows.
    harness.writeFile("data/levels/test/walk/items.xml",
                      "<items><item name=\"demo_key\"/><item/><item name=\"kitchen_key_ep7\"/></items>");
    // The tests click the middle of each rectangle: 650,350 for door, 850,350 for exit, 850,450
    // for exit_anim, 150,350 for wall and 350,350 for window.
    harness.writeFile("data/levels/test/walk/zones.xml",
                      "<zones>\n"
                      // Takes the key: a target it never goes to, a text for the key, one
                      // for any other item, and a zone it enables.
                      "<rect_zone name=\"door\" rect=\"600 300 700 400\" cursor_type=\"use\""
                      " item_name_to_use=\"demo_key\" use_sound=\"demo_key sounds/test/unlock 0\""
                      " transfert_to=\"data/levels/test/hall/hall.xml\">"
                      "<help_texts><text item=\"demo_key\" help_text=\"7001\"/>"
                      "<text item=\"apple\" help_text=\"7002\"/></help_texts>"
                      "<zones_to_enable><zone level_xml=\"data/levels/test/walk/walk.xml\" name=\"exit\"/>"
                      "</zones_to_enable></rect_zone>\n"
                      "<rect_zone name=\"exit\" rect=\"800 300 900 400\" cursor_type=\"move_right\""
                      " enabled=\"0\" transfert_to=\"data/levels/test/hall/hall.xml\"/>\n"
                      "<rect_zone name=\"exit_anim\" rect=\"800 420 900 500\""
                      " transfert_anim=\"data/animations/cam.anm\""
                      " transfert_to=\"data/levels/test/hall/hall.xml\"/>\n"
                      "<rect_zone name=\"wall\" rect=\"100 300 200 400\" help_text=\"7003\""
                      " use_sound=\"sounds/test/knock\"/>\n"
                      "<rect_zone name=\"window\" rect=\"300 300 400 400\" cursor_type=\"magnifier\""
                      " transfert_to=\"data/levels/test/walk/closeup.xml\"/>\n"
                      "</zones>");
    harness.writeFile(kCloseUp, "<level level_type=\"increase_dialog\"/>");
    harness.writeFile("data/animations/cam.anm", "1\n100\n0 0\n0 0\n");
    // Each line has the form "<id> text<id>" ended by CRLF, so a test can compare a shown line
    // with app.GetText(id) without knowing the words.
    std::string texts;
    for (int id : {641, 3700, 4200, 4300, 4650, 4651, 4652, 4653, 7001, 7002, 7003})
      texts += std::to_string(id) + " text" + std::to_string(id) + "\r\n";
    std::string utf16;
    // Pairs each byte with a zero byte, which is UTF-16LE for ASCII text; e.g. "7" becomes the two
    // bytes '7', '\0'.
    for (char c : texts) utf16 += std::string{c, '\0'};
    harness.writeFile("data/gametexts.txt", utf16);
    // Only these paths are accepted as sounds; plays() reads how often each of them was played.
    harness.allowSounds({"sounds/test/unlock", "sounds/test/knock", "sounds/game_sounds/hint_recharged",
                         "sounds/game_sounds/ho_click_right", "sounds/game_sounds/game_click"});
    harness.loadEmitters(effects);
    harness.start();
    // The lambda keeps no state, so several tests in a row can register it again; ClearBoardMakers
    // in the destructor removes it.
    SetBoardMaker(LevelTypeWalking, [](const std::string& path) -> CBaseBoard* {
      return new WalkBoard(path);
    });
  }
  // Both makers are process-wide; without this reset a scripted controller or the WalkBoard maker
  // would reach the next test's fixture.
  ~WalkBoardTest() override {
    SetHintControllerMaker(nullptr);
    ClearBoardMakers();
  }

  // A new player each time, so that a board still on screen keeps its own.
  UserProfile* player(const std::string& difficulty = "advanced") {
    // The counter makes every name unique, e.g. tester0, tester1, so a profile file left by an
    // earlier test or case is never reused.
    UserProfile* p = harness.choosePlayer(difficulty, L"tester" + std::to_wstring(players++));
    // The tutorial belongs to its own tests.
    p->SetFlag("tutorial_was_shown", "yes");
    return p;
  }
  // The static cast is right only while the current board comes from a walking level, which is the
  // only level type these tests read through it.
  WalkBoard* board() { return static_cast<WalkBoard*>(harness.app.GetBoard()); }
  // The one update after LoadLevel brings the new board up; the returned reference is to the board
  // current at that point, and a test that enters again uses the new reference.
  WalkBoard& enter(const std::string& level = kWalkLevel) {
    harness.app.LoadLevel(level);
    harness.update(1);
    return *board();
  }
  // need_parts gets one "part" per missing part; e.g. partsMissing 1 gives an item that, as the
  // slot test shows, stays in its slot when clicked.
  static void give(UserProfile* p, const std::string& item, int partsMissing = 0) {
    InventoryItem entry;
    entry.name = item;
    entry.icon_alpha = 255;
    entry.need_parts.assign(size_t(partsMissing), "part");
    p->GetInventory().push_back(entry);
  }
  // The board reads the mouse position its update copies and picks the hover again every
  // 0.3 s: move, and let that time pass.
  void pointAt(int x, int y) {
    harness.moveMouse(x, y);
    // The tests count an update as 0.01 s, so 31 updates pass just over the 0.3 s hover interval.
    harness.update(31);
  }
  // clicks is passed through: 2 is the double click the toolbar test ignores, and -1 is the right
  // click that sends the held item back.
  void clickAt(int x, int y, int clicks = 1) {
    pointAt(x, y);
    harness.manager().OnMouseDown(x, y, clicks);
    // Press and release happen at the same point with no update between them, so the board sees
    // one whole click at the hovered spot.
    harness.manager().OnMouseUp(x, y, clicks);
  }
  void hold(WalkBoard& b, const std::string& item) {
    b.SetItemInHand(item);
    // One update lets the board take in the new item before the test clicks.
    harness.update(1);
  }
  int plays(const std::string& path) {
    test::FakeSoundRecord* record = harness.sound(path);
    // A sound that was never played has no record, which counts as 0.
    return record ? record->plays : 0;
  }

  test::SceneHarness harness;
  // Counted over the whole run: the players' files outlive a test.
  static inline int players = 0;
};

// The close-up scene as the walk board sees it: a dialog that records what it is asked.
class CloseUpDialog : public Voro::Dialog, public CloseUpOnScreen {
 public:
  // Dialog id 2 is the id the tests look up with FindDialog(2) and close with closeDialog(2);
  // Resize gives it a rectangle for the manager to hold.
  CloseUpDialog(std::vector<std::string>& log, std::string level)
      : Voro::Dialog(nullptr, nullptr, 2, true, L"", L"", L"", 0), log(log), level(std::move(level)) {
    Resize(300, 200, 400, 300);
  }
  std::string GetLevelPath() override { return level; }
  void HideLevelObject(const DisabledObject&, bool, float) override {}
  void FindObjects(std::vector<ProfileSceneObject*>&, const std::string&) override {}
  void MoveLevelObject(const std::string&, const std::string&, float, float, bool, float,
                       float) override {}
  void EnableZone(const LevelObjectRef&, float) override {}
  void DisableZone(const LevelObjectRef&) override {}
  void AddOnGroundItem(const LevelObjectRef&) override {}
  void Close(float delay) override {
    // Records the delay in tenths, rounded, so a close asked for over 0.3 s logs "Close(3/10)".
    log.push_back("Close(" + std::to_string(int(std::lround(delay * 10))) + "/10)");
  }
  bool IsClosing() override { return false; }
  bool IsTransitionDone() override { return true; }
  // Logged so CasualSparklesInACloseUpAreTheCloseUpsOwn can see that the board handed the sparkle
  // to the open close-up.
  void ShowNextCasualHelper() override { log.push_back("ShowNextCasualHelper"); }
  Voro::Vector2 GetHintTargetPos() override { return Voro::Vector2(); }
  void ShowHint() override {}

  std::vector<std::string>& log;
  std::string level;
};

// The chest close-up likewise: it only records a request to close.
class ChestDialog : public Voro::Dialog, public ChestOnScreen {
 public:
  // Id 7 is the id the chest test opens and closes; unlike the close-up, Close takes no delay and
  // logs just "Close".
  ChestDialog(std::vector<std::string>& log, std::string level)
      : Voro::Dialog(nullptr, nullptr, 7, false, L"", L"", L"", 0), log(log), level(std::move(level)) {
    Resize(300, 200, 400, 300);
  }
  std::string GetLevelPath() override { return level; }
  void HideLevelObject(const DisabledObject&, bool, float) override {}
  void FindObjects(std::vector<ProfileSceneObject*>&, const std::string&) override {}
  void DisableZone(const LevelObjectRef&) override {}
  void Close() override { log.push_back("Close"); }
  bool IsTransitionDone() override { return true; }
  void ShowNextCasualHelper() override {}

  std::vector<std::string>& log;
  std::string level;
};

// ---------------------------------------------------------------------------------------
// The zone click road

// A level whose scene objects or zones file is missing shows without them; the log names
// each missing file once, however often the level is entered.
TEST_F(WalkBoardTest, ALevelsMissingSceneAndZonesFilesAreNamedOnce) {
  const std::string bare = "data/levels/test/bare/bare.xml";
  harness.writeFile(bare, "<level level_type=\"walking\" background=\"data/levels/test/bare/bare_background.xml\""
                          " transfert_zones=\"data/levels/test/bare/bare_zones.xml\"/>");
  test::LogCapture log;
  // The bare level is entered twice, with the walk level between, so a second load of the same
  // missing files must not log them again.
  for (const std::string& level : {bare, std::string(kWalkLevel), bare}) {
    enter(level);
    harness.update(2);
  }
  EXPECT_EQ(harness.app.GetBoard()->GetLevelPath(), bare);
  for (const char* line :
       {"The scene objects \"data/levels/test/bare/bare_background.xml\" of a level not loaded: the file does not exist",
        "The zones \"data/levels/test/bare/bare_zones.xml\" of a level not loaded: the file does not exist"})
    EXPECT_EQ(std::count(log.messages().begin(), log.messages().end(), line), 1) << line;
}

TEST_F(WalkBoardTest, TheZoneClickRoadFollowsTheZoneAndTheItemInHand) {
  struct Case {
    const char* what;
    int x, y;
    const char* held;
    const char* questStep;
    // Any of the four lines may be shown, so the check accepts all of them.
    bool wrongLine;        // one of 4650-4653 instead of the zone's text
    int helpText;          // the zone's text shown, 0 none
    bool fliesBack;
    bool handEmpty;
    const char* switchTo;  // "" none
    const char* closeUp;   // "" none
  } cases[] = {
      {"the key on the door", 650, 350, "demo_key", "UseItemOnZone(door,demo_key)", false, 7001,
       false, false, "", ""},
      {"a wrong item on the door", 650, 350, "stone", "ClickZone(door,stone)", true, 0, true, true,
       "", ""},
      {"an item the door has its own text for", 650, 350, "apple", "ClickZone(door,apple)", false,
       7002, true, true, "", ""},
      {"the door with an empty hand", 650, 350, "", "ClickZone(door,)", false, 0, false, true, "",
       ""},
      {"a plain zone with an item", 150, 350, "stone", "ClickZone(wall,stone)", false, 7003, true,
       true, "", ""},
      {"a transfer with an item", 850, 450, "stone", "ClickZone(exit_anim,stone)", false, 0, false,
       true, kWalkHall, ""},
      {"a close-up with an item", 350, 350, "stone", "ClickZone(window,stone)", false, 0, false,
       false, "", kCloseUp},
  };
  // A new player each case gives every row the same inventory and zone states, so no row depends
  // on the one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserProfile* p = player();
    give(p, "demo_key");
    give(p, "stone");
    give(p, "apple");
    WalkBoard& b = enter();
    // Cleared after entering so only the click's own step is compared.
    harness.zoneSteps.clear();
    // An empty held string means the row clicks with an empty hand.
    if (*c.held) hold(b, c.held);
    clickAt(c.x, c.y);

    EXPECT_EQ(harness.zoneSteps, std::vector<std::string>{c.questStep});
    const std::wstring line = b.helpText();
    if (c.wrongLine) {
      bool isWrongLine = false;
      // Compares against each of 4650 to 4653 in turn; a match with any of them passes.
      for (int id = 4650; id <= 4653; ++id) isWrongLine |= line == harness.app.GetText(id);
      EXPECT_TRUE(isWrongLine);
    } else {
      EXPECT_EQ(line, c.helpText ? harness.app.GetText(c.helpText) : L"");
    }
    // Either no flight or exactly one; a flight back to the panel moves at speedStep 20.
    ASSERT_EQ(b.inventory.flyItems.size(), size_t(c.fliesBack));
    if (c.fliesBack) {
      EXPECT_EQ(b.inventory.flyItems[0]->speedStep, 20);
    }
    EXPECT_EQ(b.GetItemInHandName().empty(), c.handEmpty);
    EXPECT_EQ(b.IsSwitching(), *c.switchTo != 0);
    EXPECT_EQ(harness.manager().FindDialog(2) != nullptr, *c.closeUp != 0);
    if (*c.closeUp) {
      // Opening the close-up drops the hovered zone; the dialog is closed at once so the next row
      // starts without it.
      EXPECT_EQ(b.hoveredZone, nullptr);
      harness.closeDialog(2);
    }
  }
}

TEST_F(WalkBoardTest, AClickIsRecordedByTheHarnessAndThenReachesTheInstalledQuest) {
  std::vector<std::string> questCalls;
  QuestSteps quest;
  quest.useItemOnZone = [&](CTransfertZone* zone, const std::string& item) {
    questCalls.push_back(zone->GetName() + " " + item);
  };
  quest.clickZone = [&](CTransfertZone* zone, const std::string& item) {
    questCalls.push_back("click " + zone->GetName());
  };
  // The quest receives only the accepted use, even with a clickZone handler installed, while the
  // harness's zoneSteps list records the same step.
  harness.installQuest(quest);
  give(player(), "demo_key");
  WalkBoard& b = enter();
  hold(b, "demo_key");
  clickAt(650, 350);
  EXPECT_EQ(harness.zoneSteps, std::vector<std::string>{"UseItemOnZone(door,demo_key)"});
  EXPECT_EQ(questCalls, std::vector<std::string>{"door demo_key"});
}

TEST_F(WalkBoardTest, AnAcceptedItemEnablesTheLinkedZoneOnceAndPlaysItsUseSound) {
  UserProfile* p = player();
  give(p, "demo_key");
  WalkBoard& b = enter();
  hold(b, "demo_key");
  clickAt(650, 350);
  EXPECT_EQ(plays("sounds/test/unlock"), 1);
  EXPECT_TRUE(b.FindZone("exit")->IsEnabled());
  // Disabling the exit zone again in the profile shows whether a second accepted use would enable
  // it again; it does not.
  p->DisableZone(kWalkLevel, "exit", true);
  hold(b, "demo_key");
  clickAt(650, 350);
  EXPECT_FALSE(b.FindZone("exit")->IsEnabled()) << "linked zones are enabled once only";
  EXPECT_FALSE(b.IsSwitching()) << "a zone that takes items never transfers";
}

TEST_F(WalkBoardTest, ATransferSavesTheHintTimeAndWaitsForItsAnimation) {
  UserProfile* p = player();
  // Starting at 2 s shows the board carrying the value forward: after the click, the profile holds
  // the board's timer, which has run past 2.
  p->time_from_use_hint = 2.0f;
  auto framesToLeave = [&](int x, int y) {
    WalkBoard& b = enter();
    clickAt(x, y);
    EXPECT_EQ(p->time_from_use_hint, b.hintRecharge.timer) << "the recharge goes on in the next scene";
    EXPECT_GT(b.hintRecharge.timer, 2.0f);
    // Reset for the second run so both runs start from the same recharge.
    p->time_from_use_hint = 2.0f;
    int frames = 0;
    // Capped at 600 frames so a transfer that never finishes ends the loop and the EXPECT_LT below
    // reports it.
    while (harness.app.GetBoard()->GetLevelPath() != kWalkHall && frames < 600) {
      harness.frame();
      ++frames;
    }
    return frames;
  };
  // "exit" starts disabled in zones.xml; enabling it in the profile lets the plain run at 850,350
  // transfer.
  p->EnableZone(kWalkLevel, "exit", 0, true);
  const int plain = framesToLeave(850, 350);
  const int animated = framesToLeave(850, 450);
  EXPECT_LT(plain, 600);
  // exit_anim differs from exit only by its transfert_anim, so the extra frames are the
  // animation's wait.
  EXPECT_GE(animated - plain, 140) << "the fader waits 1.5 s for the transfer animation";
}

// ---------------------------------------------------------------------------------------
// Picking up

TEST_F(WalkBoardTest, PickingUpFadesTheShadowAndSendsTheItemToTheRisingPanel) {
  UserProfile* p = player();
  WalkBoard& b = enter();
  // The panel starts slid fully away, offset PanelSlideDistance, until items fly in or the mouse
  // reaches its band.
  EXPECT_EQ(b.panelOffset, PanelSlideDistance);
  pointAt(140, 140);
  clickAt(140, 140);
  EXPECT_EQ(b.flights(), std::vector<std::string>{"demo_key hide pickup"});
  EXPECT_TRUE(b.FindObject("demo_key_shadow")->IsFadingOut());
  EXPECT_TRUE(p->IsObjectDisabled(kWalkLevel, "demo_key_shadow"));
  EXPECT_EQ(plays("sounds/game_sounds/ho_click_right"), 1);
  EXPECT_TRUE(b.GetItemInHandName().empty());

  harness.moveMouse(500, 100);
  // Ten updates are 0.1 s: at 240 px/s the panel rises 24 px, from PanelSlideDistance to
  // PanelSlideDistance - 24.
  harness.update(10);
  ASSERT_EQ(b.flights().size(), 1u) << "still on its way";
  EXPECT_NEAR(b.panelOffset, PanelSlideDistance - 24, 0.01f) << "240 px/s while items fly in";
}

TEST_F(WalkBoardTest, AnItemTakenIntoTheHandLandsThereAtOnce) {
  UserProfile* p = player();
  WalkBoard& b = enter();
  // Unlike demo_key, the kitchen key skips the flight and goes straight into the hand.
  clickAt(340, 140);
  EXPECT_TRUE(b.flights().empty()) << "landed at once";
  EXPECT_TRUE(p->WasItemFound("kitchen_key_ep7"));
  EXPECT_EQ(b.GetItemInHandName(), "kitchen_key_ep7");
}

// ---------------------------------------------------------------------------------------
// Clicks

TEST_F(WalkBoardTest, TheClickThatEndsTheTutorialDoesNothingElse) {
  // Chosen without player(), so the tutorial flag is not preset and the tutorial shows; entering
  // the board writes the flag.
  UserProfile* p = harness.choosePlayer("advanced", L"newcomer" + std::to_wstring(players++));
  WalkBoard& b = enter();
  EXPECT_TRUE(b.tutorialShowing);
  EXPECT_EQ(p->GetFlag("tutorial_was_shown"), "yes");
  // The click over the key only dismisses the tutorial: no flight starts.
  clickAt(140, 140);
  EXPECT_TRUE(b.flights().empty());
  EXPECT_FALSE(b.tutorialShowing);
  // 0.5 s later the tutorial is still fading and the door click records no step; 0.6 s more and
  // the click reaches the quest.
  harness.update(50);
  clickAt(650, 350);
  EXPECT_TRUE(harness.zoneSteps.empty()) << "still fading out";
  harness.update(60);
  pointAt(650, 350);
  clickAt(650, 350);
  EXPECT_EQ(harness.zoneSteps.size(), 1u);
  // Loaded directly so the same profile, now flagged, gets a fresh board.
  harness.app.LoadLevel(kWalkLevel);
  harness.update(1);
  EXPECT_FALSE(board()->tutorialShowing) << "the next walk board shows no tutorial";
}

TEST_F(WalkBoardTest, OnlyASingleClickTogglesTheToolbarLock) {
  UserProfile* p = player();
  WalkBoard& b = enter();
  // Offset 0 puts the panel fully up, so 510,670 falls on its lock control.
  b.panelOffset = 0;
  // The double click neither toggles the lock nor plays the click sound: the sound's single play
  // below belongs to the single click.
  clickAt(510, 670, 2);
  EXPECT_FALSE(p->IsToolbarLocked());
  clickAt(510, 670);
  EXPECT_TRUE(p->IsToolbarLocked());
  EXPECT_EQ(plays("sounds/game_sounds/game_click"), 1);
}

TEST_F(WalkBoardTest, ARightClickSendsTheHeldItemBackAndDoesNothingWithAnEmptyHand) {
  UserProfile* p = player();
  give(p, "demo_key");
  WalkBoard& b = enter();
  // A right click with an empty hand is not counted as an idle click either.
  clickAt(600, 200, -1);
  EXPECT_TRUE(b.flights().empty());
  EXPECT_EQ(IdleClickCount, 0);
  hold(b, "demo_key");
  // One frame lets the board place the icon in hand before the right click.
  harness.frame();
  clickAt(600, 200, -1);
  ASSERT_EQ(b.flights(), std::vector<std::string>{"demo_key"});
  // The icon's top-left lies 50 px up and left of the mouse and its 90 px picture is centred 45 px
  // in, so the flight starts at 600 - 50 + 45 = 595.
  EXPECT_EQ(b.inventory.flyItems[0]->start.x, 595) << "from the icon's centre";
  EXPECT_EQ(b.inventory.flyItems[0]->start.y, 195);
  EXPECT_TRUE(b.GetItemInHandName().empty());
}

TEST_F(WalkBoardTest, TheIconInHandStopsAtTheScreensEdges) {
  UserProfile* p = player();
  give(p, "demo_key");
  WalkBoard& b = enter();
  hold(b, "demo_key");
  // A drag may carry the mouse past the screen's edges.
  MouseX = 1100;
  MouseY = 800;
  b.DrawItemInHand(&harness.graphics);
  // Held inside the 1024x768 screen: 979 = 1024 - 45 and 723 = 768 - 45, so the icon's centre sits
  // on the edge.
  EXPECT_EQ(b.iconX, 979);
  EXPECT_EQ(b.iconY, 723);
  pointAt(400, 300);
  harness.frame();
  // Back on screen the icon follows the mouse again: 400 - 50 = 350 and 300 - 50 = 250.
  EXPECT_EQ(b.iconX, 350);
  EXPECT_EQ(b.iconY, 250);
}

TEST_F(WalkBoardTest, OnlySixSlotsTakeHitsAndAnIncompleteItemStaysInItsSlot) {
  UserProfile* p = player();
  // Eight items fill more slots than show; item1 alone misses one part.
  for (int i = 0; i < 8; ++i) give(p, "item" + std::to_string(i), i == 1 ? 1 : 0);
  WalkBoard& b = enter();
  // Locked and at offset 0, the panel stays up while the mouse moves over the slots.
  p->ToggleToolbarLock();
  b.panelOffset = 0;
  // Slot k's centre lies at 255 + 102.5 k, 726.
  pointAt(255, 726);
  EXPECT_EQ(b.GetHoveredItemName(), "item0");
  // Slot 5's centre is 255 + 512.5 = 767.5; pointing at 767 hits item5.
  pointAt(255 + 102 * 5 + 2, 726);
  EXPECT_EQ(b.GetHoveredItemName(), "item5");
  // 870 is slot 6's centre, 255 + 615, where item6 would sit if a seventh slot showed.
  pointAt(255 + 102 * 6 + 3, 726);
  EXPECT_EQ(b.GetHoveredItemName(), "") << "the seventh slot is out of view";
  pointAt(357, 726);
  // 357 is half a pixel from slot 1's centre at 357.5; the refused pick counts as one idle click.
  clickAt(357, 726);
  EXPECT_EQ(b.GetItemInHandName(), "") << "item1 misses a part";
  EXPECT_EQ(IdleClickCount, 1);
  clickAt(255, 726);
  EXPECT_EQ(b.GetItemInHandName(), "item0");
}

// ---------------------------------------------------------------------------------------
// Life

TEST_F(WalkBoardTest, TheSavedChangesComeBackInTheirOrder) {
  UserProfile* p = player();
  // Hidden before the added object comes: the added cupboard shows.
  p->GetDisabledObjects().push_back(DisabledObject{kWalkLevel, "cupboard", false});
  p->GetAddedObjects().push_back(AddedObject{kWalkLevel, "images/test/walk/cupboard.png", 700, 500, 3});
  p->GetOpenedObjects().push_back(LevelObjectRef{kWalkLevel, "cupboard"});
  // An opened object of another level is in the same list; only the cupboard here is checked as
  // opened.
  p->GetOpenedObjects().push_back(LevelObjectRef{kWalkHall, "demo_key"});
  WalkBoard& b = enter();
  const std::vector<CDrawableObject*> cupboards = b.FindObjectsByName("cupboard");
  ASSERT_EQ(cupboards.size(), 2u);
  EXPECT_FALSE(cupboards[0]->IsVisible());
  EXPECT_TRUE(cupboards[1]->IsVisible());
  EXPECT_TRUE(cupboards[0]->IsOpened());
  EXPECT_EQ(p->GetActiveLevel(), kWalkLevel);
}

TEST_F(WalkBoardTest, OnlyThisLevelsOnGroundItemsCanBePickedUp) {
  UserProfile* p = player();
  // The item is registered for the hall, yet the board entered is the walk level, so the walk
  // level's cupboard stays an openable object.
  p->AddOnGroundItem(kWalkHall, "cupboard");
  WalkBoard& hall = enter();
  clickAt(550, 150);
  EXPECT_TRUE(hall.flights().empty());
  EXPECT_TRUE(hall.FindObject("cupboard")->IsOpened()) << "an openable cupboard, not an item";
  p->AddOnGroundItem(kWalkLevel, "cupboard");
  // Entered again so the new board reads the walk level's own registration; the click now picks
  // the cupboard up.
  WalkBoard& walk = enter();
  clickAt(550, 150);
  EXPECT_EQ(walk.flights(), std::vector<std::string>{"cupboard hide pickup"});
}

TEST_F(WalkBoardTest, LeavingRecordsOpenedObjectsAndTheHintTime) {
  UserProfile* p = player();
  // "gone" was opened in an earlier visit; leaving replaces the level's list with what this board
  // has opened, so only "cupboard" is left.
  p->AddOpenedObject(kWalkLevel, "gone");
  WalkBoard& b = enter();
  b.FindObject("cupboard")->ToggleOpenedAtOnce();
  b.hintRecharge.timer = 4.0f;
  harness.app.LoadLevel(kWalkHall);
  harness.update(2);
  // Loading the hall saves the board's 4 s timer into the profile.
  EXPECT_NEAR(p->time_from_use_hint, 4.0f, 0.05f);
  ASSERT_EQ(p->GetOpenedObjects().size(), 1u);
  EXPECT_EQ(p->GetOpenedObjects()[0].name, "cupboard");
}

// A walk level played as a sandbox (the puzzle hall) leaves the player as it found it: its
// board, deleted after the switch back, writes what it leaves into the copy it played on.
TEST_F(WalkBoardTest, AWalkBoardInASandboxLeavesWhatItRecordsInTheCopy) {
  const std::string practice = "data/levels/test/practice/practice.xml";
  // The practice level has no zones file, and sandbox="1" makes it play on a copy of the player.
  harness.writeFile(practice, "<level level_type=\"walking\" sandbox=\"1\""
                              " background=\"data/levels/test/walk/back.xml\"/>");
  UserProfile* p = player();
  p->time_from_use_hint = 2.0f;
  // Entering the walk level first makes it the active level the profile must hold again at the
  // end.
  enter();
  WalkBoard& b = enter(practice);
  b.FindObject("cupboard")->ToggleOpenedAtOnce();
  b.hintRecharge.timer = 4.0f;
  harness.app.LoadLevel(kWalkLevel);
  harness.update(2);
  EXPECT_EQ(p->GetActiveLevel(), kWalkLevel);
  EXPECT_TRUE(p->GetOpenedObjects().empty());
  // Still the 2 s set before the sandbox, not the 4 s its board was left with.
  EXPECT_NEAR(p->time_from_use_hint, 2.0f, 0.1f);
}

// The band that raises the panel lies 665 px below the panel's top wherever the panel has
// slid to; the panel's own picture and the open task list take the mouse from it.
TEST_F(WalkBoardTest, ThePanelBandMovesWithThePanelAndGivesWayToItsPictureAndTheTaskList) {
  // The panel's picture: opaque over its first 100 columns only.
  std::vector<uint32_t> pixels(1024 * 100, 0x00000000u);
  // Opaque 0xFF pixels over columns 0 to 99 of each of the 100 rows; every other pixel stays
  // transparent.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) pixels[size_t(y * 1024 + x)] = 0xFF404040u;
  harness.writeImage("images/interface/hud/hud_back.png", 1024, 100, pixels);
  player();
  WalkBoard& b = enter();
  const struct {
    float offset;
    int x, y;
    bool taskList, band, over;
  } cases[] = {
      {0, 800, 664, false, false, false},
      {0, 800, 665, false, true, true},
      {40, 800, 704, false, false, false},
      {40, 800, 705, false, true, true},
      {PanelSlideDistance, 800, 664 + int(PanelSlideDistance), false, false, false},
      {PanelSlideDistance, 800, 665 + int(PanelSlideDistance), false, true, true},
      {0, 50, 700, false, false, true},    // on the panel's picture
      {0, 150, 700, false, true, true},    // beside it
      {0, 800, 700, true, false, false},   // the task list is open
  };
  for (const auto& c : cases) {
    b.panelOffset = c.offset;
    b.help.taskListOpen = c.taskList;
    // What an update reads from the last mouse move, without the update's slide.
    MouseX = c.x;
    MouseY = c.y;
    // Each case sets the offset, the task list and the mouse, then reads both tests with no update
    // between.
    EXPECT_EQ(b.IsInPanelBand(), c.band) << c.offset << " " << c.x << "," << c.y;
    EXPECT_EQ(b.IsOverPanel(), c.over) << c.offset << " " << c.x << "," << c.y;
  }
}

TEST_F(WalkBoardTest, TheUnlockedPanelSlidesAwayAfterTheMouseLeavesAndALockedOneNever) {
  UserProfile* p = player();
  WalkBoard& b = enter();
  // At 300,760 the mouse is already in the band with the panel slid away.
  harness.moveMouse(300, 760);
  harness.update(40);
  EXPECT_EQ(b.panelOffset, 0) << "up at 200 px/s as soon as the mouse is in the band";
  harness.moveMouse(300, 200);
  // 1.45 s away from the band, within the 1.5 s wait, and the panel has not moved.
  harness.update(145);
  EXPECT_EQ(b.panelOffset, 0);
  harness.update(15);
  // 0.1 s after the wait ends, at 200 px/s, about 20 px have slid; the 2.5 px margin allows for
  // where within that 0.1 s the slide began.
  EXPECT_NEAR(b.panelOffset, 19, 2.5f) << "200 px/s once the mouse stayed away 1.5 s";
  harness.update(100);
  EXPECT_EQ(b.panelOffset, PanelSlideDistance);
  // Locking the toolbar raises the panel and keeps it up through 3 s of the mouse staying away.
  p->ToggleToolbarLock();
  harness.update(40);
  EXPECT_EQ(b.panelOffset, 0);
  harness.update(300);
  EXPECT_EQ(b.panelOffset, 0) << "a locked panel never slides away";
}

TEST_F(WalkBoardTest, IdleClicksBringATaskLineOnlyInCasualPlay) {
  for (const char* difficulty : {"casual", "advanced"}) {
    UserProfile* p = player(difficulty);
    p->AddTask(4200);
    // Marked as announced so no quill or announcement line shows and only the idle clicks can
    // bring the task's line.
    p->task_added = false;  // announced long ago
    p->task_to_announce = -1;
    WalkBoard& b = enter();
    // 600,200 hits no zone or object, so each of the seven clicks is idle.
    for (int i = 0; i < 7; ++i) clickAt(600, 200);
    harness.update(1);
    if (std::string(difficulty) == "casual") {
      // Casual play puts text 3700 before the task's own text and resets the count; advanced play
      // keeps all seven clicks and shows nothing.
      EXPECT_EQ(b.helpText(), harness.app.GetText(3700) + harness.app.GetText(4200));
      EXPECT_EQ(IdleClickCount, 0);
    } else {
      EXPECT_EQ(b.helpText(), L"");
      EXPECT_EQ(IdleClickCount, 7);
    }
  }
}

TEST_F(WalkBoardTest, TheEndOfDemoLineQuitsTheGameWhenItIsGone) {
  player();
  WalkBoard& b = enter();
  b.ShowEndDemoText();
  EXPECT_EQ(b.helpText(), L"") << "not before 1.5 s of play";
  // 1.6 s of play has passed by now, so the second call shows text 641.
  harness.update(160);
  b.ShowEndDemoText();
  EXPECT_EQ(b.helpText(), harness.app.GetText(641));
  int updates = 0;
  // Capped at 2000 updates (20 s) so a quit that never comes ends the loop.
  while (!harness.app.quit && updates < 2000) {
    harness.update(1);
    ++updates;
    // A second call while the line still shows neither restarts nor doubles it, so the quit keeps
    // to the first line's time.
    if (updates == 100) b.ShowEndDemoText();
  }
  EXPECT_TRUE(harness.app.quit);
  EXPECT_EQ(b.help.helpLine, nullptr) << "the line was gone first";
  EXPECT_GE(updates, int(HelpLineShowTime * 100)) << "the line was shown once, for its time";
}

TEST_F(WalkBoardTest, EachTaskIsAnnouncedOncePerQuillAnimationItsTextAfterThreeSeconds) {
  // Quill animations of 0.1 s.
  std::string frames = "10\n100\n";
  for (int i = 0; i < 11; ++i) frames += "0 0\n";
  harness.writeFile("data/animations/task_added.anm", frames);
  harness.allowSounds({"sounds/game_sounds/scroll"});
  UserProfile* p = player("casual");  // casual play shows the added task's text
  WalkBoard& b = enter();
  // Waits out the fade from black so the announcement's timing is measured from a still screen.
  for (int i = 0; i < 1000 && !GetScreenFader()->IsIdle(); ++i) harness.frame();
  ASSERT_TRUE(GetScreenFader()->IsIdle());
  auto scrolls = [this] {
    test::FakeSoundRecord* record = harness.sound("sounds/game_sounds/scroll");
    return record ? record->plays : 0;
  };
  for (int task : {4200, 4300}) {
    const int before = scrolls();
    p->AddTask(task);
    harness.update(1);
    // Each AddTask plays the scroll sound once on the next update, and that update clears
    // task_added.
    EXPECT_EQ(scrolls(), before + 1) << task;
    EXPECT_FALSE(p->task_added) << task;
    harness.update(298);
    // 2.99 s after adding, the task's text has not shown yet; 0.03 s later it has.
    EXPECT_NE(b.helpText(), harness.app.GetText(task)) << task;
    harness.update(3);
    EXPECT_EQ(b.helpText(), harness.app.GetText(task)) << task;
    // Waits past the line's show time so the next task's line starts on an empty banner.
    harness.update(int(HelpLineShowTime * 100) + 100);  // the line has gone
  }
}

// ---------------------------------------------------------------------------------------
// Hints

class WalkBoardHintTest : public WalkBoardTest {
 protected:
  explicit WalkBoardHintTest(const std::vector<std::string>& effects = kEffects) : WalkBoardTest(effects) {
    // A global that every pointer speed below is compared with; the zero-speed test overwrites it.
    FlyHintSpeed = 6.5f;
    SetHintControllerMaker([this](Voro::Vector2 start) -> std::unique_ptr<HintController> {
      // A missing script gives a controller with every Script default.
      ScriptedController::Script script = scripts.empty() ? ScriptedController::Script{} : scripts[0];
      // With two scripts, odd-numbered controllers take the second: controller 0 gets scripts[0],
      // controller 1 gets scripts[1], controller 2 gets scripts[0] again.
      if (scripts.size() > 1 && made % 2 == 1) script = scripts[1];
      script.log = &log;
      ++made;
      return std::make_unique<ScriptedController>(start, script);
    });
  }
  // A player whose episode has one enabled hint (a new player's hints are read anew).
  UserProfile* player(const std::string& difficulty = "advanced") {
    // Episode and hint globals are rewritten per player, so the hint list holds this one enabled
    // "step" hint for the walk level.
    UserProfile* p = WalkBoardTest::player(difficulty);
    CurrentEpisode = "ep_1";
    HintNamesByEpisode["ep_1"].insert("step");
    auto hint = std::make_unique<CPassLevelMoveHint>();
    hint->name = "step";
    hint->level = kWalkLevel;
    HintList.clear();
    HintList.push_back(std::move(hint));
    return p;
  }
  static std::shared_ptr<CPassLevelBaseHint> moveHint(const std::string& level) {
    auto hint = std::make_shared<CPassLevelMoveHint>();
    hint->level = level;
    return hint;
  }
  static std::shared_ptr<CPassLevelBaseHint> useHint(const std::string& item) {
    auto hint = std::make_shared<CPassLevelUseHint>();
    hint->level = kWalkLevel;
    hint->itemName = item;
    return hint;
  }
  WalkBoard& charged() {
    WalkBoard& b = enter();
    // Set to HintTime and updated once so the button is enabled before a press.
    b.hintRecharge.timer = HintTime;
    harness.update(1);
    return b;
  }
  // Presses the hint button the way a button widget would, with no click through the mouse.
  void press(WalkBoard& b) { b.ButtonDepress(CWalkBoard::kHintButtonId); }

  std::vector<ScriptedController::Script> scripts;
  std::vector<std::string> log;
  int made = 0;
};

TEST_F(WalkBoardHintTest, WithoutAnEnabledHintThePressKeepsTheCharge) {
  player();
  // With the only hint disabled the press makes no controller at all.
  HintList.front()->enabled = false;
  WalkBoard& b = charged();
  press(b);
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(b.hintButton->disabled);
  EXPECT_EQ(b.hintRecharge.timer, HintTime);
}

TEST_F(WalkBoardHintTest, AStepHereUsesTheHintAndAWalkingRouteDoesNot) {
  player();
  for (bool route : {false, true}) {
    // Without a walking route the step in this scene uses the hint: the button disables and the
    // timer drops to 0.
    scripts = {{route, moveHint(kWalkLevel), false, -1, {{500, 500}}}};
    WalkBoard& b = charged();
    press(b);
    EXPECT_EQ(b.hintButton->disabled, !route);
    EXPECT_EQ(b.hintRecharge.timer == 0, !route);
  }
}

TEST_F(WalkBoardHintTest, ThePointersAreTheLevelPassHintControllersByDefault) {
  player();
  auto hint = std::make_unique<CPassLevelMoveHint>();
  hint->name = "step";
  hint->level = kWalkLevel;
  hint->zoneName = "wall";
  HintList.clear();
  HintList.push_back(std::move(hint));
  // With no scripted maker the board builds its own pointers, here routed to the "wall" zone named
  // by the hint.
  SetHintControllerMaker(nullptr);
  WalkBoard& b = charged();
  press(b);
  ASSERT_NE(dynamic_cast<LevelPassHintPointer*>(b.firstHint.get()), nullptr);
  ASSERT_FALSE(b.firstHint->waypoints.empty()) << "on its way to the wall";
  EXPECT_TRUE(b.hintButton->disabled) << "a step in this scene uses the hint";
  EXPECT_EQ(b.hintRecharge.timer, 0);
}

TEST_F(WalkBoardHintTest, AnOnLevelOnlyTextReplacesTheFlight) {
  player();
  auto take = std::make_shared<CPassLevelTakeHint>();
  take->level = kWalkLevel;
  // Text 4300 from the controller replaces both pointers with a help line.
  scripts = {{false, take, false, 4300, {{500, 500}}}};
  WalkBoard& b = charged();
  press(b);
  EXPECT_EQ(b.firstHint, nullptr);
  EXPECT_EQ(b.secondHint, nullptr);
  EXPECT_EQ(b.helpText(), harness.app.GetText(4300));
}

TEST_F(WalkBoardHintTest, AnItemPastTheSixthSlotScrollsIntoViewAndTheLegSlowsDown) {
  UserProfile* p = player();
  // Nine items, so item7 lies past the six visible slots.
  for (int i = 0; i < 9; ++i) give(p, "item" + std::to_string(i));
  scripts = {{false, useHint("item7"), true, -1, {{900, 100}, {500, 300}}}};
  WalkBoard& b = charged();
  press(b);
  harness.update(1);
  // Scroll position 5 - 7 = -2 brings item7 into slot 5, the last one in view.
  EXPECT_EQ(b.inventory.scrollPosition, 5 - 7);
  // Both pointers fly the slot leg at half of 6.5, that is 3.25.
  EXPECT_EQ(b.firstHint->speed, 6.5f * 0.5f);
  EXPECT_EQ(b.secondHint->speed, 6.5f * 0.5f);
  // The first script waypoint becomes slot 5's centre, 255 + 102.5 * 5 = 767.5, at y 726.
  EXPECT_EQ(b.firstHint->waypoints.front().x, 255 + 102.5f * 5);
  EXPECT_EQ(b.firstHint->waypoints.front().y, 726);
  // Arriving at the slot: the item pulses and the speed is back.
  for (int i = 0; i < 200 && b.firstHint->waypoints.size() == 2; ++i) harness.update(1);
  ASSERT_EQ(b.firstHint->waypoints.size(), 1u);
  EXPECT_NE(b.levelPassItem, nullptr);
  EXPECT_EQ(b.levelPassItem->itemName, "item7");
  EXPECT_EQ(b.firstHint->speed, 6.5f);
}

TEST_F(WalkBoardHintTest, AUseHintForAnItemNotHeldKeepsTheScrollAndSkipsTheSlot) {
  UserProfile* p = player();
  give(p, "item0");
  scripts = {{false, useHint("lost"), true, -1, {{900, 100}, {500, 300}}}};
  WalkBoard& b = charged();
  press(b);
  // For an item the player lacks, the scroll stays at 0 and the first waypoint is dropped, leaving
  // only 500,300.
  harness.update(1);
  EXPECT_EQ(b.inventory.scrollPosition, 0);
  ASSERT_EQ(b.firstHint->waypoints.size(), 1u);
  EXPECT_EQ(b.firstHint->waypoints.front().x, 500);
}

TEST_F(WalkBoardHintTest, OnlyTheFirstPointerHighlightsItsTarget) {
  player();
  scripts = {{false, moveHint(kWalkLevel), false, -1, {{916, 600}}},
             {false, moveHint(kWalkLevel), false, -1, {{936, 600}}}};
  WalkBoard& b = charged();
  press(b);
  // One second is enough for both pointers to arrive; only the first one's arrival at 916 is
  // logged.
  harness.update(100);
  EXPECT_EQ(log, std::vector<std::string>{"highlight 916"});
  EXPECT_EQ(b.firstHint, nullptr);
  EXPECT_EQ(b.secondHint, nullptr);
}

TEST_F(WalkBoardHintTest, ARepeatedWaypointOrAZeroSpeedLeavesTheFlightFinite) {
  player();
  // Zero speed falls back to 6.5, and the repeated 916,640 gives a leg of length zero; neither may
  // put NaN or infinity in the drawn position.
  FlyHintSpeed = 0;
  scripts = {{false, moveHint(kWalkLevel), false, -1, {{916, 640}, {916, 640}, {916, 600}}}};
  WalkBoard& b = charged();
  press(b);
  ASSERT_NE(b.firstHint, nullptr);
  EXPECT_EQ(b.firstHint->speed, 6.5f);
  for (int i = 0; i < 12; ++i) {
    harness.update(1);
    // The loop ends early once the pointer has arrived.
    if (!b.firstHint) break;
    EXPECT_TRUE(std::isfinite(b.firstHint->drawnPosition.x)) << i;
    EXPECT_TRUE(std::isfinite(b.firstHint->drawnPosition.y)) << i;
  }
}

TEST_F(WalkBoardHintTest, TheRechargeEffectComesOnce) {
  player();
  WalkBoard& b = enter();
  // 0.05 s short of charged: one update of 0.01 s leaves it disabled, 20 more charge it.
  b.hintRecharge.timer = HintTime - 0.05f;
  harness.update(1);
  EXPECT_TRUE(b.hintButton->disabled);
  harness.update(20);
  EXPECT_FALSE(b.hintButton->disabled);
  // One play of the recharge sound, even though the board updates many times after the charge.
  EXPECT_EQ(plays("sounds/game_sounds/hint_recharged"), 1);
  EXPECT_GT(b.hintRecharge.eyesAlpha, 0);
}

// Left alone, the scene asks for no frame and the last one drawn is the screen as drawn
// whole afresh; a zone's label unrolling and a flying hint ask for a frame every update.
TEST_F(WalkBoardHintTest, AStillSceneAsksForNoFrameUntilSomethingMoves) {
  player();
  scripts = {{false, moveHint(kWalkLevel), false, -1, {{100, 100}}},
             {false, moveHint(kWalkLevel), false, -1, {{120, 100}}}};
  WalkBoard& b = enter();
  // Charged already: no recharge effect, whose particles live by the wall clock.
  b.hintRecharge.timer = HintTime;
  // Enabled by hand because setting the timer alone skips the update that would enable it.
  b.hintButton->SetDisabled(false);
  harness.moveMouse(512, 200);
  // framesAsked(300) runs 300 updates and returns the frames asked; the first run covers the fade
  // and the eyes, the second must be still.
  EXPECT_GT(harness.framesAsked(300), 0);  // the fade from black, the hint's eyes lighting
  EXPECT_EQ(harness.framesAsked(300), 0);
  EXPECT_TRUE(harness.screenStaysRight());

  harness.moveMouse(150, 350);  // over the wall
  const int unrolling = harness.framesAsked(200);
  // 2 s over the wall: the label unrolls over part of it, asking between 50 and 150 frames, then
  // nothing.
  EXPECT_GT(unrolling, 50);
  EXPECT_LT(unrolling, 150);
  EXPECT_EQ(harness.framesAsked(100), 0);
  EXPECT_TRUE(harness.screenStaysRight());

  harness.moveMouse(512, 200);
  // Moved off the wall and settled for 2 s before the press, so the frames counted next come from
  // the flight alone.
  harness.framesAsked(200);
  press(b);
  ASSERT_NE(b.firstHint, nullptr);
  int flying = 0, asked = 0;
  // One update at a time, so each update of the flight can be checked for a frame; capped at 1000.
  for (; b.firstHint && flying < 1000; ++flying) asked += harness.framesAsked(1);
  EXPECT_GT(flying, 50);
  EXPECT_EQ(asked, flying);
}

// The recharge's stars and the casual sparkles as the game's are: one run, then stopped.
class WalkBoardRestTest : public WalkBoardHintTest {
 protected:
  // loop 0 makes each effect run once; duration and life bound how long the stars live.
  WalkBoardRestTest()
      : WalkBoardHintTest({"help_particles", "help_particles_ring",
                           "hint_recharged\nloop 0\nduration 0.25\nlife 0.8",
                           "casual_mode_helper\nloop 0\nduration 0.5\nlife 0.9"}) {
    // The effects live by the clock, the test's, as the program's particle start-up has it.
    MP_Manager::GetInstance().Init(new Voro::MP_Platform_WINDOWS, 1, 0, 2, 1024, 1024, 1, 1.0f, 0.1f, 1);
  }
  // ZoneBlinkInterval is global; the value saved at construction is put back so later tests get
  // the usual interval.
  ~WalkBoardRestTest() override { ZoneBlinkInterval = blinkIntervalBefore; }
  // The running sparkle is the casual_mode_helper emitter whose state is not 0; a stopped one
  // stays in the particle list until it returns to the pool.
  MP_Emitter* runningSparkle(WalkBoard& b) {
    for (const auto& effect : b.scene.particles)
      if (std::string(effect.emitter->GetEmitterName()) == "casual_mode_helper" &&
          effect.emitter->GetState() != 0)
        return effect.emitter;
    return nullptr;
  }

  const float blinkIntervalBefore = ZoneBlinkInterval;
};

// Casual play with the pointer still away from everything. While the hint recharges (10 s)
// a frame is asked only as the wedge grows (50 frames over the recharge); charged, once
// the eyes are lit and the recharge's stars are gone, a still second asks for none; the
// sparkle 15 s after the scene opened asks for a frame while its stars live and for none
// once they have stopped, though the effect goes back to the pool only a second later.
TEST_F(WalkBoardRestTest, ASettledSceneAsksForAFrameOnlyWhileSomethingOnItMoves) {
  // A zero hint time makes the 10 s recharge start from empty as the scene opens.
  player("casual")->time_from_use_hint = 0;
  ASSERT_EQ(HintTime, 10.0f);
  ZoneBlinkInterval = 15;
  harness.moveMouse(512, 200);
  WalkBoard& b = enter();
  harness.framesAsked(300);  // the fade from black
  // About 3 s of recharge has gone by during the fade.
  ASSERT_LE(b.hintRecharge.timer, 3.1f);
  // Two seconds of recharge: a wedge frame every 0.2 s.
  const int recharging = harness.framesAsked(200);
  EXPECT_GE(recharging, 9);
  EXPECT_LE(recharging, 11);

  // Capped at 600 updates so a recharge that never finishes ends the loop before the assertion.
  for (int n = 0; n < 600 && !b.hintRecharge.IsCharged(); ++n) harness.framesAsked(1);
  ASSERT_TRUE(b.hintRecharge.IsCharged());
  EXPECT_GT(harness.framesAsked(150), 50);  // the eyes lighting, the stars
  EXPECT_EQ(harness.framesAsked(100), 0);
  EXPECT_TRUE(harness.screenStaysRight());

  MP_Emitter* sparkle = nullptr;
  // ZoneBlinkInterval of 15 puts the sparkle 15 s after opening; up to 4 s more is waited for it.
  for (int n = 0; n < 400 && !sparkle; ++n) {
    harness.framesAsked(1);
    sparkle = runningSparkle(b);
  }
  ASSERT_NE(sparkle, nullptr);
  int living = 0, asked = 0;
  // Every update while the sparkle's stars live asks for a frame.
  for (; sparkle->GetState() != 0 && living < 500; ++living) asked += harness.framesAsked(1);
  EXPECT_GT(living, 100);
  EXPECT_EQ(asked, living);
  EXPECT_EQ(harness.framesAsked(100), 0);
  EXPECT_TRUE(harness.screenStaysRight());
}

TEST_F(WalkBoardHintTest, AHintForAnotherLevelClosesTheCloseUpOverThreeTenths) {
  player();
  std::vector<std::string> closed;
  for (const char* level : {kWalkHall, kCloseUp}) {
    scripts = {{false, moveHint(level), false, -1, {{500, 500}}}};
    WalkBoard& b = charged();
    std::vector<std::string> records;
    harness.manager().OpenDialog(2, new CloseUpDialog(records, kCloseUp));
    press(b);
    // Only the first record counts: "Close(3/10)" for a hint to the hall, nothing for the
    // close-up's own level.
    closed.push_back(records.empty() ? "" : records.front());
    harness.closeDialog(2);
  }
  EXPECT_EQ(closed, (std::vector<std::string>{"Close(3/10)", ""}));
}

// The hint button pressed while the chest close-up is open: a hint for another level closes
// the chest (the pointers then show the way there), one of the chest's own leaves it open.
TEST_F(WalkBoardHintTest, AHintForAnotherLevelClosesTheChestCloseUpAndOneOfItsOwnKeepsIt) {
  player();
  std::vector<std::string> closed;
  for (const char* level : {kWalkHall, kCloseUp}) {
    scripts = {{false, moveHint(level), false, -1, {{500, 500}}}};
    WalkBoard& b = charged();
    std::vector<std::string> records;
    harness.manager().OpenDialog(7, new ChestDialog(records, kCloseUp));
    press(b);
    // The chest closes for a hint to the hall and stays open for a hint to its own level.
    closed.push_back(records.empty() ? "" : records.front());
    harness.closeDialog(7);
  }
  EXPECT_EQ(closed, (std::vector<std::string>{"Close", ""}));
}

TEST_F(WalkBoardHintTest, CasualSparklesWalkTheZonesBackwardsAndRestAfterTheLast) {
  player("casual");
  // One second between sparkles keeps the run short.
  ZoneBlinkInterval = 1;
  WalkBoard& b = enter();
  // Three enabled zones Z0 "door", Z1 "exit", Z2 "wall", and no on-ground item in view.
  for (CTransfertZone* zone : b.scene.zones) zone->Disable();
  // Zones load in file order door, exit, exit_anim, wall, window, so indexes 0, 1 and 3 leave
  // door, exit and wall enabled.
  for (int z : {0, 1, 3}) b.scene.zones[size_t(z)]->Enable();
  // Hidden at once so no item takes a turn among the candidates.
  for (const char* item : {"demo_key", "kitchen_key_ep7"}) b.FindObject(item)->HideAfter(0);
  // Each sparkle is placed at its zone's centre x: 650 for door, 850 for exit, 150 for wall.
  const std::map<int, std::string> zoneAtX = {{650, "door"}, {850, "exit"}, {150, "wall"}};
  std::vector<std::string> sparkled;
  while (sparkled.size() < 5) {
    const float before = b.sparkleTimer;
    harness.update(1);
    // Only an update where the timer went up, a new turn, is recorded.
    if (b.sparkleTimer <= before) continue;
    // A run that finds no candidate starts the count again.
    std::string zone = "none";
    // sparkleIndex -1 is a turn that found no candidate; it is recorded as "none".
    if (b.sparkleIndex != -1) {
      const auto& newest = b.scene.particles.back();
      EXPECT_EQ(std::string(newest.emitter->GetEmitterName()), "casual_mode_helper");
      zone = zoneAtX.at(int(newest.emitter->GetPosition().x));
    }
    sparkled.push_back(zone);
  }
  EXPECT_EQ(sparkled, (std::vector<std::string>{"exit", "door", "none", "wall", "exit"}));
}

TEST_F(WalkBoardHintTest, CasualSparklesWaitWhileTheTutorialIsOnScreen) {
  harness.choosePlayer("casual", L"newcomer" + std::to_wstring(players++));
  ZoneBlinkInterval = 1;
  WalkBoard& b = enter();
  ASSERT_TRUE(b.tutorialShowing);
  harness.update(300);
  // Three seconds with the tutorial showing leave the timer at the full interval of 1 s.
  EXPECT_EQ(b.sparkleTimer, 1.0f);
}

TEST_F(WalkBoardHintTest, CasualSparklesInACloseUpAreTheCloseUpsOwn) {
  player("casual");
  WalkBoard& b = enter();
  std::vector<std::string> records;
  harness.manager().OpenDialog(2, new CloseUpDialog(records, kCloseUp));
  b.ShowNextCasualHelper();
  EXPECT_EQ(records, std::vector<std::string>{"ShowNextCasualHelper"});
  // The board hands the turn to the open close-up and its own index stays 0.
  EXPECT_EQ(b.sparkleIndex, 0);
  harness.closeDialog(2);
}

// With and without the "help_particles" effect in the data: without it the pointers fly
// and arrive all the same, only without a trail.
class WalkBoardTrailTest : public WalkBoardHintTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The parameter picks the effect list before the base constructor loads the emitters.
  WalkBoardTrailTest() : WalkBoardHintTest(GetParam() ? kEffects : withoutHelpParticles()) {}
  static std::vector<std::string> withoutHelpParticles() {
    std::vector<std::string> effects = kEffects;
    // Erases the only "help_particles" entry in kEffects.
    effects.erase(std::find(effects.begin(), effects.end(), "help_particles"));
    return effects;
  }
};

TEST_P(WalkBoardTrailTest, ThePointersArriveWithOrWithoutTheirTrailEffect) {
  const bool known = GetParam();
  player();
  scripts = {{false, moveHint(kWalkLevel), false, -1, {{700, 500}, {600, 400}}}};
  WalkBoard& b = charged();
  // Each trail emitter exists only when its effect is in the data.
  for (MP_Emitter* emitter : b.helpEmitters) EXPECT_EQ(emitter != nullptr, known);
  press(b);
  ASSERT_NE(b.firstHint, nullptr);
  // Both pointers fly the same script; capped at 600 frames.
  for (int i = 0; i < 600 && (b.firstHint || b.secondHint); ++i) harness.frame();
  EXPECT_EQ(b.firstHint, nullptr);
  EXPECT_EQ(b.secondHint, nullptr);
  // Only the first pointer's arrival at x 600, its last waypoint, is logged.
  EXPECT_EQ(log, std::vector<std::string>{"highlight 600"});
  if (known) {
    // State 2 is the emitter's state once the arriving pointer stops its trail.
    EXPECT_EQ(b.helpEmitters[0]->GetState(), 2) << "interrupted on arrival";
  }
}

INSTANTIATE_TEST_SUITE_P(Effects, WalkBoardTrailTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // Names the two runs Known and Unknown instead of 0 and 1.
                           return info.param ? "Known" : "Unknown";
                         });

}  // namespace
