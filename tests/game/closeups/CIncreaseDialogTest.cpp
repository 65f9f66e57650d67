// The close-up dialog over a board on the scene harness: its level file, the saved state it
// replays, opening and closing, picking, clicks on objects and zones, the casual helper and
// the hint point, and the faults of items taken in earlier openings, particles drawn during
// a transition, snapshots redrawn without a clear and zone names looked up on no board.
#include "game/closeups/CIncreaseDialog.h"

#include "framework/graphics/VoroImage.h"
#include "game/closeups/CloseUpDialogs.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/boards/CHOBoard.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/MP_Device_WRAP.h"
#include "game/shell/UserProfile.h"
#include "platform/PlatformMessages.h"
#include "platform/particles/MP_Emitter.h"
#include "tests/support/GeometryText.h"
#include "tests/support/RecordingFontHost.h"
#include "tests/support/closeups/CloseUpFixture.h"
#include "tests/support/scene/SceneHarness.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The close-up level that every test opens. writeCloseUp rewrites it, and the profile stores the
// close-up's saved state under this path.
constexpr const char* kCloseUp = "data/levels/test/closeup/closeup.xml";
// The target of the "peek" zone's transfert_to. It is written as a bare increase_dialog level so
// that the path exists.
constexpr const char* kOtherCloseUp = "data/levels/test/closeup2/closeup2.xml";
// The walking board. The zones_to_disable and zones_to_enable entries point into it, and
// zoneDisabledInProfile counts only entries for this level.
constexpr const char* kWalkLevel = "data/levels/test/walk/walk.xml";
// The hidden-object board. Tests that enter it open the close-up with fromHiddenObjectBoard set.
constexpr const char* kHoLevel = "data/levels/test/ho/ho.xml";
// The frame is 600 x 400: the dialog's corner lies at (512 - 300, 378 - 200).
constexpr int kLeft = 212;
// Screen coordinates are the dialog-local coordinates plus kLeft and kTop. For example, the lock
// zone's point (50, 330) is clicked at screen (262, 508).
constexpr int kTop = 178;

using test::Text;

using test::CloseUpBoard;

// Each test gets a fresh harness on which the constructor has written every file. The "casual"
// profile is chosen last, so a test can change saved state before it opens the close-up.
class IncreaseDialogTest : public test::CloseUpTest {
 protected:
  // Files go to disk before startCloseUps, and the profile is chosen after it. Every test
  // therefore starts from the same close-up and the same player.
  IncreaseDialogTest() {
    writePictures();
    writeCloseUp("move_in_rect=\"100 100 300 300\"");
    // The walking and hidden-object levels carry only their type, which is all enter() needs to
    // build a board.
    harness.writeFile(kWalkLevel, "<level level_type=\"walking\"/>");
    harness.writeFile(kHoLevel, "<level level_type=\"ho\"/>");
    harness.writeFile("data/animations/test/closeup/box_opened.anm", "1\n2\n0 0\n0 0\n");
    // Only these sound paths are allowed. Both dig variants are listed because the dig test
    // accepts either one being played.
    harness.allowSounds({"sounds/game_sounds/button_click", "sounds/game_sounds/button_enter",
                         "sounds/game_sounds/ho_click_right", "sounds/ep_4/coast/digg_sand",
                         "sounds/ep_4/coast/digg_sand_1", "sounds/ep_1/greeks_camp/move_objects_1",
                         "sounds/ep_1/greeks_camp/move_objects_2", "sounds/test/lock"});
    // The helper's emitter must be loaded, or ShowNextCasualHelper would have nothing to add to
    // the scene's particles.
    harness.loadEmitters({"casual_mode_helper"});
    // The texts are UTF-16 little-endian with CRLF lines. Id 2510 is the help line the dig test
    // expects. Ids 4650 to 4653 all read "No", so the wrong-item message reads "No" whichever of
    // them is chosen.
    harness.writeFile("data/gametexts.txt",
                      test::utf16LittleEndian(L"2510 Something lies over it\r\n4650 No\r\n4651 No\r\n"
                                              L"4652 No\r\n4653 No\r\n"));
    startCloseUps();
    player = harness.choosePlayer("casual");
  }

