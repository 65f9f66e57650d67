// The chest close-up over a board on the scene harness, at the chest's own level path: its
// three wheels and their saved symbols, the lock opened by the right symbols or by the
// skip button, the lid answering and then lifting, the item inside taken, its single
// clicks and its zone road, and what it leaves in the player's flags.
#include "game/closeups/CChestMinigame.h"

#include "game/closeups/CloseUpDialogs.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/UserProfile.h"
#include "tests/support/RecordingFontHost.h"
#include "tests/support/closeups/CloseUpFixture.h"
#include "tests/support/scene/SceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using test::CloseUpBoard;

// The chest's own level: the dialog is built from this path, and every flag, hidden object and
// disabled zone that the tests check is keyed on it.
constexpr const char* kChestLevel = "data/levels/ep_1/troy_day/increase_dialog/increase_dialog.xml";
// A second level. The opened lock disables its "to_code_helper" zone, and the tests only read that
// back from the player's disabled zones.
constexpr const char* kNearTentLevel =
    "data/levels/ep_1/greeks_camp/near_tent_increase_dialog/near_tent_increase_dialog.xml";
// The walking level that enter() loads by default, so the chest opens over a walk board. The hole
// zone also enables this level's "gate" zone.
constexpr const char* kTroyDayLevel = "data/levels/ep_1/troy_day/troy_day.xml";
// A hidden-object level. Opened over it, the taken incense reaches the board as "found incense"
// instead of a fly call.
constexpr const char* kChestHoLevel = "data/levels/test/ho/ho.xml";
// Folder of every picture the scene names. object() and the wheel symbol names are built on it.
constexpr const char* kChestFolder = "images/ep_1/troy_day/chest/";
// The frame is 600 x 400: the dialog's corner lies at (512 - 300, 378 - 200).
constexpr int kChestLeft = 212;
constexpr int kChestTop = 178;
// Centres of the scene's parts in dialog coordinates.
constexpr int kWheelX[] = {100, 200, 300};
constexpr int kWheelY = 80;
// All three lids are placed at (150, 200) and are 300 x 100, so their common centre is (300, 250).
// One point hits whichever lid lies on top.
constexpr int kLidX = 300, kLidY = 250;
// A wheel's cross-fade at speed 18 runs 15 updates.
constexpr int kCrossFadeUpdates = 15;

// Writes the chest's files on the harness and picks a casual player before each test. The helpers
// turn dialog points into screen clicks and read results back from the chest, the board and the
// profile.
class ChestTest : public test::CloseUpTest {
 protected:
  // Files are written before startCloseUps, and the player is chosen before its profile hides the
  // two lids, because the hiding is recorded on that player.
  ChestTest() {
    writePictures();
    writeLevel();
    harness.writeFile(kTroyDayLevel, "<level level_type=\"walking\"/>");
    harness.writeFile(kChestHoLevel, "<level level_type=\"ho\"/>");
    // The sounds the chest and its zones play in these tests are registered here; plays() reads
    // their records.
    harness.allowSounds({"sounds/game_sounds/button_click", "sounds/game_sounds/button_enter",
                         "sounds/game_sounds/ho_click_right", "sounds/ep_1/troy_day/chest_lid_change_symbol",
                         "sounds/ep_1/troy_day/chest_lid_opened", "sounds/ep_1/kelvoras_tent/chest_lid_close",
                         "sounds/test/lock", "sounds/test/creak"});
    // Help texts in UTF-16 little-endian with CRLF line ends. Texts 373 and 378 are the closed
    // lid's two answers checked below.
    harness.writeFile("data/gametexts.txt",
                      test::utf16LittleEndian(L"373 It will not open\r\n378 Turn the wheels\r\n"
                                              L"4650 No\r\n4651 No\r\n4652 No\r\n4653 No\r\n"));
    startCloseUps();
    // The active player: the chest reads and writes its flags on this profile.
    player = harness.choosePlayer("casual");
    // What the story has set up before the chest is first seen: the loose and the lifted
    // lid wait hidden under the closed one.
    player->HideLevelObject(kChestLevel, "chest_lid_half_closed", false, false, 0, false, 0);
    player->HideLevelObject(kChestLevel, "chest_lid_opened", false, false, 0, false, 0);
  }

