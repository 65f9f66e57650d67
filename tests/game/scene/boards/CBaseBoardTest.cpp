// The board base over the scene harness: picking the topmost object, the update's gates,
// wrong clicks, drawing by layers, level switching and the camera, and the faults of
// deleted objects, empty switches and emitters a switch takes back.
#include "game/scene/boards/CBaseBoard.h"

#include "framework/graphics/StringUtils.h"
#include "game/scene/boards/CWalkBoard.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/ScreenFader.h"
#include "game/shell/UserProfile.h"
#include "platform/PlatformMessages.h"
#include "platform/particles/MP_Emitter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/scene/SceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace {

// The only level for which TestBoard reads a zones file; every other path gets an empty zones
// path.
constexpr const char* kRoom = "data/levels/test/room/room.xml";
constexpr const char* kHall = "data/levels/test/hall/hall.xml";
// The level file itself is written by PalmGroveTest.
constexpr const char* kPalmGrove = "data/levels/ep_4/palm_glove/palm_glove.xml";

// A board that shows its level's background and zones, and tells the test what it asked
// for that the base leaves to others.
class TestBoard : public CBaseBoard {
 public:
  // Loads the background and zones, then runs onMake if one is set. A test can therefore act on a
  // board while the shell is still making it, as the emitter test does.
  explicit TestBoard(const std::string& path) : CBaseBoard(path) {
    LoadBackground();
    LoadZones(path == kRoom ? "data/levels/test/room/room_zones.xml" : "");
    if (onMake) onMake(*this);
  }
  int GetBoardType() override { return LevelTypeWalking; }
  // A board's own drawing at a layer of its choosing: a fill the size of the layer number.
  void AddOwnLayers(std::vector<int>& layers) const override {
    if (ownLayer) layers.push_back(*ownLayer);
  }
  // A 1 x 1 fill drawn at that layer. The layer-order test recognises it by its width of 1.
  void DrawLayer(Voro::Graphics* g, int layer) override {
    if (layer == ownLayer) g->FillRect(0, 0, 1, 1);
  }
  // Records the text id instead of showing a dialog and returns nullptr. The wrong-click tests
  // read helpDialogs to find id 640.
  Voro::Dialog* ShowHelpDialog(int textId, float, float, float, bool) override {
    helpDialogs.push_back(textId);
    return nullptr;
  }

  using CBaseBoard::scene;
  using CBaseBoard::dialogShadeAlpha;
  using CBaseBoard::objectsPlayingOnce;
  std::vector<int> helpDialogs;
  std::optional<int> ownLayer;
  // Static and shared by every TestBoard, so the fixture destructor resets it to keep one test's
  // hook out of the next.
  static inline std::function<void(TestBoard&)> onMake;
};

class BoardTest : public ::testing::Test {
 protected:
  // The room's images, the penalty sound and the spark emitter are all set up before start.
  // TestBoard is then registered as the walking maker.
  BoardTest() {
    harness.writeImage("images/test/room/back.png", 200, 100, 0xFF202020u);
    harness.writeImage("images/test/room/chest.png", 64, 48, 0xFF804000u);
    harness.writeImage("images/test/room/lamp.png", 32, 32, 0xFFFFFF00u);
    harness.allowSounds({"sounds/game_sounds/penalty_click"});
    harness.loadEmitters({"spark"});
    harness.start();
    SetBoardMaker(LevelTypeWalking, [](const std::string& path) -> CBaseBoard* {
      return new TestBoard(path);
    });
  }
  // Resets the globals a test may change, since they outlive the fixture.
  ~BoardTest() override {
    TestBoard::onMake = nullptr;
    ClearBoardMakers();
    CheatMode = false;
  }

  // The cast relies on the registered walking maker having built the current board.
  TestBoard* board() { return static_cast<TestBoard*>(harness.app.GetBoard()); }
  // One update after LoadLevel is enough here for GetBoard to return the new board. The reference
  // stays usable only while that board is current.
  TestBoard& enter(const std::string& level) {
    harness.app.LoadLevel(level);
    harness.update(1);
    return *board();
  }
  // Frames until the board on screen shows the level (at most the given number).
  int framesUntil(const std::string& level, int limit = 400) {
    // Counts frames from 1 and returns the first frame after which the current board's path equals
    // the level, or -1 after limit frames.
    for (int frames = 1; frames <= limit; ++frames) {
      harness.frame();
      if (board()->GetLevelPath() == level) return frames;
    }
    return -1;
  }
  // Layer is the object's render queue. The raw pointer is returned so picks can be compared
  // against it.
  CDrawableObject* addObject(TestBoard& b, const char* image, float x, float y, int layer) {
    auto* object = new CDrawableObject(image);
    object->SetPosition(x, y);
    object->SetRenderQueue(layer);
    b.AddObject(object);
    return object;
  }