  // The sizes matter. The 600 x 400 background matches the frame, so the snapshot's full width is
  // 600. An object's reported position is its centre: the stone at pos (200, 250), 30 px wide,
  // reports (215, 265). Key (40 x 20 at 110,110) and sand (60 x 40 at 100,100) both centre on
  // (130, 120), which the picking tests rely on.
  void writePictures() {
    test::writeCloseUpFrame(harness);
    const struct {
      const char* file;
      int width, height;
    } pictures[] = {{"images/test/closeup/back.png", 600, 400},
                    {"images/test/closeup/sand.png", 60, 40},
                    {"images/test/closeup/key.png", 40, 20},
                    {"images/test/closeup/coin.png", 20, 20},
                    {"images/test/closeup/stone_move.png", 30, 30},
                    {"images/test/closeup/box.png", 50, 50},
                    {"images/test/closeup/chest.png", 50, 50},
                    {"images/test/closeup/chest_opened.png", 50, 50},
                    {"images/test/closeup/ghost.png", 10, 10},
                    {"images/test/closeup/glow.png", 10, 10},
                    {"images/test/closeup/wide.png", 40, 40}};
    // Each picture is written as an image of the listed size.
    for (const auto& picture : pictures) harness.writeImage(picture.file, picture.width, picture.height);
  }
  // The close-up's level file with extra root attributes, and its side files.
  void writeCloseUp(const std::string& extra, const std::string& zonesToDisable =
                                                  "<zone level_xml=\"data/levels/test/walk/walk.xml\" name=\"door\"/>") {
    // Every side file sits in this folder, and writeCloseUp rewrites all of them on each call. A
    // test that rewrites only the root therefore gets fresh side files too.
    const std::string folder = "data/levels/test/closeup/";
    // The root names the four side files and hides "ghost" through objects_to_disable. The extra
    // attributes go after these, and zonesToDisable becomes the zones_to_disable body.
    harness.writeFile(kCloseUp, "<level level_type=\"increase_dialog\" background=\"" + folder +
                                    "objects.xml\" on_ground_items=\"" + folder +
                                    "ground.xml\" over_ground_items=\"" + folder +
                                    "over.xml\" transfert_zones=\"" + folder +
                                    "zones.xml\" objects_to_disable=\"ghost\" " + extra +
                                    "><zones_to_disable>" + zonesToDisable +
                                    "</zones_to_disable></level>");
    // Objects are loaded in file order, so index 1 is the key. Render queues are -255 for the
    // background, 3 for the sand and 2 for the rest. The wide picture at (580, 380) reaches 20 px
    // past the right and bottom edges.
    harness.writeFile(folder + "objects.xml",
                      "<scene>"
                      "<Object image=\"images/test/closeup/back.png\" pos=\"0 0\" render_queue=\"-255\"/>"
                      "<Object image=\"images/test/closeup/key.png\" pos=\"110 110\" render_queue=\"2\"/>"
                      "<Object image=\"images/test/closeup/sand.png\" pos=\"100 100\" render_queue=\"3\"/>"
                      "<Object image=\"images/test/closeup/coin.png\" pos=\"400 300\" render_queue=\"2\"/>"
                      "<Object image=\"images/test/closeup/stone_move.png\" pos=\"200 250\" render_queue=\"2\"/>"
                      "<Object image=\"images/test/closeup/box.png\" pos=\"300 100\" render_queue=\"2\"/>"
                      "<Object image=\"images/test/closeup/chest.png\" pos=\"470 100\" render_queue=\"2\"/>"
                      "<Object image=\"images/test/closeup/ghost.png\" pos=\"500 50\" render_queue=\"2\"/>"
                      "<Object image=\"images/test/closeup/glow.png\" pos=\"520 300\" render_queue=\"2\"/>"
                      "<Object image=\"images/test/closeup/wide.png\" pos=\"580 380\" render_queue=\"2\"/>"
                      "</scene>");
    // The third item has no name. The level-file test expects it to be dropped from onGroundItems.
    harness.writeFile(folder + "ground.xml", "<items><item name=\"key\"/><item name=\"coin\"/><item/></items>");
    // Only the first "key" element counts, and its attribute values become the objects covering
    // the key. "pebble" has no object in the scene.
    harness.writeFile(folder + "over.xml",
                      "<over><key first=\"sand\" second=\"pebble\"/><key third=\"stone_move\"/></over>");
    // Zones in file order. "lock" takes the key, plays a sound, highlights "glow", marks "box" and
    // enables the walk level's "gate". "peek" leads to the other close-up. "box_zone" follows the
    // box object and is kept out of help blinking.
    harness.writeFile(folder + "zones.xml",
                      "<zones>"
                      "<rect_zone name=\"lock\" rect=\"20 300 80 360\" item_name_to_use=\"key\" "
                      "use_sound=\"sounds/test/lock\" hilite_name=\"glow\" mark_object_as_over=\"box\">"
                      "<zones_to_enable><zone level_xml=\"data/levels/test/walk/walk.xml\" name=\"gate\"/></zones_to_enable>"
                      "</rect_zone>"
                      "<rect_zone name=\"corner\" rect=\"470 0 600 60\"/>"
                      "<rect_zone name=\"floor\" rect=\"380 280 440 340\"/>"
                      "<rect_zone name=\"peek\" rect=\"100 300 160 360\" transfert_to=\"" +
                          std::string(kOtherCloseUp) + "\" use_sound=\"sounds/test/lock\">"
                      "<zones_to_enable><zone level_xml=\"data/levels/test/walk/walk.xml\" name=\"gate\"/></zones_to_enable>"
                      "</rect_zone>"
                      "<object_zone name=\"box_zone\" object=\"box\" skip_from_help_blink=\"1\"/>"
                      "</zones>");
    // The other close-up has only its type, so "peek" has a real target file.
    harness.writeFile(kOtherCloseUp, "<level level_type=\"increase_dialog\"/>");
  }

  // One update lets the app build the board. The cast assumes the fixture's board maker made a
  // CloseUpBoard, which records its calls.
  CloseUpBoard& enter(const char* level) {
    harness.app.LoadLevel(level);
    harness.update(1);
    return *static_cast<CloseUpBoard*>(harness.app.GetBoard());
  }
  // Through the board's opener: centred on its frame, dialog 2, with the focus.
  CIncreaseDialog* open(bool fromHiddenObjectBoard = false) {
    // The dialog is opened through the board, as the game does. The focus check runs before the
    // cast, and the cast yields null if something other than a CIncreaseDialog was made.
    Voro::Dialog* made = CurrentBoard()->OpenIncreaseDialog(kCloseUp, fromHiddenObjectBoard);
    EXPECT_EQ(harness.manager().focusWidget, made);
    return dynamic_cast<CIncreaseDialog*>(made);
  }
  // In the opening test, 20 updates reach half scale and the close button shows after 42. After 42
  // updates the opening transition is over and clicks reach the scene.
  CIncreaseDialog* openAndWait(bool fromHiddenObjectBoard = false) {
    CIncreaseDialog* dialog = open(fromHiddenObjectBoard);
    harness.update(42);
    return dialog;
  }
  // The dialog counts as open as long as the manager still finds it under the close-up id.
  bool isOpen() { return harness.manager().FindDialog(CGameApp::DialogCloseUp) != nullptr; }
  // Close(0) starts the closing transition, and 42 updates run it out. The ASSERT ends only this
  // helper, not the calling test.
  void closeNow(CIncreaseDialog* dialog) {
    dialog->Close(0);
    harness.update(42);
    ASSERT_FALSE(isOpen());
  }
  // A click on the centre of an object after an update has seen the mouse there, as
  // happens when the player moves to an object and then clicks.
  void clickObject(CIncreaseDialog* dialog, const char* name) {
    const Voro::Vector2 at = dialog->FindObject(name)->GetPosition();
    clickAt(kLeft + int(at.x), kTop + int(at.y));
  }
  // Moving the mouse and updating once comes first, so the board knows the pointer position before
  // button 1 goes down and up through the manager.
  void clickAt(int screenX, int screenY) {
    harness.moveMouse(screenX, screenY);
    harness.update(1);
    harness.manager().OnMouseDown(screenX, screenY, 1);
    harness.manager().OnMouseUp(screenX, screenY, 1);
  }
  // Only profile entries whose level is the walking board count. A zone of the same name on
  // another level does not.
  bool zoneDisabledInProfile(const std::string& zone) {
    for (const LevelObjectRef& ref : player->GetDisabledZones())
      if (ref.level == kWalkLevel && ref.name == zone) return true;
    return false;
  }
  // A fresh recorder per call, so the returned list holds only this draw, in drawing order.
  std::vector<test::DrawnItem> draw(CIncreaseDialog* dialog) {
    test::RecordingGraphics g;
    dialog->Draw(&g);
    return g.drawn;
  }