  // The frame, a 600 x 400 background, three 300 x 100 lids, the incense, the code and twelve 40 x
  // 40 symbols named sign_<wheel>_<symbol>, for wheels 1 to 3 and symbols 1 to 4.
  void writePictures() {
    test::writeCloseUpFrame(harness);
    harness.writeImage(std::string(kChestFolder) + "back.png", 600, 400);
    for (const char* lid : {"chest_lid_closed", "chest_lid_half_closed", "chest_lid_opened"})
      harness.writeImage(std::string(kChestFolder) + lid + ".png", 300, 100);
    harness.writeImage(std::string(kChestFolder) + "incense.png", 40, 20);
    harness.writeImage(std::string(kChestFolder) + "code.png", 60, 30);
    for (int wheel = 1; wheel <= 3; ++wheel)
      for (int symbol = 1; symbol <= 4; ++symbol)
        harness.writeImage(std::string(kChestFolder) + "sign_" + std::to_string(wheel) + "_" +
                               std::to_string(symbol) + ".png",
                           40, 40);
  }
  // The level file points at three sibling files. It also names objects_to_disable and
  // move_in_rect, yet the first test expects the chest to read neither.
  void writeLevel() {
    const std::string level = "data/levels/ep_1/troy_day/increase_dialog/";
    harness.writeFile(kChestLevel, "<level level_type=\"chest_minigame\" background=\"" + level +
                                       "objects.xml\" on_ground_items=\"" + level +
                                       "ground.xml\" transfert_zones=\"" + level +
                                       "zones.xml\" objects_to_disable=\"code\" "
                                       "move_in_rect=\"0 0 600 400\"/>");
    // One scene object at a position and render queue. The lids get closed 4, loose 3 and lifted
    // 1, with the incense at 2 between the loose and the lifted lid, where the lifting test finds
    // it.
    auto object = [](const char* name, int x, int y, int layer) {
      return std::string("<Object image=\"") + kChestFolder + name + ".png\" pos=\"" + std::to_string(x) +
             " " + std::to_string(y) + "\" render_queue=\"" + std::to_string(layer) + "\"/>";
    };
    // Nine objects, the count the first test asserts. The wheels start at symbol 1 in the file,
    // but the chest shows the saved or default symbols.
    harness.writeFile(level + "objects.xml",
                      "<scene>" + object("back", 0, 0, -255) + object("chest_lid_opened", 150, 200, 1) +
                          object("incense", 280, 240, 2) + object("chest_lid_half_closed", 150, 200, 3) +
                          object("chest_lid_closed", 150, 200, 4) + object("sign_1_1", 80, 60, 3) +
                          object("sign_2_1", 180, 60, 3) + object("sign_3_1", 280, 60, 3) +
                          object("code", 450, 100, 2) + "</scene>");
    // The incense is the only item lying in the scene.
    harness.writeFile(level + "ground.xml", "<items><item name=\"incense\"/></items>");
    // The hole wants the key, has the lock as its use sound and enables troy_day's gate. The
    // corner takes any click and creaks. The hole spans x 470 to 590 and y 300 to 360; the corner
    // spans x 470 to 600 and y 0 to 60.
    harness.writeFile(level + "zones.xml",
                      "<zones>"
                      "<rect_zone name=\"hole\" rect=\"470 300 590 360\" item_name_to_use=\"key\" "
                      "use_sound=\"sounds/test/lock\">"
                      "<zones_to_enable><zone level_xml=\"data/levels/ep_1/troy_day/troy_day.xml\" "
                      "name=\"gate\"/></zones_to_enable></rect_zone>"
                      "<rect_zone name=\"corner\" rect=\"470 0 600 60\" use_sound=\"sounds/test/creak\"/>"
                      "</zones>");
  }

  // Loads the level and runs one update so its board becomes current. The cast takes the board to
  // be the fixture's CloseUpBoard.
  CloseUpBoard& enter(const char* level = kTroyDayLevel) {
    harness.app.LoadLevel(level);
    harness.update(1);
    return *static_cast<CloseUpBoard*>(harness.app.GetBoard());
  }
  // With chest_ep_1_was_opened, this flag gives the lock's three states tested at the end.
  void enableLock() { player->SetFlag("chest_ep_1_can_be_opened", "yes"); }
  // Cleared symbol flags make the chest show its defaults sign_1_2, sign_2_4 and sign_3_1.
  void setWheels(const char* first, const char* second, const char* third) {
    player->SetFlag("chest_sign_1_image", first);
    player->SetFlag("chest_sign_2_image", second);
    player->SetFlag("chest_sign_3_image", third);
  }
  // Through the board's opener, then past the opening transition.
  CChestMinigame* openAndWait() {
    // Opened through the board, so the manager's focus must move to the new dialog. The 42 updates
    // carry it past the opening transition. The dynamic_cast gives null for anything but a chest.
    Voro::Dialog* made = CurrentBoard()->OpenChestMinigame(kChestLevel);
    EXPECT_EQ(harness.manager().focusWidget, made);
    harness.update(42);
    return dynamic_cast<CChestMinigame*>(made);
  }
  // True while the manager still finds a dialog with the chest's id; after a closing transition it
  // is gone.
  bool isOpen() { return harness.manager().FindDialog(CGameApp::DialogChestCloseUp) != nullptr; }
  // A left press and release at the dialog point, after an update has seen the mouse there.
  void clickAt(int dialogX, int dialogY, int clicks = 1) {
    // Wheel 0 at (100, 80) becomes screen point (312, 258). The update before the press lets the
    // dialog see the mouse there first.
    const int sx = kChestLeft + dialogX, sy = kChestTop + dialogY;
    harness.moveMouse(sx, sy);
    harness.update(1);
    harness.manager().OnMouseDown(sx, sy, clicks);
    harness.manager().OnMouseUp(sx, sy, clicks);
  }
  // A click, then 16 updates: 15 for the cross-fade at speed 18 (255 / 18 = 14.2, rounded up) and
  // one more, so the next turn is not taken as a click during the fade.
  void turnWheel(int wheel) {
    clickAt(kWheelX[wheel], kWheelY);
    harness.update(kCrossFadeUpdates + 1);
  }
  // In wheel order, with "none" for an empty slot.
  std::vector<std::string> wheelNames(CChestMinigame* chest) {
    std::vector<std::string> names;
    for (CDrawableObject* wheel : chest->wheels) names.push_back(wheel ? wheel->GetName() : "none");
    return names;
  }
  // Zero for a sound that was never recorded.
  int plays(const char* sound) {
    test::FakeSoundRecord* record = harness.sound(sound);
    return record ? record->plays : 0;
  }
  // Scans the player's disabled zones by exact level and name.
  bool zoneDisabled(const char* level, const char* zone) {
    for (const LevelObjectRef& ref : player->GetDisabledZones())
      if (ref.level == level && ref.name == zone) return true;
    return false;
  }
  // Like clickAt, but always a single click at the centre of the widget's own rectangle.
  void press(Voro::Widget* button) {
    const int sx = button->x + button->width / 2, sy = button->y + button->height / 2;
    harness.moveMouse(sx, sy);
    harness.update(1);
    harness.manager().OnMouseDown(sx, sy, 1);
    harness.manager().OnMouseUp(sx, sy, 1);
  }