  test::SceneHarness harness;
};

// ---------------------------------------------------------------------------------------
// Picking

TEST_F(BoardTest, TheTopmostObjectIsTheLaterOneWithinALayerAndAHigherLayerAlwaysWins) {
  // At (505, 505), a point inside both 64 x 48 chests (placed at 500,500 and 510,505), each case
  // gives which object is picked. Equal layers pick the later one, and a higher layer wins in
  // either order. Two objects at -255 give none, but one at -254 is picked.
  struct Case {
    int firstLayer, secondLayer;
    int expected;  // 0 the first object, 1 the second, -1 none
  } cases[] = {{1, 1, 1}, {2, 1, 0}, {1, 2, 1}, {-255, -255, -1}, {-255, -254, 1}, {254, 0, 0}};
  for (const Case& c : cases) {
    // A fresh hall for each case, so objects from earlier cases do not compete.
    TestBoard& b = enter(kHall);
    CDrawableObject* first = addObject(b, "images/test/room/chest.png", 500, 500, c.firstLayer);
    CDrawableObject* second = addObject(b, "images/test/room/chest.png", 510, 505, c.secondLayer);
    CDrawableObject* expected = c.expected == 0 ? first : c.expected == 1 ? second : nullptr;
    // ObjectAt and ObjectAtRect must agree on every case.
    EXPECT_EQ(b.ObjectAt(505, 505, false), expected) << c.firstLayer << " " << c.secondLayer;
    EXPECT_EQ(b.ObjectAtRect(505, 505), expected) << c.firstLayer << " " << c.secondLayer;
  }
}

TEST_F(BoardTest, TheRoomsObjectsComeFromItsBackgroundInFileOrder) {
  TestBoard& b = enter(kRoom);
  // Three objects from the background, in file order, with the chest second.
  ASSERT_EQ(b.scene.objects.size(), 3u);
  EXPECT_EQ(b.scene.objects[1]->GetName(), "chest");
  // A 64 x 48 chest whose top-left corner is at (100, 200).
  EXPECT_EQ(b.ObjectAt(132, 224, false), b.scene.objects[1]);
  EXPECT_EQ(b.ObjectAt(20, 20, false), nullptr);  // only the -255 background there
  EXPECT_NE(b.FindZone("to_hall"), nullptr);
  // Duplicate names each yield an entry: "lamp" asked for twice gives three results in all.
  EXPECT_EQ(b.FindObjectsByNames({"lamp", "chest", "lamp"}).size(), 3u);
}

// A multiplier of 0 or less, or no number, would never let the fade before a level switch
// arrive.
TEST_F(BoardTest, TheFadeSpeedOfALevelIsKeptInsideItsField) {
  // The given fade_speed_mult and the value it becomes. 2.5 and 100 are kept, while nan, 0, -3 and
  // 1e39, which is past float range, all become 1.
  for (const auto& [given, taken] : {std::pair<const char*, float>{"2.5", 2.5f}, {"nan", 1}, {"0", 1},
                                     {"-3", 1}, {"1e39", 1}, {"100", 100}}) {
    SCOPED_TRACE(given);
    // The same file is rewritten for each case, and entering it again reads the new attribute.
    harness.writeFile("data/levels/test/fade/fade.xml",
                      std::string("<level level_type=\"walking\" fade_speed_mult=\"") + given + "\"/>");
    enter("data/levels/test/fade/fade.xml");
    EXPECT_FLOAT_EQ(FadeSpeedMultiplier, taken);
  }
}

// ---------------------------------------------------------------------------------------
// The update's gates

TEST_F(BoardTest, AnInactiveWindowStopsTheBoardsTimersButStillResetsTheCursor) {
  // A switch set for 0.5 s, then 300 updates with the window inactive. The switch has not begun,
  // and a cursor set to 9 is back at 0.
  TestBoard& b = enter(kRoom);
  b.GoToLevel(kHall, 0.5f);
  harness.setWindowActive(false);
  harness.app.SetCursor(9);
  harness.update(300);
  EXPECT_EQ(harness.app.GetCursor(), 0);
  EXPECT_FALSE(b.IsSwitching());
  harness.setWindowActive(true);
  // At 10 ms a frame, 0.5 s is 50 frames. The upper bound leaves 32 more frames for the fade.
  const int frames = framesUntil(kHall);
  EXPECT_GT(frames, 50) << "the 0.5 s counted only while active";
  EXPECT_LE(frames, 51 + 32) << "then the fade to black";
}