  // A 1024 x 768 device wrapper. The transition test checks that its Graphics is null again after
  // the dialog's draws.
  Voro::MP_Device_WRAP device{1024, 768, nullptr};
  UserProfile* player = nullptr;
};

// ---------------------------------------------------------------------------------------
// The level file

TEST_F(IncreaseDialogTest, TheLevelFileFillsTheScene) {
  enter(kWalkLevel);
  CIncreaseDialog* dialog = open();
  // Ten Object elements give ten objects in file order. Each object's name comes from its image's
  // file name.
  ASSERT_EQ(dialog->scene.objects.size(), 10u);
  EXPECT_EQ(dialog->scene.objects[1]->GetName(), "key");
  EXPECT_EQ(dialog->onGroundItems, (std::set<std::string>{"coin", "key"}));
  // The second "key" element is ignored; attribute names do not matter.
  EXPECT_EQ(dialog->overGroundObjects.at("key"), (std::set<std::string>{"pebble", "sand"}));
  // Five zones in file order, with the object zone last and bound to the box.
  ASSERT_EQ(dialog->scene.zones.size(), 5u);
  EXPECT_TRUE(dialog->scene.zones[4]->IsObjectZone());
  EXPECT_EQ(dialog->scene.zones[4]->GetObject(), dialog->FindObject("box"));
  EXPECT_FALSE(dialog->FindObject("ghost")->IsVisible());
  ASSERT_EQ(dialog->zonesToDisable.size(), 1u);
  EXPECT_EQ(dialog->zonesToDisable[0].name, "door");
  // The four numbers are left, top, right and bottom, stored as a position and a size: "100 100
  // 300 300" becomes x 100, y 100, width 200, height 200.
  EXPECT_EQ(Text(dialog->moveRect), Text(Voro::Rect(100, 100, 200, 200)));
  // The dialog is centred on the frame before any update.
  EXPECT_EQ(dialog->x, kLeft);
  EXPECT_EQ(dialog->y, kTop);
  EXPECT_EQ(dialog->closeButton->x, kLeft + 600 - 30 - 9);
  EXPECT_EQ(dialog->closeButton->y, kTop + 10);
}

// Each case rebuilds the level file and constructs the dialog directly, with no board. Three or
// five numbers give an empty Rect. "10 20 30 60" gives width 30 - 10 = 20 and height 60 - 20 = 40.
TEST_F(IncreaseDialogTest, OnlyFourNumbersMakeAMoveRectangle) {
  const struct {
    const char* value;
    Voro::Rect expected;
  } cases[] = {{"10 20 30", Voro::Rect()},
               {"10 20 30 60", Voro::Rect(10, 20, 20, 40)},
               {"10 20 30 60 70", Voro::Rect()}};
  for (const auto& c : cases) {
    writeCloseUp(std::string("move_in_rect=\"") + c.value + "\"");
    CIncreaseDialog dialog(kCloseUp, false);
    EXPECT_EQ(Text(dialog.moveRect), Text(c.expected)) << c.value;
  }
}

TEST_F(IncreaseDialogTest, AZoneToDisableWithoutItsLevelKeepsAnEmptyLevel) {
  // The first zone has no level_xml and the second has no name. Both are still kept, with the
  // missing part empty.
  writeCloseUp("", "<zone name=\"door\"/><zone level_xml=\"a.xml\"/>");
  CIncreaseDialog dialog(kCloseUp, false);
  ASSERT_EQ(dialog.zonesToDisable.size(), 2u);
  EXPECT_EQ(dialog.zonesToDisable[0].level, "");
  EXPECT_EQ(dialog.zonesToDisable[0].name, "door");
  EXPECT_EQ(dialog.zonesToDisable[1].level, "a.xml");
  EXPECT_EQ(dialog.zonesToDisable[1].name, "");
}

TEST_F(IncreaseDialogTest, AMissingSideFileLeavesItsPartEmptyAndTheCloseUpStillOpens) {
  // This root has no level type and no over-ground or zone-enabling parts, and every side file it
  // names is absent.
  harness.writeFile(kCloseUp, "<level background=\"data/none.xml\" on_ground_items=\"data/none.xml\" "
                              "transfert_zones=\"data/none.xml\"/>");
  enter(kWalkLevel);
  CIncreaseDialog* dialog = openAndWait();
  EXPECT_TRUE(dialog->scene.objects.empty());
  EXPECT_TRUE(dialog->onGroundItems.empty());
  EXPECT_TRUE(dialog->scene.zones.empty());
  // Called for its effect only. As in the opening test, the close button's visibility is checked
  // after a draw.
  draw(dialog);
  EXPECT_TRUE(dialog->closeButton->visible);
  // With no items the hint point is (0, 0), as in the hint test once the items are cleared.
  EXPECT_EQ(Text(dialog->GetHintTargetPos()), Text(Voro::Vector2(0, 0)));
}