  // Set in the constructor; one test replaces it with a fresh player for each case.
  UserProfile* player = nullptr;
};

// ---------------------------------------------------------------------------------------
// Making and the saved state

TEST_F(ChestTest, TheLevelFileGivesOnlyTheSceneTheItemsAndTheZones) {
  // Built directly, with no board, so only the level file and the profile shape it.
  CChestMinigame chest(kChestLevel);
  EXPECT_EQ(chest.id, CGameApp::DialogChestCloseUp);
  // The nine objects of objects.xml; below, the two zones of zones.xml.
  ASSERT_EQ(chest.scene.objects.size(), 9u);
  EXPECT_EQ(chest.onGroundItems, (std::set<std::string>{"incense"}));
  ASSERT_EQ(chest.scene.zones.size(), 2u);
  // No objects to disable nor wandering: the chest reads neither key.
  EXPECT_EQ(chest.moveRect.width, 0);
  EXPECT_TRUE(chest.overGroundObjects.empty());
  // The replayed profile hid the two lids waiting under the closed one.
  EXPECT_FALSE(chest.FindObject("chest_lid_half_closed")->IsVisible());
  EXPECT_TRUE(chest.FindObject("chest_lid_closed")->IsVisible());
}

// Cleared flags give the defaults 2, 4 and 1; saved names are shown as they are. Every wheel has
// rectHitTest set.
TEST_F(ChestTest, TheWheelsShowTheirSavedSymbolsOrTwoAndFourAndTheirOwn) {
  const struct {
    const char *first, *second, *third;
    std::vector<std::string> shown;
  } cases[] = {{"", "", "", {"sign_1_2", "sign_2_4", "sign_3_1"}},
               {"sign_1_3", "sign_2_1", "sign_3_4", {"sign_1_3", "sign_2_1", "sign_3_4"}}};
  for (const auto& c : cases) {
    setWheels(c.first, c.second, c.third);
    CChestMinigame chest(kChestLevel);
    EXPECT_EQ(wheelNames(&chest), c.shown) << c.first;
    for (CDrawableObject* wheel : chest.wheels) EXPECT_TRUE(wheel->rectHitTest);
  }
}

TEST_F(ChestTest, TheDestructorStoresTheWheelsAndTheSkipWaitOnlyWhileTheLockWaits) {
  const struct {
    bool enabled, opened;
    const char* storedWait;
  } cases[] = {{true, false, "12"}, {true, true, ""}, {false, false, ""}};
  for (const auto& c : cases) {
    player->SetFlag("time_to_skip_chest_ep1", "");
    player->SetFlag("chest_ep_1_can_be_opened", c.enabled ? "yes" : "no");
    player->SetFlag("chest_ep_1_was_opened", c.opened ? "yes" : "no");
    setWheels("", "", "");
    {
      // Scoped, so the destructor has run before the flags are read.
      CChestMinigame chest(kChestLevel);
      chest.skipTime = 12.9f;
      // Only wheel 1 changes; the destructor still writes the untouched defaults of the other two.
      chest.wheels[0]->ChangeImage("sign_1_3", 0, false);
    }
    EXPECT_EQ(player->GetFlag("chest_sign_1_image"), "sign_1_3");
    EXPECT_EQ(player->GetFlag("chest_sign_2_image"), "sign_2_4");
    EXPECT_EQ(player->GetFlag("chest_sign_3_image"), "sign_3_1");
    EXPECT_EQ(player->GetFlag("time_to_skip_chest_ep1"), c.storedWait) << c.enabled << c.opened;
  }
}

TEST_F(ChestTest, ASavedSkipWaitComesBackOnlyForAnEnabledLock) {
  // A disabled lock ignores the saved 47 and starts at MiniGameSkipTime. Once enabled, the 47
  // comes back and the skip button stays disabled while time remains.
  player->SetFlag("time_to_skip_chest_ep1", "47");
  {
    CChestMinigame chest(kChestLevel);
    EXPECT_EQ(chest.skipTime, MiniGameSkipTime);
  }
  enableLock();
  player->SetFlag("time_to_skip_chest_ep1", "47");
  CChestMinigame chest(kChestLevel);
  EXPECT_EQ(chest.skipTime, 47.0f);
  EXPECT_TRUE(chest.skipButton->disabled);
}