TEST_F(BoardTest, AFoundItemOrHelpDialogHoldsADeferredSwitchButAnOptionsDialogDoesNot) {
  // Dialogs 0 and 1 hold a 0.2 s switch through 100 updates. After closing, 21 updates, just over
  // 20, start it. Dialog 8 does not hold it: 21 updates with it open are enough.
  for (int dialog : {0, 1}) {
    TestBoard& b = enter(kRoom);
    b.GoToLevel(kHall, 0.2f);
    harness.openDialog(dialog);
    harness.update(100);
    EXPECT_FALSE(b.IsSwitching()) << dialog;
    harness.closeDialog(dialog);
    harness.update(21);
    EXPECT_TRUE(b.IsSwitching()) << dialog;
  }
  TestBoard& b = enter(kRoom);
  b.GoToLevel(kHall, 0.2f);
  harness.openDialog(8);
  harness.update(21);
  EXPECT_TRUE(b.IsSwitching());
  harness.closeDialog(8);
}

TEST_F(BoardTest, ABlockedInputShowsTheDisabledPointerAndHoversNothingWhileObjectsPlayOn) {
  TestBoard& b = enter(kRoom);
  CDrawableObject* chest = b.FindObject("chest");
  harness.moveMouse(132, 224);
  EXPECT_EQ(b.GetHoveredObject(), chest);
  // A 5 s fade that shows objects still update while input is blocked.
  chest->FadeOut(5.0f, 0, true);
  // During the 0.5 s block, the first update shows cursor 1 and clears the hover, and moving the
  // mouse hovers nothing. After 51 more updates, past 50, the block is over and the cursor is 0.
  b.BlockInput(0.5f);
  harness.update(1);
  EXPECT_EQ(harness.app.GetCursor(), 1);
  EXPECT_EQ(b.GetHoveredObject(), nullptr);
  harness.moveMouse(133, 224);
  EXPECT_EQ(b.GetHoveredObject(), nullptr);
  EXPECT_LT(chest->GetAlpha(), 255.0f);
  harness.update(51);
  EXPECT_FALSE(b.IsInputBlocked());
  EXPECT_EQ(harness.app.GetCursor(), 0);
}

TEST_F(BoardTest, DialogsThatTakeOverClearTheHoverAndHoldTheSwitchWhileObjectsUpdate) {
  // For dialogs 0, 8 and 1, an immediate switch asked for before the dialog opens. Sixty frames
  // with the dialog open keep the room on screen with no hover while the chest keeps fading.
  for (int dialog : {0, 8, 1}) {
    TestBoard& b = enter(kRoom);
    CDrawableObject* chest = b.FindObject("chest");
    harness.moveMouse(132, 224);
    b.GoToLevel(kHall, 0);
    harness.openDialog(dialog);
    chest->FadeOut(5.0f, 0, true);
    for (int i = 0; i < 60; ++i) harness.frame();
    EXPECT_EQ(b.GetHoveredObject(), nullptr) << dialog;
    EXPECT_EQ(board(), &b) << "the switch waits at black while dialog " << dialog << " is open";
    EXPECT_LT(chest->GetAlpha(), 255.0f) << dialog;
    harness.closeDialog(dialog);
    // Limit 2, expecting 1: the hall shows on the very first frame after the dialog closes.
    EXPECT_EQ(framesUntil(kHall, 2), 1) << dialog;
  }
}

// The checked values fit a rise of 1.5 per update capped at 130 (10 updates give 15, 110 give 130)
// and a fall of 2.5 per update (4 updates give 120).
TEST_F(BoardTest, TheDialogShadeRisesBehindHelpAndOptionsAndFallsAfterThem) {
  TestBoard& b = enter(kRoom);
  harness.openDialog(8);
  harness.update(10);
  EXPECT_FLOAT_EQ(b.dialogShadeAlpha, 15.0f);
  harness.update(100);
  EXPECT_FLOAT_EQ(b.dialogShadeAlpha, 130.0f);
  harness.closeDialog(8);
  harness.update(4);
  EXPECT_FLOAT_EQ(b.dialogShadeAlpha, 120.0f);
}

// ---------------------------------------------------------------------------------------
// Wrong clicks

TEST_F(BoardTest, ThreeWrongClicksWithinASecondPunishOnlyInAdvancedPlay) {
  // A difficulty, the gap between three wrong clicks, and whether a penalty follows. With a 0.6 s
  // gap, the clicks fall at 0, 0.6 and 1.2 s, so they do not fit in one second.
  struct Case {
    const char* difficulty;
    float gapSeconds;
    bool penalty;
  } cases[] = {{"casual", 0.1f, false}, {"advanced", 0.1f, true}, {"advanced", 0.6f, false}};
  for (const Case& c : cases) {
    // The name is six characters of the difficulty plus the gap in tenths, such as "advanc1" and
    // "advanc6", giving each case its own player.
    harness.choosePlayer(c.difficulty, std::wstring(c.difficulty, c.difficulty + 6) +
                                           std::to_wstring(int(c.gapSeconds * 10)));
    TestBoard& b = enter(kRoom);
    for (int click = 0; click < 3; ++click) {
      b.RecordWrongClick();
      // int(gap * 100) updates of 10 ms each: 10 updates for 0.1 s and 60 for 0.6 s.
      harness.update(int(c.gapSeconds * 100));
    }
    // A penalty shows either as a running penalty or as its explaining help dialog.
    EXPECT_EQ(b.IsPenaltyRunning() || !b.helpDialogs.empty(), c.penalty)
        << c.difficulty << " " << c.gapSeconds;
  }
}