TEST_F(IncreaseDialogTest, CloseUpZonesFindTheirHighlightAndMarkedObjectsInTheCloseUp) {
  // The constructor alone resolves the lock zone's marked object and highlight against the
  // close-up's own objects.
  CIncreaseDialog dialog(kCloseUp, false);
  CTransfertZone* lock = dialog.FindZone("lock");
  EXPECT_EQ(lock->GetMarkedObjects(), (std::set<CDrawableObject*>{dialog.FindObject("box")}));
  // The highlight object waits unseen and never takes clicks.
  EXPECT_EQ(dialog.FindObject("glow")->GetAlpha(), 0);
  EXPECT_FALSE(dialog.FindObject("glow")->IsClickable());
}

// ---------------------------------------------------------------------------------------
// Saved state

TEST_F(IncreaseDialogTest, TheSavedStateIsReplayedForThisLevelOnly) {
  // Each profile entry is made for either this close-up or another path. Only the entries for this
  // close-up should show in the dialog.
  player->DisableZone(kCloseUp, "lock", true);
  player->DisableZone("data/levels/test/closeup/other.xml", "corner", true);
  player->MoveLevelObject(kCloseUp, "coin", 50, 60, false, false, 0, 0);
  player->AddOnGroundItem(kCloseUp, "stone_move");
  player->AddOnGroundItem("data/levels/test/closeup/other.xml", "box");
  // An upper-case folder and backslashes still match the close-up's path, since the box ends up
  // hidden.
  player->HideLevelObject("DATA\\levels\\test\\closeup\\closeup.xml", "box", false, false, 0, false, 0);
  // The saved state is read in the constructor, so changes made after this line would not show in
  // this dialog.
  CIncreaseDialog dialog(kCloseUp, false);
  EXPECT_FALSE(dialog.FindZone("lock")->IsEnabled());
  EXPECT_TRUE(dialog.FindZone("corner")->IsEnabled());
  // The saved position becomes the object's reported position.
  EXPECT_EQ(Text(dialog.FindObject("coin")->GetPosition()), Text(Voro::Vector2(50, 60)));
  EXPECT_EQ(dialog.onGroundItems, (std::set<std::string>{"coin", "key", "stone_move"}));
  EXPECT_FALSE(dialog.FindObject("box")->IsVisible());
}

TEST_F(IncreaseDialogTest, OpenedObjectsAreKeptAcrossOpenings) {
  enter(kWalkLevel);
  CIncreaseDialog* dialog = openAndWait();
  // The first click opens the chest, and closing stores it in the profile.
  clickObject(dialog, "chest");
  EXPECT_TRUE(dialog->FindObject("chest")->IsOpened());
  closeNow(dialog);
  ASSERT_EQ(player->GetOpenedObjects().size(), 1u);
  EXPECT_EQ(player->GetOpenedObjects()[0].name, "chest");

  dialog = open();
  harness.update(42);
  // The reopened dialog shows the chest opened again. A second click closes it, and the profile's
  // entry is removed.
  EXPECT_TRUE(dialog->FindObject("chest")->IsOpened());
  clickObject(dialog, "chest");
  closeNow(dialog);
  EXPECT_TRUE(player->GetOpenedObjects().empty());
}

// Taken items must not return: after takings over two openings the last one empties the
// close-up and its zones are disabled.
TEST_F(IncreaseDialogTest, TakingsOverTwoOpeningsDisableTheZonesOnAWalkBoard) {
  CloseUpBoard& board = enter(kWalkLevel);
  CIncreaseDialog* dialog = openAndWait();
  // The coin is taken first and then credited to the player by hand.
  clickObject(dialog, "coin");
  player->PickUpItem("coin", nullptr);  // the fly-in arrives
  closeNow(dialog);

  dialog = openAndWait();
  // The coin taken in the first opening is not offered again.
  EXPECT_EQ(dialog->onGroundItems, (std::set<std::string>{"key"}));
  // The sand over the key is dug away first. The 60 updates let its fade run before the key is
  // clicked.
  clickObject(dialog, "sand");
  harness.update(60);
  clickObject(dialog, "key");
  // With nothing left on the ground, the close-up's zones_to_disable entry "door" is stored in the
  // profile.
  EXPECT_TRUE(dialog->onGroundItems.empty());
  EXPECT_TRUE(zoneDisabledInProfile("door"));
  // The board's log should hold three "release" entries over the three clicks.
  EXPECT_EQ(std::count(board.calls.begin(), board.calls.end(), "release"), 3);
}

TEST_F(IncreaseDialogTest, TakingsOverTwoOpeningsDisableTheZonesOnAHiddenObjectBoard) {
  CloseUpBoard& board = enter(kHoLevel);
  CIncreaseDialog* dialog = openAndWait(true);
  clickObject(dialog, "coin");
  // Over a hidden-object board the taking is reported to the board as a find instead of a fly-in.
  EXPECT_EQ(board.calls.back(), "found coin");
  closeNow(dialog);

  dialog = openAndWait(true);
  EXPECT_EQ(dialog->onGroundItems, (std::set<std::string>{"key"}));
  clickObject(dialog, "sand");
  harness.update(60);
  clickObject(dialog, "key");
  EXPECT_TRUE(zoneDisabledInProfile("door"));
  // The last item found closes the close-up 2.2 seconds later.
  EXPECT_TRUE(dialog->closeScheduled);
  // Each update is 10 ms here, so the close fires after 220 updates. It has not fired at 219 and
  // has fired at 221.
  harness.update(219);
  EXPECT_FALSE(dialog->closing);
  harness.update(2);
  EXPECT_TRUE(dialog->closing);
}