TEST_F(ChestTest, TheCodeStaysOnlyForAnEnabledLockWithItsTask) {
  const struct {
    bool enabled, task, visible;
  } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
  // Each case gets its own player, named player1 to player4.
  int players = 0;
  for (const auto& c : cases) {
    // A task is given once to a player: each case has a player of its own.
    player = harness.choosePlayer("casual", L"player" + std::to_wstring(++players));
    player->SetFlag("chest_ep_1_can_be_opened", c.enabled ? "yes" : "no");
    if (c.task) player->AddTask(3705, -1);
    CChestMinigame chest(kChestLevel);
    // Only the last case, with both an enabled lock and the task, keeps the code shown.
    EXPECT_EQ(chest.FindObject("code")->IsVisible(), c.visible) << c.enabled << c.task;
  }
}

TEST_F(ChestTest, ASavedGameKeepsTheChestsFlagsByTheirExactNames) {
  enableLock();
  {
    // Scoped, so the destructor writes the symbols that skip left on the wheels before the
    // profiles are saved.
    CChestMinigame chest(kChestLevel);
    chest.ButtonDepress(CCloseUpDialog::kSkipButtonId);
  }
  ProfileManager* profiles = harness.app.GetProfileManager();
  ASSERT_TRUE(profiles->SaveProfiles(false));
  // Read back from where the game wrote, whatever harnesses ran before in this process.
  const std::wstring path = profiles->GetProfilesPath();
  // The directory is the profiles path without the file name. A second manager with no app reads
  // it back.
  ProfileManager reread(nullptr, path.substr(0, path.size() - std::wstring(ProfileManager::FileName).size()));
  reread.LoadProfiles();
  UserProfile* saved = reread.GetActiveUser();
  ASSERT_NE(saved, nullptr);
  const struct {
    const char *flag, *value;
  } flags[] = {{"chest_sign_1_image", "sign_1_4"},
               {"chest_sign_2_image", "sign_2_2"},
               {"chest_sign_3_image", "sign_3_3"},
               {"chest_ep_1_was_opened", "yes"},
               {"chest_ep1_was_opened", "yes"},
               {"not_move_objects_near_tent_inc_ep1", "yes"}};
  for (const auto& f : flags) EXPECT_EQ(saved->GetFlag(f.flag), f.value) << f.flag;
}

// ---------------------------------------------------------------------------------------
// The wheels

TEST_F(ChestTest, AWheelTurnsToItsNextSymbolAndFromFourBackToOne) {
  enableLock();
  // Wheel 0 wraps from 4 to 1, wheel 2 steps from 1 to 2, and the middle wheel is untouched.
  setWheels("sign_1_4", "sign_2_2", "sign_3_1");
  enter();
  CChestMinigame* chest = openAndWait();
  const int idle = IdleClickCount;
  turnWheel(0);
  turnWheel(2);
  EXPECT_EQ(wheelNames(chest), (std::vector<std::string>{"sign_1_1", "sign_2_2", "sign_3_2"}));
  EXPECT_EQ(plays("sounds/ep_1/troy_day/chest_lid_change_symbol"), 2);
  // Turns are not idle clicks, and 1, 2, 2 is not the solution, so the lock stays shut.
  EXPECT_EQ(IdleClickCount, idle);
  EXPECT_FALSE(chest->opened);
}

TEST_F(ChestTest, AClickWhileTheWheelCrossFadesIsSilentAndIdle) {
  enableLock();
  enter();
  CChestMinigame* chest = openAndWait();
  const int idle = IdleClickCount;
  // The first click starts a fade of 15 updates. The second comes one update later, still inside
  // it: no turn and no sound, but it counts as an idle click.
  clickAt(kWheelX[0], kWheelY);
  ASSERT_TRUE(chest->wheels[0]->IsCrossFading());
  clickAt(kWheelX[0], kWheelY);
  EXPECT_EQ(chest->wheels[0]->GetName(), "sign_1_3");
  EXPECT_EQ(plays("sounds/ep_1/troy_day/chest_lid_change_symbol"), 1);
  EXPECT_EQ(IdleClickCount, idle + 1);
  // These 15 updates and clickAt's own update end the fade, so the next click turns the wheel to
  // symbol 4.
  harness.update(kCrossFadeUpdates);
  clickAt(kWheelX[0], kWheelY);
  EXPECT_EQ(chest->wheels[0]->GetName(), "sign_1_4");
  EXPECT_EQ(plays("sounds/ep_1/troy_day/chest_lid_change_symbol"), 2);
}

TEST_F(ChestTest, TheWheelsStayWhileTheLockIsNotEnabled) {
  // The lock is not enabled: the click is idle, plays nothing, leaves the default sign_2_4, and
  // the skip button stays hidden.
  enter();
  CChestMinigame* chest = openAndWait();
  const int idle = IdleClickCount;
  clickAt(kWheelX[1], kWheelY);
  EXPECT_EQ(chest->wheels[1]->GetName(), "sign_2_4");
  EXPECT_EQ(plays("sounds/ep_1/troy_day/chest_lid_change_symbol"), 0);
  EXPECT_EQ(IdleClickCount, idle + 1);
  EXPECT_FALSE(chest->skipButton->visible);
}