TEST_F(BoardTest, TheFirstPenaltyOfAPlayerExplainsItselfOnce) {
  harness.writeFile("data/animations/bad_clicks.anm", "1\n50\n0 0\n0 0\n");
  UserProfile* player = harness.choosePlayer("advanced");
  TestBoard& b = enter(kRoom);
  // Two penalty rounds, each running after one update and over ten updates later. Only the first
  // shows text 640 and sets the player's flag, while the penalty sound plays in both rounds.
  for (int round = 0; round < 2; ++round) {
    for (int click = 0; click < 3; ++click) b.RecordWrongClick();
    harness.update(1);
    EXPECT_TRUE(b.IsPenaltyRunning()) << round;
    harness.update(10);
    EXPECT_FALSE(b.IsPenaltyRunning()) << round;
  }
  EXPECT_EQ(b.helpDialogs, std::vector<int>{640});
  EXPECT_EQ(player->GetFlag("was_wrong_click_dialog"), "yes");
  ASSERT_NE(harness.sound("sounds/game_sounds/penalty_click"), nullptr);
  EXPECT_EQ(harness.sound("sounds/game_sounds/penalty_click")->plays, 2);
}

// Two clicks, then 200 updates (2 s) with dialog 1 open, then a third click. The penalty still
// comes, so time with a dialog open does not count toward the second.
TEST_F(BoardTest, WrongClicksDoNotAgeWhileADialogIsOpen) {
  harness.choosePlayer("advanced");
  TestBoard& b = enter(kRoom);
  b.RecordWrongClick();
  b.RecordWrongClick();
  harness.openDialog(1);
  harness.update(200);
  harness.closeDialog(1);
  b.RecordWrongClick();
  harness.update(1);
  EXPECT_EQ(b.helpDialogs, std::vector<int>{640});
}

// ---------------------------------------------------------------------------------------
// Drawing

TEST_F(BoardTest, ObjectsAreDrawnLayerByLayerAndZoneOutlinesOnlyWithF2InCheatMode) {
  // In one frame's draw list the room's back, chest and lamp appear in that order.
  enter(kRoom);
  harness.frame();
  const int back = harness.graphics.indexOf("images/test/room/back.png");
  const int chest = harness.graphics.indexOf("images/test/room/chest.png");
  const int lamp = harness.graphics.indexOf("images/test/room/lamp.png");
  ASSERT_GE(back, 0);
  EXPECT_LT(back, chest);
  EXPECT_LT(chest, lamp);

  // Counts the fill items of the last frame.
  auto fills = [this] {
    int count = 0;
    for (const test::DrawnItem& item : harness.graphics.drawn) count += item.kind == "fill";
    return count;
  };
  const int withoutF2 = fills();
  harness.holdKey(VK_F2, true);
  harness.frame();
  EXPECT_EQ(fills(), withoutF2) << "F2 without cheat mode";
  CheatMode = true;
  harness.frame();
  // The room's zones file gives two zones. Each gets one fill only when F2 is held and CheatMode
  // is on.
  EXPECT_EQ(fills(), withoutF2 + 2) << "one outline per zone";
}

// Objects at 255 and -256 are never drawn, and those from -255 to 254 are drawn lowest first. The
// board's own drawing at a layer comes before that layer's objects, and at 255 it is not drawn.
TEST_F(BoardTest, LayersDrawLowestFirstFromMinus255To254AndObjectsOutsideNever) {
  for (const char* name : {"below", "bottom", "middle", "top", "above"})
    harness.writeImage(std::string("images/test/room/") + name + ".png", 8, 8, 0xFF00FF00u);
  TestBoard& b = enter(kRoom);
  // Added highest first: the layer, not the order in the scene, decides.
  addObject(b, "images/test/room/above.png", 10, 10, 255);
  addObject(b, "images/test/room/top.png", 10, 10, 254);
  addObject(b, "images/test/room/middle.png", 10, 10, 6);
  addObject(b, "images/test/room/bottom.png", 10, 10, -255);
  addObject(b, "images/test/room/below.png", 10, 10, -256);
  const struct {
    std::optional<int> ownLayer;
    const char* expected;  // what is drawn of the above, in order
  } cases[] = {
      {std::nullopt, "bottom middle top"},
      {-255, "own bottom middle top"},
      {5, "bottom own middle top"},
      {6, "bottom own middle top"},  // the board's own drawing comes before the layer's objects
      {254, "bottom middle own top"},
      {255, "bottom middle top"},
  };
  for (const auto& c : cases) {
    b.ownLayer = c.ownLayer;
    harness.graphics.clear();
    harness.frame();
    std::string order;
    for (const test::DrawnItem& item : harness.graphics.drawn) {
      std::string name;
      // A fill one pixel wide is TestBoard's own-layer mark.
      if (item.kind == "fill" && item.right() - item.left() == 1) name = "own";
      for (const char* object : {"below", "bottom", "middle", "top", "above"})
        if (item.kind == "image" && item.image == std::string("images/test/room/") + object + ".png")
          name = object;
      if (!name.empty()) order += (order.empty() ? "" : " ") + name;
    }
    EXPECT_EQ(order, c.expected) << "own layer " << c.ownLayer.value_or(0);
  }
}