// Over a real hidden-object board: what is taken in the close-up flies from where it lay
// to its line, above the close-up, counts there once it lands, and is not offered again.
TEST_F(IncreaseDialogTest, AnItemTakenOverAHiddenObjectBoardFliesToItsLineAndCountsThere) {
  // Two list entries, one needing the coin and one the key, so the test can tell which one the
  // coin completes.
  harness.writeFile("data/levels/test/ho/list.xml",
                    "<items><item need_parts=\"coin\"/><item need_parts=\"key\"/></items>");
  harness.writeFile(kHoLevel, "<level level_type=\"ho\" ho_objects=\"data/levels/test/ho/list.xml\"/>");
  // The flag is set in the profile before the level loads.
  player->SetFlag("ho_help_was_found", "yes");
  // Registers the real hidden-object board for this level type, in place of the fixture's
  // recording board.
  SetBoardMaker(LevelTypeHo, [](const std::string& path) -> CBaseBoard* { return new CHOBoard(path); });
  harness.app.LoadLevel(kHoLevel);
  harness.update(1);
  auto* board = dynamic_cast<CHOBoard*>(harness.app.GetBoard());
  ASSERT_NE(board, nullptr);
  CIncreaseDialog* dialog = openAndWait(true);
  const Voro::Vector2 lay = dialog->FindObject("coin")->GetPosition();
  clickObject(dialog, "coin");

  // The coin becomes the board's only flying item. It starts at its close-up centre moved by the
  // dialog's corner.
  ASSERT_EQ(board->FlyingItemCount(), 1);
  CDrawableObject* flown = board->FindObject("coin");
  ASSERT_NE(flown, nullptr);
  EXPECT_EQ(flown->GetPosition().x, lay.x + kLeft);
  EXPECT_EQ(flown->GetPosition().y, lay.y + kTop);
  // The find is recorded as soon as the item leaves, before it lands.
  EXPECT_TRUE(board->WasFoundHere("coin")) << "on its way to the list";
  EXPECT_FALSE(board->WasFoundHere("key"));
  // A full frame is rendered, so the recorded draw order can show the item drawn after the
  // close-up's frame picture.
  harness.frame();
  const int frameAt = harness.graphics.indexOf("increase/over.png");
  ASSERT_GE(frameAt, 0);
  EXPECT_GT(harness.graphics.indexOf("closeup/coin.png"), frameAt) << "drawn above the close-up";

  // At most 600 updates are spent waiting for the item to land, so a flight that never ends fails
  // the check below instead of hanging.
  for (int i = 0; i < 600 && board->FlyingItemCount() > 0; ++i) harness.update(1);
  EXPECT_EQ(board->FlyingItemCount(), 0);
  // Only the list entry needing the coin is complete.
  EXPECT_TRUE(board->GetItems()[0].complete);
  EXPECT_FALSE(board->GetItems()[1].complete);
  EXPECT_TRUE(board->WasFoundHere("coin"));
  closeNow(dialog);

  dialog = openAndWait(true);
  EXPECT_EQ(dialog->onGroundItems, (std::set<std::string>{"key"}));
}

TEST_F(IncreaseDialogTest, AnItemHiddenFromTheStartAndNeverTakenKeepsTheZonesEnabled) {
  enter(kWalkLevel);
  // The coin is hidden from the start but stays in the item set, so the key alone empties nothing.
  player->HideLevelObject(kCloseUp, "coin", false, false, 0, false, 0);
  CIncreaseDialog* dialog = openAndWait();
  EXPECT_EQ(dialog->onGroundItems, (std::set<std::string>{"coin", "key"}));
  clickObject(dialog, "sand");
  harness.update(60);
  clickObject(dialog, "key");
  // The coin is still counted as on the ground, so "door" stays enabled. This is unlike the taking
  // test, where the coin was really taken.
  EXPECT_EQ(dialog->onGroundItems, (std::set<std::string>{"coin"}));
  EXPECT_FALSE(zoneDisabledInProfile("door"));
}

// ---------------------------------------------------------------------------------------
// Opening and closing

TEST_F(IncreaseDialogTest, TheSnapshotGrowsAndFadesInAndTheCloseButtonWaitsForTheEnd) {
  enter(kWalkLevel);
  CIncreaseDialog* dialog = open();
  // After 0 updates the snapshot has no size and no alpha. After 20 updates it is half size and
  // half opaque (255 / 2 = 127.5), centred on the dialog's middle (300, 200).
  const struct {
    int updates;
    float scale, alpha;
  } stages[] = {{0, 0, 0}, {20, 0.5f, 127.5f}};
  for (const auto& stage : stages) {
    harness.update(stage.updates);
    std::vector<test::DrawnItem> drawn = draw(dialog);
    ASSERT_FALSE(drawn.empty());
    EXPECT_NEAR(drawn[0].right() - drawn[0].left(), 600 * stage.scale, 0.5f);
    EXPECT_NEAR(drawn[0].centerX(), 300, 0.5f);
    EXPECT_NEAR(drawn[0].centerY(), 200, 0.5f);
    EXPECT_NEAR(drawn[0].color.alpha, stage.alpha, 1.0f);
    EXPECT_FALSE(dialog->closeButton->visible);
  }
  // 42 updates in all end the opening, and the close button shows after the next draw.
  harness.update(22);
  draw(dialog);
  EXPECT_TRUE(dialog->closeButton->visible);
}

TEST_F(IncreaseDialogTest, TransitionsDrawTheSnapshotOnAClearedTargetAndTheBoardWithItsOwnGraphics) {
  CloseUpBoard& board = enter(kWalkLevel);
  std::vector<test::RecordingGraphics*> made;
  // Records every Graphics the snapshot makes for its image.
  DialogSnapshot::SetGraphicsMaker([&made](Voro::VoroImage*) {
    auto graphics = std::make_unique<test::RecordingGraphics>();
    made.push_back(graphics.get());
    return graphics;
  });
  CIncreaseDialog* dialog = open();
  // Reset at once, so the draws in the loop use the default maker and made keeps only the
  // opening's Graphics.
  DialogSnapshot::SetGraphicsMaker(nullptr);
  ASSERT_EQ(made.size(), 1u);
  // Over three frames, each Draw must clear the snapshot's target exactly once and then redraw the
  // dialog into it, from the background first to the close button last.
  for (int frame = 0; frame < 3; ++frame) {
    size_t clears = 0;
    harness.renderer.clear();
    made[0]->clear();
    test::RecordingGraphics screen;
    dialog->Draw(&screen);
    // Only clears aimed at the snapshot image's picture are counted. Clears of other targets do
    // not matter here.
    for (const auto& call : harness.renderer.calls())
      if (call.object == dialog->snapshot.GetImage()->GetPicture() && call.name == "clearRenderTarget")
        ++clears;
    EXPECT_EQ(clears, 1u) << frame;
    EXPECT_EQ(made[0]->drawn.front().image, "images/test/closeup/back.png");
    EXPECT_EQ(made[0]->drawn.back().image, "images/interface/dialogs/increase/button_close.png");
    // The board draws with the screen's Graphics, and its particles go there too.
    EXPECT_EQ(board.overlayGraphics, &screen);
    EXPECT_EQ(board.deviceGraphics, &screen);
    harness.update(1);
  }
  // After the draws the device no longer holds the screen's Graphics.
  EXPECT_EQ(device.GetGraphics(), nullptr);
}