TEST_F(ChestTest, DoubleClicksAreIgnored) {
  enableLock();
  CloseUpBoard& board = enter();
  CChestMinigame* chest = openAndWait();
  const int idle = IdleClickCount;
  // Double clicks on a wheel, on the lid and outside the dialog at x -5 change nothing, record
  // nothing on the board and do not close the chest.
  clickAt(kWheelX[0], kWheelY, 2);
  clickAt(kLidX, kLidY, 2);
  chest->MouseDown(-5, 10, 2);
  EXPECT_EQ(chest->wheels[0]->GetName(), "sign_1_2");
  EXPECT_EQ(board.HelpLineText(), L"");
  EXPECT_TRUE(board.calls.empty());
  EXPECT_EQ(IdleClickCount, idle);
  EXPECT_FALSE(chest->closing);
}

// The chest has no key handler: F1 solves nothing here, even for the cheat player.
TEST_F(ChestTest, F1DoesNothingEvenInCheatMode) {
  enableLock();
  enter();
  CChestMinigame* chest = openAndWait();
  // The global is reset right after the key, so later tests do not see cheat mode.
  CheatMode = true;
  chest->KeyDown(10);
  CheatMode = false;
  EXPECT_FALSE(chest->opened);
  EXPECT_EQ(plays("sounds/game_sounds/button_click"), 0);
  EXPECT_EQ(wheelNames(chest), (std::vector<std::string>{"sign_1_2", "sign_2_4", "sign_3_1"}));
}

// ---------------------------------------------------------------------------------------
// The lock

TEST_F(ChestTest, TheRightWheelsOpenTheLockWithAllItsConsequences) {
  // The task is held so the code is shown first and then taken away.
  enableLock();
  player->AddTask(3705, -1);
  // One turn short: the third wheel shows 2 and needs 3.
  setWheels("sign_1_4", "sign_2_2", "sign_3_2");
  CloseUpBoard& board = enter();
  CChestMinigame* chest = openAndWait();
  EXPECT_TRUE(chest->FindObject("code")->IsVisible());
  // That turn completes the solution and opens the lock at once, before its fade ends.
  clickAt(kWheelX[2], kWheelY);
  EXPECT_TRUE(chest->opened);
  EXPECT_TRUE(zoneDisabled(kChestLevel, "to_chest"));
  EXPECT_TRUE(zoneDisabled(kNearTentLevel, "to_code_helper"));
  EXPECT_EQ(player->GetFlag("chest_ep_1_was_opened"), "yes");
  EXPECT_EQ(player->GetFlag("chest_ep1_was_opened"), "yes");
  EXPECT_EQ(player->GetFlag("not_move_objects_near_tent_inc_ep1"), "yes");
  EXPECT_FALSE(player->HasTask(3705));
  // Both hints are erased, in this order.
  EXPECT_EQ(harness.erasedHints, (std::vector<std::string>{"click_on_chest_code_ep1", "look_at_code_ep_1"}));
  EXPECT_EQ(plays("sounds/ep_1/troy_day/chest_lid_opened"), 1);
  EXPECT_TRUE(chest->FindObject("code")->IsFadingOut());
  EXPECT_TRUE(chest->skipButton->fading);
  // The skip button fades out and stops taking the mouse.
  EXPECT_FALSE(chest->skipButton->mouseVisible);
  // The closed lid went and the loose one came, through the profile.
  EXPECT_TRUE(player->IsObjectDisabled(kChestLevel, "chest_lid_closed"));
  EXPECT_FALSE(player->IsObjectDisabled(kChestLevel, "chest_lid_half_closed"));
  // Two updates let the scene follow the profile's object changes.
  harness.update(2);
  EXPECT_FALSE(chest->FindObject("chest_lid_closed")->IsVisible());
  EXPECT_TRUE(chest->FindObject("chest_lid_half_closed")->IsVisible());
  // An opened lock takes no more turns.
  const int idle = IdleClickCount;
  // Once the fade is over, a click on a wheel only counts as idle. The two single clicks made two
  // releases on the board.
  harness.update(kCrossFadeUpdates);
  clickAt(kWheelX[0], kWheelY);
  EXPECT_EQ(chest->wheels[0]->GetName(), "sign_1_4");
  EXPECT_EQ(IdleClickCount, idle + 1);
  EXPECT_EQ(board.calls, std::vector<std::string>(2, "release"));
}

// The lock is never enabled here, yet the right wheels open it as the chest is built. The zone
// goes only when the flag was still empty; the flag ends "yes" either way.
TEST_F(ChestTest, TheChestZoneGoesTheFirstTimeTheLockIsFoundOpenOnly) {
  const struct {
    const char* wasOpened;
    bool disabled;
  } cases[] = {{"", true}, {"yes", false}};
  for (const auto& c : cases) {
    // The zone is enabled again for each case, so the second case shows that no disabling
    // happened.
    player->EnableZone(kChestLevel, "to_chest", 0, false);
    player->SetFlag("chest_ep_1_was_opened", c.wasOpened);
    setWheels("sign_1_4", "sign_2_2", "sign_3_3");
    CChestMinigame chest(kChestLevel);
    EXPECT_TRUE(chest.opened);
    EXPECT_EQ(zoneDisabled(kChestLevel, "to_chest"), c.disabled) << c.wasOpened;
    EXPECT_EQ(player->GetFlag("chest_ep_1_was_opened"), "yes");
  }
}