// ---------------------------------------------------------------------------------------
// Level switching and the camera

TEST_F(BoardTest, TheFirstRequestWinsAndItsLevelLoadsOnceAfterTheFade) {
  // The second request, made during the first one's 2 s delay, is dropped. The hall shows after
  // 200 frames plus at most 33 of fade, and levelsEntered lists only the room and then the hall.
  TestBoard& b = enter(kRoom);
  b.GoToLevel(kHall, 2);
  b.GoToLevel(kRoom, 0);
  EXPECT_FALSE(b.IsSwitching());
  const int frames = framesUntil(kHall);
  EXPECT_GT(frames, 200) << "after the delay";
  EXPECT_LE(frames, 201 + 33) << "and the fade";
  harness.update(300);
  EXPECT_EQ(harness.levelsEntered, (std::vector<std::string>{kRoom, kHall}));
}

// The puzzle hall is a sandbox by its place, unmarked.
TEST_F(BoardTest, TheResumeLevelIsRecordedAtTheRequestButNeverForMenusLoadScreensOrSandboxes) {
  // The resume point is set at the request, even with a 3 s delay. None of the later requests
  // moves it off the hall, and their paths mix letter case and slash style.
  harness.writeFile("data/levels/test/practice/practice.xml", "<level level_type=\"puzzle\" sandbox=\"1\"/>");
  harness.writeFile("data/levels/demo_boards/demo_boards.xml", "<level level_type=\"walking\"/>");
  UserProfile* player = harness.choosePlayer("casual");
  TestBoard& b = enter(kRoom);
  b.GoToLevel(kHall, 3);
  EXPECT_EQ(player->GetActiveLevel(), kHall);
  for (const char* menu : {"data/levels/main_menu/mainmenu.xml", "DATA/levels/load_screen/loadScreen.xml",
                           "data\\levels\\episode_load_screen\\episode_load_screen.xml",
                           "data/levels/test/practice/practice.xml", "Data/Levels/Demo_Boards/demo_boards.xml"}) {
    TestBoard& other = enter(kRoom);
    other.GoToLevel(menu, 0);
    EXPECT_EQ(player->GetActiveLevel(), kHall) << menu;
  }
}

TEST_F(BoardTest, TheCameraFollowsItsAnimationAndSnapsBackWhenItEnds) {
  // After 10 updates both offsets are negative, with y and x in the ratio checked below. After 20
  // more the animation has ended, the offsets are back at 0 and the scale at 1.
  harness.writeFile("data/animations/test/pan.anm", "2\n15\n0 0\n0.1 0.05\n0.2 0.1\n");
  TestBoard& b = enter(kRoom);
  b.StartCameraAnimation("data/animations/test/pan.anm");
  harness.update(10);
  EXPECT_LT(CameraOffsetX, 0);
  EXPECT_LT(CameraOffsetY, 0);
  // Screen fractions: y moves half as far as x.
  EXPECT_FLOAT_EQ(CameraOffsetY * 1024, CameraOffsetX * 768 * 0.5f);
  harness.update(20);
  EXPECT_EQ(CameraOffsetX, 0);
  EXPECT_EQ(CameraOffsetY, 0);
  EXPECT_EQ(CameraScaleX, 1.0f);
}

// ---------------------------------------------------------------------------------------
// Faults