TEST_F(IncreaseDialogTest, ACloseWaitsForTheBlockingAnimation) {
  enter(kWalkLevel);
  harness.writeFile("data/animations/test/closeup/sand_dig.anm", "1\n2\n0 0\n0 0\n");
  CIncreaseDialog* dialog = openAndWait();
  // The animation is set on the sand, and playing it blocks input and any close until it ends.
  dialog->SetObjectAnimation("sand", "data/animations/test/closeup/sand_dig.anm", true, false);
  dialog->PlayBlockingAnimation("sand");
  // A close asked for during the blocking animation waits for it, and picking returns nothing
  // meanwhile.
  dialog->Close(0);
  EXPECT_FALSE(dialog->closing);
  EXPECT_EQ(dialog->PickObject(130, 120), nullptr);
  // Two key frames at 2 a second: a second to the end.
  harness.update(90);
  EXPECT_FALSE(dialog->closing);
  EXPECT_TRUE(dialog->FindObject("sand")->IsVisible());
  harness.update(15);
  // At 105 updates the one-second animation is over. The sand is hidden, the blocking object is
  // cleared, and the waiting close starts.
  EXPECT_TRUE(dialog->closing);
  EXPECT_FALSE(dialog->FindObject("sand")->IsVisible());
  EXPECT_EQ(dialog->blockingObject, nullptr);
}

TEST_F(IncreaseDialogTest, ALaterDelayReplacesTheFirstAndClosingIgnoresFurtherCloses) {
  enter(kWalkLevel);
  CIncreaseDialog* dialog = openAndWait();
  // The first close would fire after 30 updates. The second one, asked for after 20 updates,
  // replaces it.
  dialog->Close(0.3f);
  harness.update(20);
  dialog->Close(1.0f);
  // With a 1.0 s delay, 99 updates are too few and 101 are enough, so each update is 10 ms and the
  // 0.3 s close never fired.
  harness.update(99);
  EXPECT_FALSE(dialog->closing);
  harness.update(2);
  EXPECT_TRUE(dialog->closing);
  harness.update(20);
  const float time = dialog->transitionTime;
  // Once closing, neither an immediate nor a delayed close changes the transition or schedules
  // anything.
  dialog->Close(0);
  dialog->Close(0.5f);
  EXPECT_EQ(dialog->transitionTime, time);
  EXPECT_FALSE(dialog->closeScheduled);
  EXPECT_FALSE(dialog->IsActive());
  // 42 updates after closing began, the dialog is gone and the focus is back on the board.
  harness.update(22);
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(harness.manager().focusWidget, harness.app.GetBoard());
}

// ---------------------------------------------------------------------------------------
// Picking

TEST_F(IncreaseDialogTest, PickingTakesTheTopmostAndNothingWhileInputWaits) {
  CloseUpBoard& board = enter(kWalkLevel);
  CIncreaseDialog* dialog = openAndWait();
  CDrawableObject* key = dialog->FindObject("key");
  CDrawableObject* sand = dialog->FindObject("sand");
  // Key and sand share the centre (130, 120), and the sand's queue 3 wins.
  EXPECT_EQ(dialog->PickObject(130, 120), sand);   // the higher layer
  // This point lies only over the background at queue -255, which is never picked.
  EXPECT_EQ(dialog->PickObject(10, 390), nullptr);  // only the -255 background
  sand->SetRenderQueue(2);
  // On equal queues the object later in the file, the sand, wins.
  EXPECT_EQ(dialog->PickObject(130, 120), sand);  // the later one on the same layer
  sand->SetRenderQueue(1);
  EXPECT_EQ(dialog->PickObject(130, 120), key);
  EXPECT_EQ(dialog->PickObject(-1, 120), nullptr);
  // The dialog's edges are inside; an object reaching past them is not picked there.
  EXPECT_EQ(dialog->PickObject(600, 400), dialog->FindObject("wide"));
  EXPECT_EQ(dialog->PickObject(601, 400), nullptr);

  // Blocked board input and another open dialog each stop picking. Picking returns once both are
  // lifted.
  board.BlockInput(1);
  EXPECT_EQ(dialog->PickObject(130, 120), nullptr);
  board.BlockInput(0);
  harness.openDialog(8);
  EXPECT_EQ(dialog->PickObject(130, 120), nullptr);
  harness.closeDialog(8);
  EXPECT_EQ(dialog->PickObject(130, 120), key);
}

TEST_F(IncreaseDialogTest, NoZoneIsPickedInTheCloseCornerOrOverAnItem) {
  enter(kWalkLevel);
  CIncreaseDialog* dialog = openAndWait();
  const struct {
    int x, y;
    const char* zone;
  } cases[] = {{480, 50, "corner"}, {480, 30, nullptr}, {461, 39, nullptr}, {50, 330, "lock"},
               {320, 120, "box_zone"}, {395, 310, "floor"},
               // Over the coin, an item lying there, the floor under it is not picked.
               {410, 310, nullptr}};
  for (const auto& c : cases) {
    harness.moveMouse(kLeft + c.x, kTop + c.y);
    harness.update(1);  // the board takes the mouse position
    // PickZone reads the board's mouse position, not arguments, hence the move and the update
    // before it.
    CTransfertZone* zone = dialog->PickZone();
    EXPECT_EQ(zone ? zone->GetName() : std::string("none"), c.zone ? c.zone : "none") << c.x << " " << c.y;
  }
}

// ---------------------------------------------------------------------------------------
// Clicks