TEST_F(ChestTest, SkipOpensTheLockWithWrongWheelsAndShowsTheSolution) {
  enableLock();
  // A saved wait of one on an enabled lock; the 100 updates below run it out.
  player->SetFlag("time_to_skip_chest_ep1", "1");
  enter();
  CChestMinigame* chest = openAndWait();
  EXPECT_TRUE(chest->skipButton->visible);
  harness.update(100);
  ASSERT_FALSE(chest->skipButton->disabled);
  press(chest->skipButton.get());
  EXPECT_EQ(plays("sounds/game_sounds/button_click"), 1);
  EXPECT_TRUE(chest->opened);
  // Skip sets the wheels to the solution, 4, 2 and 3.
  EXPECT_EQ(wheelNames(chest), (std::vector<std::string>{"sign_1_4", "sign_2_2", "sign_3_3"}));
  EXPECT_TRUE(zoneDisabled(kChestLevel, "to_chest"));
  EXPECT_EQ(player->GetFlag("chest_ep1_was_opened"), "yes");
  EXPECT_TRUE(player->IsObjectDisabled(kChestLevel, "chest_lid_closed"));
}

TEST_F(ChestTest, TheSkipButtonCoversTheSceneOnlyWhileTheLockWaits) {
  enableLock();
  enter();
  CChestMinigame* chest = openAndWait();
  CDrawableObject* incense = chest->FindObject("incense");
  incense->SetPosition(300, 380);  // under the skip button
  // Raised above the scene, so only the skip button can hide it. While the lock waits the point
  // falls to the button; once opened, it passes through.
  incense->SetRenderQueue(9);
  EXPECT_EQ(chest->PickObject(300, 380), nullptr);
  chest->opened = true;
  EXPECT_EQ(chest->PickObject(300, 380), incense);
}

// ---------------------------------------------------------------------------------------
// The lid and what lies inside

TEST_F(ChestTest, TheClosedLidAnswersThreeSeventyThreeThenOnceEnabledThreeSeventyEight) {
  // With the lock disabled the lid answers text 373. After enableLock, the same open dialog
  // answers text 378, so the flag is read at click time.
  CloseUpBoard& board = enter();
  openAndWait();
  clickAt(kLidX, kLidY);
  EXPECT_EQ(board.HelpLineText(), L"It will not open");
  enableLock();
  clickAt(kLidX, kLidY);
  EXPECT_EQ(board.HelpLineText(), L"Turn the wheels");
}

TEST_F(ChestTest, HidingAnObjectAlsoDropsItsNameFromTheItemsLyingThere) {
  CChestMinigame chest(kChestLevel);
  // A path to another level keeps the item. The same level, written with other case and with
  // backslashes, drops it. A name with no object is dropped too.
  chest.HideLevelObject({"data/levels/other.xml", "incense", false}, false, 0);
  EXPECT_EQ(chest.onGroundItems.count("incense"), 1u);
  chest.HideLevelObject({"DATA\\Levels\\ep_1\\troy_day\\increase_dialog\\increase_dialog.xml", "incense", false},
                        false, 0);
  EXPECT_EQ(chest.onGroundItems.count("incense"), 0u);
  chest.onGroundItems.insert("ghost");
  chest.HideLevelObject({kChestLevel, "ghost", false}, false, 0);  // no such object
  EXPECT_EQ(chest.onGroundItems.count("ghost"), 0u);
}