TEST_F(BoardTest, ASwitchToNoLevelIsRefusedOnceAndTheScreenComesBack) {
  // An empty level is refused once and logged under "GoToLevel". The resume point stays the room,
  // the fader returns to 0, and a later valid request still starts a switch.
  UserProfile* player = harness.choosePlayer("casual");
  TestBoard& b = enter(kRoom);
  player->SetActiveLevel(kRoom);
  test::LogCapture log;
  b.GoToLevel("", 0);
  harness.update(100);
  EXPECT_FALSE(b.IsSwitching());
  EXPECT_EQ(player->GetActiveLevel(), kRoom);
  EXPECT_TRUE(log.contains("GoToLevel"));
  for (int i = 0; i < 200; ++i) harness.frame();
  EXPECT_EQ(GetScreenFader()->GetAlpha(), 0);
  b.GoToLevel(kHall, 0);
  EXPECT_TRUE(b.IsSwitching()) << "the refused request did not block the next one";
}

// A level that cannot be shown, for want of a board or of a readable file, leaves the
// player on the board, and a continued game resumes there: the saved game says so.
TEST_F(BoardTest, ALevelTheShellRefusesBringsTheBoardBackAndKeepsTheResumePoint) {
  // The cellar's level type has no maker in this fixture. The torn file is not well-formed, and
  // gone.xml is never written.
  harness.writeFile("data/levels/test/cellar.xml", "<level level_type=\"chips_minigame\"/>");
  harness.writeFile("data/levels/test/torn.xml", "<level level_type=\"walking\"");
  const struct {
    const char* level;
    const char* says;
  } cases[] = {
      {"data/levels/test/cellar.xml", "no board is built"},
      {"data/levels/test/gone.xml", "the file "},
      {"data/levels/test/torn.xml", "the file is not well-formed XML"},
  };
  UserProfile* player = harness.choosePlayer("casual");
  TestBoard& b = enter(kRoom);
  player->SetActiveLevel(kRoom);  // as the scene boards record themselves
  ProfileManager* profiles = harness.app.GetProfileManager();
  for (const auto& c : cases) {
    test::LogCapture log;
    b.GoToLevel(c.level, 0);
    for (int i = 0; i < 200; ++i) harness.frame();
    EXPECT_EQ(board(), &b) << c.level;
    EXPECT_FALSE(b.IsSwitching()) << c.level;
    EXPECT_EQ(GetScreenFader()->GetAlpha(), 0) << c.level;
    EXPECT_EQ(player->GetActiveLevel(), kRoom) << c.level;
    EXPECT_TRUE(log.contains(std::string("Level \"") + c.level + "\" not loaded: " + c.says))
        << c.level;
    // Saving and reading the file back checks the saved resume point as well as the one in memory.
    ASSERT_TRUE(profiles->SaveProfiles(false));
    std::string saved;
    ASSERT_TRUE(test::readWholeFile(Voro::ToNarrow(profiles->GetProfilesPath()), saved));
    EXPECT_NE(saved.find(std::string("active_level=\"") + kRoom + "\""), std::string::npos)
        << c.level << "\n" << saved;
  }
}

// A board that asks for a level at every update (a cut scene after its last phrase) has a
// refused level tried once and told once, and the board stays as it was. A level the shell
// can tell at the request it cannot open never becomes the resume point, not even in the
// file saved meanwhile; one whose board fails to be made gives the resume point back.
TEST_F(BoardTest, ARefusedLevelAskedForAgainAndAgainIsTriedAndToldOnce) {
  // The puzzle maker returns nullptr, so the attic's board "could not be made". The gone and
  // cellar levels are refused at the request, while the attic is refused only once its board is
  // built.
  harness.writeFile("data/levels/test/cellar.xml", "<level level_type=\"chips_minigame\"/>");
  harness.writeFile("data/levels/test/attic.xml", "<level level_type=\"puzzle\"/>");
  SetBoardMaker(LevelTypePuzzle, [](const std::string&) -> CBaseBoard* { return nullptr; });
  const struct {
    const char* level;
    const char* says;
    bool refusedAtTheRequest;
  } cases[] = {
      {"data/levels/test/gone/gone.xml", "the file does not exist", true},
      {"data/levels/test/cellar.xml", "no board is built for level type \"ho\" (0)", true},
      {"data/levels/test/attic.xml", "could not be made", false},
  };
  UserProfile* player = harness.choosePlayer("casual");
  ProfileManager* profiles = harness.app.GetProfileManager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    TestBoard& b = enter(kRoom);
    player->SetActiveLevel(kRoom);
    test::LogCapture log;
    // The level is asked for at every one of 300 frames. For levels refused at the request, the
    // saved file is read at each frame and must still name the room.
    for (int i = 0; i < 300; ++i) {
      b.GoToLevel(c.level, 0);
      harness.frame();
      if (!c.refusedAtTheRequest) continue;
      std::string saved;
      ASSERT_TRUE(test::readWholeFile(Voro::ToNarrow(profiles->GetProfilesPath()), saved));
      ASSERT_NE(saved.find(std::string("active_level=\"") + kRoom + "\""), std::string::npos) << i;
    }
    EXPECT_EQ(board(), &b);
    EXPECT_FALSE(b.IsSwitchPending());
    EXPECT_EQ(GetScreenFader()->GetAlpha(), 0);
    EXPECT_EQ(player->GetActiveLevel(), kRoom);
    // Exactly one log line starts with the level's "not loaded" prefix and carries the reason, and
    // exactly one message box appears.
    EXPECT_EQ(std::count_if(log.messages().begin(), log.messages().end(),
                            [&](const std::string& m) {
                              return m.find(std::string("Level \"") + c.level + "\" not loaded: ") == 0 &&
                                     m.find(c.says) != std::string::npos;
                            }),
              1);
    ASSERT_EQ(log.messageBoxes().size(), 1u);
    const std::string& told = log.messageBoxes()[0].text;
    // The message box names the path without its "data/levels/" prefix, and that prefix appears
    // nowhere in it.
    EXPECT_NE(told.find(std::string(c.level).substr(std::string("data/levels/").size())), std::string::npos)
        << told;
    EXPECT_EQ(told.find("data/levels/"), std::string::npos) << told;
    // After the refusals, another level still switches.
    b.GoToLevel(kHall, 0);
    EXPECT_TRUE(b.IsSwitching()) << "another level still goes";
    ASSERT_GT(framesUntil(kHall), 0);
  }
}