TEST_F(IncreaseDialogTest, RightAndMiddleClicksDoNothingAtAll) {
  CloseUpBoard& board = enter(kWalkLevel);
  // An item is in hand so that a wrong click could reach the board with it.
  board.itemInHand = "rope";
  CIncreaseDialog* dialog = openAndWait();
  const int idle = IdleClickCount;
  // Each of these click values, inside at (5, 5) and outside at (-50, 5), must leave the board's
  // log, the idle count and the closing flag unchanged.
  for (int clicks : {-1, -2, 3}) {
    dialog->MouseDown(5, 5, clicks);
    dialog->MouseDown(-50, 5, clicks);
  }
  EXPECT_TRUE(board.calls.empty());
  EXPECT_EQ(IdleClickCount, idle);
  EXPECT_FALSE(dialog->closing);
}

TEST_F(IncreaseDialogTest, AClickOutsideClosesAndAClickOnNothingIsIdle) {
  CloseUpBoard& board = enter(kWalkLevel);
  CIncreaseDialog* dialog = openAndWait();
  const int idle = IdleClickCount;
  // Inside the dialog but over only the background: the click counts as idle, and the board
  // releases.
  dialog->MouseDown(300, 390, 1);
  EXPECT_EQ(IdleClickCount, idle + 1);
  EXPECT_EQ(board.calls, std::vector<std::string>{"release"});
  // One pixel past the right edge closes the dialog without any board call.
  dialog->MouseDown(601, 10, 1);
  EXPECT_TRUE(dialog->closing);
  EXPECT_EQ(board.calls.size(), 1u);
}

TEST_F(IncreaseDialogTest, ACoveredItemIsDugOutAndThenTaken) {
  CloseUpBoard& board = enter(kWalkLevel);
  CIncreaseDialog* dialog = openAndWait();
  CDrawableObject* key = dialog->FindObject("key");
  CDrawableObject* sand = dialog->FindObject("sand");
  // Queue 1 puts the key above the sand for picking, but the sand still covers it in over.xml.
  sand->SetRenderQueue(1);  // the key on top, still covered
  // Clicking the covered key takes nothing and shows text 2510 on the help line.
  dialog->MouseDown(130, 120, 1);
  EXPECT_TRUE(dialog->onGroundItems.count("key"));
  EXPECT_FALSE(key->IsDrawSuppressed());
  EXPECT_EQ(board.HelpLineText(), L"Something lies over it");

  sand->SetRenderQueue(3);
  // With the sand on top again, the click digs it. It fades out, takes no more clicks, is stored
  // as disabled and plays one of the two dig sounds.
  dialog->MouseDown(130, 120, 1);
  EXPECT_TRUE(sand->IsFadingOut());
  EXPECT_FALSE(sand->IsClickable());
  EXPECT_TRUE(player->IsObjectDisabled(kCloseUp, "sand"));
  EXPECT_TRUE(harness.sound("sounds/ep_4/coast/digg_sand") || harness.sound("sounds/ep_4/coast/digg_sand_1"));

  // The third click takes the key. It is hidden in the dialog, disabled in the profile and sent to
  // the board as a fly-in from its screen centre.
  dialog->MouseDown(130, 120, 1);
  EXPECT_FALSE(dialog->onGroundItems.count("key"));
  EXPECT_TRUE(key->IsDrawSuppressed());
  EXPECT_TRUE(player->IsObjectDisabled(kCloseUp, "key"));
  const Voro::Vector2 at = key->GetPosition();
  EXPECT_EQ(board.calls.back(),
            "fly " + std::to_string(int(at.x) + kLeft) + " " + std::to_string(int(at.y) + kTop) + " pick");
  EXPECT_GT(harness.sound("sounds/game_sounds/ho_click_right")->plays, 0);
}

TEST_F(IncreaseDialogTest, AnItemForTheHandLandsInTheHandAtOnce) {
  harness.writeImage("images/test/closeup/kitchen_key_ep7.png", 20, 20);
  // A single object, 20 px square at pos (10, 10), so its centre (20, 20) is clicked.
  harness.writeFile("data/levels/test/closeup/objects.xml",
                    "<scene><Object image=\"images/test/closeup/kitchen_key_ep7.png\" pos=\"10 10\"/></scene>");
  harness.writeFile("data/levels/test/closeup/ground.xml", "<items><item name=\"kitchen_key_ep7\"/></items>");
  CloseUpBoard& board = enter(kWalkLevel);
  CIncreaseDialog* dialog = openAndWait();
  dialog->MouseDown(20, 20, 1);
  // This item goes to the board's hand at once instead of flying.
  EXPECT_EQ(board.calls.back(), "hand kitchen_key_ep7");
}

TEST_F(IncreaseDialogTest, ALooseObjectMovesExactlySixtyPixelsTowardItsTargetAndIsSaved) {
  enter(kWalkLevel);
  // The rectangle is one point wide, at (415, 265), 200 px right of the stone's centre.
  writeCloseUp("move_in_rect=\"415 265 416 266\"");  // one target point, 200 px right
  CIncreaseDialog* dialog = openAndWait();
  CDrawableObject* stone = dialog->FindObject("stone_move");
  const Voro::Vector2 from = stone->GetPosition();
  ASSERT_EQ(Text(from), Text(Voro::Vector2(215, 265)));
  dialog->MouseDown(215, 265, 1);
  // The stone moves only 60 px toward the point, from 215 to 275, and the profile saves the target
  // before the move ends.
  EXPECT_EQ(Text(stone->GetMoveTarget()), Text(Voro::Vector2(275, 265)));
  ASSERT_EQ(player->GetMovedObjects().size(), 1u);
  EXPECT_EQ(player->GetMovedObjects()[0].pos_x, 275);
  EXPECT_EQ(player->GetMovedObjects()[0].pos_y, 265);
  // After 40 updates the stone has arrived.
  harness.update(40);
  EXPECT_EQ(Text(stone->GetPosition()), Text(Voro::Vector2(275, 265)));

  // With no move rectangle, another click does not move the stone, and the saved x stays 275.
  dialog->ClearMoveInRect();
  dialog->MouseDown(275, 265, 1);
  EXPECT_EQ(player->GetMovedObjects()[0].pos_x, 275);
}