// The whole puzzle played by clicks and buttons on a walk board.
TEST_F(ChestTest, PlayedByClicksTheLidIsLiftedAndTheIncenseTaken) {
  enableLock();
  CloseUpBoard& board = enter();
  CChestMinigame* chest = openAndWait();
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(harness.app.GetOpenChest(), chest);
  // 2 -> 4, 4 -> 2, 1 -> 3: two turns each.
  for (int wheel : {0, 0, 1, 1, 2}) turnWheel(wheel);
  EXPECT_FALSE(chest->opened);
  clickAt(kWheelX[2], kWheelY);
  ASSERT_TRUE(chest->opened);
  // A few updates for the lid swap.
  harness.update(5);

  // The incense lies under the loose lid: the first click lifts the lid.
  clickAt(kLidX, kLidY);
  // The lid sound plays, the loose lid fades out, the lifted lid shows, and the profile lists the
  // incense as lying in the chest.
  EXPECT_EQ(plays("sounds/ep_1/kelvoras_tent/chest_lid_close"), 1);
  EXPECT_EQ(harness.erasedHints.back(), "click_on_chest_lid_ep1");
  EXPECT_TRUE(chest->FindObject("chest_lid_half_closed")->IsFadingOut());
  EXPECT_FALSE(player->IsObjectDisabled(kChestLevel, "chest_lid_opened"));
  EXPECT_TRUE(chest->FindObject("chest_lid_opened")->IsVisible());
  const std::vector<LevelObjectRef> lying = player->GetOnGroundItems();
  EXPECT_TRUE(std::any_of(lying.begin(), lying.end(), [](const LevelObjectRef& ref) {
    return ref.level == kChestLevel && ref.name == "incense";
  }));
  // Long enough for both lifting fades, 51 and 85 updates.
  harness.update(100);

  // The second click takes the incense: the chest drops it, stops drawing it, disables it in the
  // profile and flies it from screen point (512, 428).
  clickAt(kLidX, kLidY);
  EXPECT_TRUE(chest->onGroundItems.empty());
  EXPECT_TRUE(chest->FindObject("incense")->IsDrawSuppressed());
  EXPECT_TRUE(player->IsObjectDisabled(kChestLevel, "incense"));
  EXPECT_EQ(plays("sounds/game_sounds/ho_click_right"), 1);
  EXPECT_EQ(board.calls.back(), "fly " + std::to_string(kChestLeft + kLidX) + " " + std::to_string(kChestTop + kLidY) + " pick");
  // No hand, and the chest stays open until the player closes it.
  EXPECT_EQ(std::count(board.calls.begin(), board.calls.end(), "release"), 8);
  // Even after 300 updates the chest has not begun to close by itself.
  harness.update(300);
  EXPECT_FALSE(chest->closing);

  // The close button starts closing; 42 updates finish it. The destructor stored the third wheel,
  // and the app drops its open chest.
  press(chest->closeButton.get());
  EXPECT_TRUE(chest->closing);
  harness.update(42);
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(player->GetFlag("chest_sign_3_image"), "sign_3_3");
  EXPECT_EQ(harness.app.GetOpenChest(), nullptr);
}

TEST_F(ChestTest, OnAHiddenObjectBoardTheTakenItemJoinsTheList) {
  enableLock();
  setWheels("sign_1_4", "sign_2_2", "sign_3_3");
  // The profile already shows the lifted lid and hides the closed one, with the loose lid hidden
  // by the constructor. The right wheels open the lock at build, so a single lid click reaches the
  // incense.
  player->ShowLevelObject(kChestLevel, "chest_lid_opened", false, false, 0, 0);
  player->HideLevelObject(kChestLevel, "chest_lid_closed", false, false, 0, false, 0);
  CloseUpBoard& board = enter(kChestHoLevel);
  ASSERT_TRUE(openAndWait()->opened);
  clickAt(kLidX, kLidY);
  EXPECT_EQ(board.calls.back(), "found incense");
}

// ---------------------------------------------------------------------------------------
// Zones and closing

TEST_F(ChestTest, ZonesPlayNoUseSoundForTheRightItemAndShowNoWrongItemLine) {
  CloseUpBoard& board = enter();
  openAndWait();
  board.itemInHand = "rope";
  // (500, 330) lies inside the hole. A wrong item only gives ClickZone, a single release and no
  // help line.
  clickAt(500, 330);
  EXPECT_EQ(harness.zoneSteps, std::vector<std::string>{"ClickZone(hole,rope)"});
  EXPECT_EQ(board.calls, std::vector<std::string>{"release"});
  EXPECT_EQ(board.HelpLineText(), L"");

  board.itemInHand = "key";
  // The right item gives UseItemOnZone without the lock sound and enables troy_day's gate zone.
  clickAt(500, 330);
  EXPECT_EQ(harness.zoneSteps.back(), "UseItemOnZone(hole,key)");
  EXPECT_EQ(plays("sounds/test/lock"), 0);
  EXPECT_TRUE(player->WasZoneEverEnabled({kTroyDayLevel, "gate"}));

  // No corner is kept for the close button: a zone there takes the click.
  board.itemInHand.clear();
  // (480, 30) lies inside the corner zone, which takes the click with no item and creaks once.
  clickAt(480, 30);
  EXPECT_EQ(harness.zoneSteps.back(), "ClickZone(corner,)");
  EXPECT_EQ(plays("sounds/test/creak"), 1);
}

TEST_F(ChestTest, AClickOutsideClosesAtOnceAndTheSkipButtonHidesDuringTheTransition) {
  enableLock();
  enter();
  CChestMinigame* chest = openAndWait();
  test::RecordingGraphics g;
  // A first draw while the chest is open shows both buttons.
  chest->Draw(&g);
  EXPECT_TRUE(chest->skipButton->visible);
  EXPECT_TRUE(chest->closeButton->visible);
  // x 601 is past the frame's 600 width: a single click outside closes the chest at once and makes
  // it inactive.
  chest->MouseDown(601, 10, 1);
  EXPECT_TRUE(chest->closing);
  EXPECT_FALSE(chest->IsActive());
  // Drawn while closing, both buttons are hidden.
  chest->Draw(&g);
  EXPECT_FALSE(chest->skipButton->visible);
  EXPECT_FALSE(chest->closeButton->visible);
  const float time = chest->transitionTime;
  // A second Close leaves the transition time as it was, so the closing does not start over.
  chest->Close(5.0f);
  EXPECT_EQ(chest->transitionTime, time);
  harness.update(42);
  EXPECT_FALSE(isOpen());
  // When the chest is gone, focus returns to the board.
  EXPECT_EQ(harness.manager().focusWidget, harness.app.GetBoard());
}