// The room spawns a spark, and the hall's onMake spawns one that turns out to be the same emitter.
// Once the room is gone, the emitter is in state 1 and the pool does not lend it a third time.
TEST_F(BoardTest, AnEmitterTheSwitchTookBackIsLeftAloneByTheOldBoard) {
  TestBoard& room = enter(kRoom);
  MP_Emitter* spark = room.SpawnParticles(10, 10, "spark", false);
  ASSERT_NE(spark, nullptr);
  MP_Emitter* lentToHall = nullptr;
  TestBoard::onMake = [&](TestBoard& made) { lentToHall = made.SpawnParticles(20, 20, "spark", false); };
  room.GoToLevel(kHall, 0);
  ASSERT_GT(framesUntil(kHall), 0);
  harness.update(2);  // the room is gone
  EXPECT_EQ(lentToHall, spark) << "the pool lent the room's emitter again";
  EXPECT_EQ(spark->GetState(), 1);
  EXPECT_NE(harness.app.AcquireEmitter("spark"), spark) << "still lent to the hall";
}

// An unknown name yields nullptr, and the updates and frame afterwards run with nothing spawned.
TEST_F(BoardTest, AnUnknownEmitterNameSpawnsNothing) {
  TestBoard& b = enter(kRoom);
  EXPECT_EQ(b.SpawnParticles(10, 10, "nothing", false), nullptr);
  harness.update(150);
  harness.frame();
}

// Deleting the hovered chest and the lamp that is playing once clears the hover and the play-once
// list. The updates and frame afterwards run without them.
TEST_F(BoardTest, ADeletedObjectIsForgottenByHoverPlayOnceAndZones) {
  TestBoard& b = enter(kRoom);
  CDrawableObject* chest = b.FindObject("chest");
  harness.moveMouse(132, 224);
  ASSERT_EQ(b.GetHoveredObject(), chest);
  b.PlayObjectOnce("lamp", false);
  harness.update(2);
  b.DeleteObject(chest);
  b.DeleteObject(b.FindObject("lamp"));
  EXPECT_EQ(b.GetHoveredObject(), nullptr);
  EXPECT_TRUE(b.objectsPlayingOnce.empty());
  harness.update(100);
  harness.frame();

  // An object made outside the board keeps its name, taken from its image file, after
  // DeleteObject.
  CDrawableObject stranger("images/test/room/lamp.png");
  b.DeleteObject(&stranger);  // not the board's: left alone
  EXPECT_EQ(stranger.GetName(), "lamp");
}

// ---------------------------------------------------------------------------------------
// Crab walkers

// The walk board, the one board with crab walkers.
class GroveBoard : public CWalkBoard {
 public:
  using CWalkBoard::CWalkBoard;
  using CWalkBoard::crabs;
};