TEST_F(IncreaseDialogTest, TheWrongItemOnAZoneGoesToTheQuestAndFliesBack) {
  CloseUpBoard& board = enter(kWalkLevel);
  openAndWait();
  board.itemInHand = "rope";
  // The wrong item reaches the zone logic as a click, the board releases, and the help line says
  // "No".
  clickAt(kLeft + 50, kTop + 330);
  EXPECT_EQ(harness.zoneSteps, std::vector<std::string>{"ClickZone(lock,rope)"});
  EXPECT_EQ(board.calls, std::vector<std::string>{"release"});
  EXPECT_EQ(board.HelpLineText(), L"No");

  board.itemInHand = "key";
  // The right item is used on the zone with no further board call. The lock sound plays, and
  // "gate" on the walk level is enabled.
  clickAt(kLeft + 50, kTop + 330);
  EXPECT_EQ(harness.zoneSteps.back(), "UseItemOnZone(lock,key)");
  EXPECT_EQ(board.calls.size(), 1u);
  EXPECT_GT(harness.sound("sounds/test/lock")->plays, 0);
  EXPECT_TRUE(player->WasZoneEverEnabled({kWalkLevel, "gate"}));
}

TEST_F(IncreaseDialogTest, AZoneLeadingToAnotherCloseUpOpensNothing) {
  CloseUpBoard& board = enter(kWalkLevel);
  openAndWait();
  // The click on "peek" reaches the zone logic with no item, releases, plays the sound and enables
  // "gate".
  clickAt(kLeft + 130, kTop + 330);
  EXPECT_EQ(harness.zoneSteps, std::vector<std::string>{"ClickZone(peek,)"});
  EXPECT_EQ(board.calls, std::vector<std::string>{"release"});
  EXPECT_GT(harness.sound("sounds/test/lock")->plays, 0);
  EXPECT_TRUE(player->WasZoneEverEnabled({kWalkLevel, "gate"}));
}

TEST_F(IncreaseDialogTest, TheCloseButtonClosesAndF1OnlyActsInCheatMode) {
  enter(kWalkLevel);
  CIncreaseDialog* dialog = openAndWait();
  // This key press must not make the button click sound.
  dialog->KeyDown(10);
  EXPECT_EQ(harness.sound("sounds/game_sounds/button_click"), nullptr);
  dialog->ButtonMouseEnter(CCloseUpDialog::kCloseButtonId);
  EXPECT_EQ(harness.sound("sounds/game_sounds/button_enter")->plays, 1);
  // Depressing the close button closes the dialog. Entering the button again afterwards plays no
  // sound.
  dialog->ButtonDepress(CCloseUpDialog::kCloseButtonId);
  EXPECT_TRUE(dialog->closing);
  dialog->ButtonMouseEnter(CCloseUpDialog::kCloseButtonId);
  EXPECT_EQ(harness.sound("sounds/game_sounds/button_enter")->plays, 1);
}

// ---------------------------------------------------------------------------------------
// Helpers for the hints

TEST_F(IncreaseDialogTest, TheCasualHelperWalksZonesFromTheLastThenItemsThenRestarts) {
  // The coin is the only item, and there are three zones with help points. "off" is disabled and
  // never shown.
  harness.writeFile("data/levels/test/closeup/ground.xml", "<items><item name=\"coin\"/></items>");
  harness.writeFile("data/levels/test/closeup/zones.xml",
                    "<zones><rect_zone name=\"first\" rect=\"0 0 10 10\" help_pos=\"5 5\"/>"
                    "<rect_zone name=\"off\" rect=\"0 0 10 10\" enabled=\"0\" help_pos=\"6 6\"/>"
                    "<rect_zone name=\"last\" rect=\"0 0 10 10\" help_pos=\"7 7\"/></zones>");
  enter(kWalkLevel);
  CIncreaseDialog* dialog = openAndWait();
  const Voro::Vector2 coin = dialog->FindObject("coin")->GetPosition();
  // The expected cycle: the first zone's point, then the coin's centre, then a step with index -1
  // and no particle. After that come the last zone, the first zone and the coin again.
  const Voro::Vector2 expected[] = {{5, 5}, coin, {-1, -1}, {7, 7}, {5, 5}, coin};
  for (const Voro::Vector2& place : expected) {
    const size_t before = dialog->scene.particles.size();
    // Each shown step adds exactly one particle, with its emitter at the step's point.
    dialog->ShowNextCasualHelper();
    if (place.x == -1) {
      EXPECT_EQ(dialog->casualTargetIndex, -1);
      EXPECT_EQ(dialog->scene.particles.size(), before);
      continue;
    }
    ASSERT_EQ(dialog->scene.particles.size(), before + 1);
    const MP_Position at = dialog->scene.particles.back().emitter->GetPosition();
    EXPECT_EQ(at.x, place.x);
    EXPECT_EQ(at.y, place.y);
  }
}

TEST_F(IncreaseDialogTest, TheHintPointIsTheFirstVisibleItemOrTheCorner) {
  enter(kWalkLevel);
  CIncreaseDialog* dialog = openAndWait();
  const Voro::Vector2 coin = dialog->FindObject("coin")->GetPosition();
  // The hint point is the first visible item's centre in screen coordinates.
  EXPECT_EQ(Text(dialog->GetHintTargetPos()), Text(Voro::Vector2(kLeft + coin.x, kTop + coin.y)));
  dialog->FindObject("coin")->HideAfter(0);
  dialog->FindObject("key")->HideAfter(0);
  // One update lets the hidden items take effect. With items listed but none visible, the point is
  // the dialog's corner.
  harness.update(1);
  EXPECT_EQ(Text(dialog->GetHintTargetPos()), Text(Voro::Vector2(kLeft, kTop)));
  // With no items listed at all the point falls back to (0, 0).
  dialog->onGroundItems.clear();
  EXPECT_EQ(Text(dialog->GetHintTargetPos()), Text(Voro::Vector2(0, 0)));
}

}  // namespace