// ---------------------------------------------------------------------------------------
// The lock's states and the speeds of its changes

// Disabled, waiting and opened, as the two flags make them, with the wheels left wrong:
// whether a wheel turns and shows the hand, whether the skip button waits, and what the
// closed lid answers.
TEST_F(ChestTest, TheLocksThreeStatesFollowItsTwoFlags) {
  const struct {
    const char *canBeOpened, *wasOpened;
    bool turns;
    int wheelCursor;
    bool skipShown;
    const wchar_t* lidText;
  } cases[] = {{"", "", false, 0, false, L"It will not open"},
               {"yes", "", true, 9, true, L"Turn the wheels"},
               {"yes", "yes", false, 0, false, L"Turn the wheels"},
               {"", "yes", false, 0, false, L"It will not open"}};
  // One board serves all four cases. Each case opens a fresh chest and closes it before the next.
  CloseUpBoard& board = enter();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "can be opened \"" << c.canBeOpened << "\", was opened \"" << c.wasOpened
                                    << "\"");
    player->SetFlag("chest_ep_1_can_be_opened", c.canBeOpened);
    player->SetFlag("chest_ep_1_was_opened", c.wasOpened);
    setWheels("", "", "");
    CChestMinigame* chest = openAndWait();
    // The cursor kind over wheel 0 must match the case; over the closed lid it is the same in all
    // four cases.
    harness.moveMouse(kChestLeft + kWheelX[0], kChestTop + kWheelY);
    harness.update(1);
    EXPECT_EQ(harness.app.cursorKind, c.wheelCursor);
    harness.moveMouse(kChestLeft + kLidX, kChestTop + kLidY);
    harness.update(1);
    EXPECT_EQ(harness.app.cursorKind, 9) << "over the closed lid";
    EXPECT_EQ(chest->skipButton->visible, c.skipShown);
    // The wheel turns only in the waiting state, enabled and not yet opened.
    turnWheel(0);
    EXPECT_EQ(chest->wheels[0]->GetName(), c.turns ? "sign_1_3" : "sign_1_2");
    clickAt(kLidX, kLidY);
    EXPECT_EQ(board.HelpLineText(), c.lidText);
    // Close, then 42 updates, so the next case opens onto a board with no chest.
    chest->Close();
    harness.update(42);
    ASSERT_FALSE(isOpen());
  }
}

// Fades in alpha units an update: a wheel's turn at 18, the code going at 1 when the lock
// opens, the loose lid lifted away at 5 and the open lid coming at 3.
TEST_F(ChestTest, EachChangeFadesAtItsOwnSpeed) {
  enableLock();
  player->AddTask(3705, -1);
  setWheels("sign_1_4", "sign_2_2", "sign_3_2");
  enter();
  CChestMinigame* chest = openAndWait();
  // Each fade ends its own way: a cross-fade stops, a fade-out leaves the object invisible, and a
  // fade-in reaches alpha 255.
  enum Fade { CrossFade, Out, In };
  struct Watch {
    CDrawableObject* object;
    Fade fade;
    float speed;
  };
  // Counts the updates until each watched change is over.
  const auto updatesTaken = [&](const std::vector<Watch>& watched) {
    // Zero means not yet over; updates count from 1, so zero is never a real result. 400 updates
    // cover the slowest expected fade, 255.
    std::vector<int> taken(watched.size(), 0);
    for (int update = 1; update <= 400; ++update) {
      harness.update(1);
      for (size_t i = 0; i < watched.size(); ++i) {
        const Watch& w = watched[i];
        const bool over = w.fade == CrossFade ? !w.object->IsCrossFading()
                          : w.fade == Out     ? !w.object->IsVisible()
                                              : w.object->GetAlpha() >= 255;
        if (over && taken[i] == 0) taken[i] = update;
      }
    }
    return taken;
  };
  const auto expectSpeeds = [](const std::vector<Watch>& watched, const std::vector<int>& taken) {
    for (size_t i = 0; i < watched.size(); ++i) {
      // ceil(255 / speed) gives 18 to 15, 1 to 255, 5 to 51 and 3 to 85. The tolerance of one
      // allows for the update on which the end is first seen.
      const int expected = int(std::ceil(255 / watched[i].speed));
      EXPECT_NEAR(taken[i], expected, 1) << watched[i].object->GetName() << " at " << watched[i].speed;
    }
  };

  // One turn of wheel 2 opens the lock and starts the wheel's cross-fade and the code's fade-out
  // together, so both are timed from the same click.
  clickAt(kWheelX[2], kWheelY);
  ASSERT_TRUE(chest->opened);
  const std::vector<Watch> opening = {{chest->wheels[2], CrossFade, 18}, {chest->FindObject("code"), Out, 1}};
  expectSpeeds(opening, updatesTaken(opening));

  // After the opening fades, the lid click starts the loose lid going out and the lifted lid
  // coming in.
  clickAt(kLidX, kLidY);
  const std::vector<Watch> lifting = {{chest->FindObject("chest_lid_half_closed"), Out, 5},
                                      {chest->FindObject("chest_lid_opened"), In, 3}};
  expectSpeeds(lifting, updatesTaken(lifting));
}

}  // namespace