// The palm grove with two of its five crabs (the others have neither object nor
// waypoints): each walks at
// 10 pixels an update between two waypoints 200 pixels apart.
class PalmGroveTest : public BoardTest {
 protected:
  // Replaces the maker with GroveBoard. Writes moving and resting pictures for crabs 1 and 2, and
  // for each a waypoint file at y = 100 * n.
  PalmGroveTest() {
    SetBoardMaker(LevelTypeWalking, [](const std::string& path) -> CBaseBoard* {
      return new GroveBoard(path);
    });
    for (int n = 1; n <= 2; ++n) {
      const std::string crab = "crab_" + std::to_string(n);
      harness.writeImage("images/ep_4/" + crab + ".png", 16, 16, 0xFFFF0000u);
      harness.writeImage("images/ep_4/crab_stay_" + std::to_string(n) + ".png", 16, 16);
      const std::string y = std::to_string(100 * n);
      // Two waypoints, at x 100 and 300 on the crab's row, each with the fixed speeds and rest
      // times of kFast.
      harness.writeFile("data/levels/ep_4/palm_glove/" + crab + ".xml",
                        "<crab><point pos=\"100 " + y + "\" delta_pos=\"0 0\" " + kFast +
                            "/><point pos=\"300 " + y + "\" delta_pos=\"0 0\" " + kFast +
                            "/></crab>");
    }
    harness.writeFile(kPalmGrove,
                      "<level level_type=\"walking\" "
                      "background=\"data/levels/ep_4/palm_glove/back.xml\"/>");
    harness.writeFile("data/levels/ep_4/palm_glove/back.xml",
                      "<scene><Object image=\"images/ep_4/crab_1.png\" pos=\"0 0\" "
                      "render_queue=\"1\"/><Object image=\"images/ep_4/crab_2.png\" "
                      "pos=\"0 0\" render_queue=\"1\"/></scene>");
    harness.moveMouse(900, 700);  // far from every crab: nothing frightens them
  }

  // Same as enter, but returns the board as a GroveBoard.
  GroveBoard& enterGrove(const std::string& level) {
    harness.app.LoadLevel(level);
    harness.update(1);
    return *static_cast<GroveBoard*>(harness.app.GetBoard());
  }

  // Minimum and maximum are equal, so every walk and rest takes a fixed time.
  static constexpr const char* kFast =
      "move_speed_min=\"1000\" move_speed_max=\"1000\" stay_time_min=\"100\" "
      "stay_time_max=\"100\"";
};

// There are five walkers, though only two have objects. After 30 updates a crab moving at 10
// pixels an update has covered the 200 pixels, so it rests at x 100 or 300, drawn with its resting
// picture.
TEST_F(PalmGroveTest, EveryCrabWalksToAWaypointRestsThereAndKeepsItsName) {
  GroveBoard& b = enterGrove(kPalmGrove);
  ASSERT_EQ(b.crabs.walkers.size(), 5u) << "one walker per crab, with or without its object";
  harness.update(30);
  for (int n = 1; n <= 2; ++n) {
    const std::string crab = "crab_" + std::to_string(n);
    CDrawableObject* object = b.FindObject(crab);
    ASSERT_NE(object, nullptr) << crab << " keeps its name with its resting picture";
    const Voro::Vector2 at = object->GetPosition();
    EXPECT_TRUE(at.x == 100 || at.x == 300) << crab << " at " << at.x;
    EXPECT_EQ(at.y, 100 * n);
  }
  harness.frame();
  EXPECT_GE(harness.graphics.indexOf("images/ep_4/crab_stay_1.png"), 0);
  EXPECT_GE(harness.graphics.indexOf("images/ep_4/crab_stay_2.png"), 0);
}

TEST_F(PalmGroveTest, OtherLevelsHaveNoCrabs) {
  EXPECT_TRUE(enterGrove(kRoom).crabs.walkers.empty());
}

// Deleting crab_1 after 3 updates drops it to four walkers, and crab_2 still reaches a waypoint.
TEST_F(PalmGroveTest, ACrabWhoseObjectIsDeletedIsNoLongerWalked) {
  GroveBoard& b = enterGrove(kPalmGrove);
  CDrawableObject* second = b.FindObject("crab_2");
  harness.update(3);
  b.DeleteObject(b.FindObject("crab_1"));
  ASSERT_EQ(b.crabs.walkers.size(), 4u);
  harness.update(30);  // the sanitizers catch a walker still moving the deleted crab
  const float x = second->GetPosition().x;
  EXPECT_TRUE(x == 100 || x == 300) << "the other crab walks on to a waypoint, at " << x;
}

// Only F4 together with CheatMode draws fills in colour (125, 0, 0, 125): two per crab with a
// waypoint file, so 2 * 2 = 4.
TEST_F(PalmGroveTest, TheWaypointsShowOnlyWithF4InCheatMode) {
  enterGrove(kPalmGrove);
  const Voro::Color area(125, 0, 0, 125);
  auto areas = [&] {
    harness.frame();
    int count = 0;
    for (const test::DrawnItem& item : harness.graphics.drawn)
      count += item.kind == "fill" && item.color == area;
    return count;
  };
  EXPECT_EQ(areas(), 0);
  harness.holdKey(VK_F4, true);
  EXPECT_EQ(areas(), 0) << "F4 without cheat mode";
  CheatMode = true;
  EXPECT_EQ(areas(), 2 * 2) << "two waypoints of each crab that has a waypoint file";
}

}  // namespace
