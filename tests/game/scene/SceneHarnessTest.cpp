// The scene harness itself: what the scene and menu suites rely on it for.
#include "tests/support/scene/SceneHarness.h"

#include "engine/KGraphic.h"
#include "framework/app/Dialog.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/UserProfile.h"
#include "framework/graphics/PathUtils.h"
#include "framework/graphics/VoroImage.h"
#include "platform/PlatformInput.h"
#include "platform/PlatformMessages.h"
#include "tests/support/scene/BoardDouble.h"
#include "tests/support/RecordingWidget.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class SceneHarnessTest : public ::testing::Test {
 protected:
  // Every test body starts with the harness already started. Makers registered with SetBoardMaker
  // are cleared when the fixture dies, so a walking-board maker set by one test does not build the
  // boards of the next.
  SceneHarnessTest() { harness.start(); }
  ~SceneHarnessTest() override { ClearBoardMakers(); }

  test::SceneHarness harness;
};

// A walking-level maker that builds a BoardDouble for any path. After loading and two updates, the
// app's board carries the loaded path, and levelsEntered holds that path exactly once.
TEST_F(SceneHarnessTest, FixtureLevelsLoadIntoTheirBoardAndTheEntryIsRecorded) {
  SetBoardMaker(LevelTypeWalking, [](const std::string& path) -> CBaseBoard* {
    return new test::BoardDouble(path, LevelTypeWalking);
  });
  // The room's background file must be on disk for the level to load its scene.
  EXPECT_TRUE(Voro::FileExists("data/levels/test/room/room_background.xml"));
  harness.app.LoadLevel("data/levels/test/room/room.xml");
  harness.update(2);
  ASSERT_NE(harness.app.GetBoard(), nullptr);
  EXPECT_EQ(harness.app.GetBoard()->GetLevelPath(), "data/levels/test/room/room.xml");
  EXPECT_EQ(harness.levelsEntered, std::vector<std::string>{"data/levels/test/room/room.xml"});
}

// Three updates move app time by 30, which is 10 per update, and PlayTime by 0.03 s. Five updates
// with the window inactive leave PlayTime at 0.03 s.
TEST_F(SceneHarnessTest, EachUpdateIsOneStepOfTheClockAndAnInactiveWindowPlaysNoTime) {
  const int start = harness.app.GetAppTime();
  harness.update(3);
  EXPECT_EQ(harness.app.GetAppTime() - start, 30);
  EXPECT_FLOAT_EQ(harness.app.PlayTime, 0.03f);
  harness.setWindowActive(false);
  EXPECT_FALSE(harness.app.IsWindowActive());
  harness.update(5);
  EXPECT_FLOAT_EQ(harness.app.PlayTime, 0.03f);
}

// A widget that draws one picture the way scene code does.
class PictureWidget : public Voro::Widget {
 public:
  // Sized to the full 1024 x 768 screen so that it covers the whole scene.
  explicit PictureWidget(Voro::VoroImage* image) : image(image) { Resize(0, 0, 1024, 768); }
  // Marks itself dirty at every update, asking for a redraw on each frame.
  void Update() override { MarkDirty(); }
  // Sets draw mode 1, colourising and an orange colour with alpha 77 before drawing. The test
  // expects each of these settings on the recorded item.
  void Draw(Voro::Graphics* g) override {
    g->SetDrawMode(1);
    g->SetColorizeImages(true);
    g->SetColor(Voro::Color(255, 128, 0, 77));
    g->DrawImageF(image, 10, 20);
  }
  Voro::VoroImage* image;
};

// A 40 x 30 lamp drawn at (10, 20) spans to right 10 + 40 = 50 and bottom 20 + 30 = 50.
TEST_F(SceneHarnessTest, AFrameRecordsEachPictureWithItsPlaceColourAndMode) {
  harness.writeImage("images/test/lamp.png", 40, 30, 0xFF00FF00u);
  PictureWidget widget(harness.app.GetImage("images/test/lamp", true, true));
  harness.manager().AddWidget(&widget);
  harness.frame();
  harness.frame();  // only the last frame is kept
  // imagesEndingIn matches the path by its suffix. A single match after two frames shows the
  // second frame replaced the first.
  const std::vector<test::DrawnItem> lamps = harness.graphics.imagesEndingIn("images/test/lamp.png");
  ASSERT_EQ(lamps.size(), 1u);
  EXPECT_FLOAT_EQ(lamps[0].left(), 10);
  EXPECT_FLOAT_EQ(lamps[0].top(), 20);
  EXPECT_FLOAT_EQ(lamps[0].right(), 50);
  EXPECT_FLOAT_EQ(lamps[0].bottom(), 50);
  EXPECT_EQ(lamps[0].color, Voro::Color(255, 128, 0, 77));
  EXPECT_EQ(lamps[0].drawMode, 1);
  EXPECT_TRUE(lamps[0].colorized);
  // The widget lives on the stack, so it is removed before it dies, leaving the manager holding no
  // pointer to it.
  harness.manager().RemoveWidget(&widget);
}

// A widget that tints its picture at every update, one renderer call a turn.
class TintingWidget : public Voro::Widget {
 public:
  // Not resized. Its only work is one setBlitColor call on the picture per update.
  explicit TintingWidget(Voro::VoroImage* image) : image(image) {}
  void Update() override { image->GetPicture()->setBlitColor(1, 1, 1, 0.5f); }
  Voro::VoroImage* image;
};

// One setBlitColor after one update and still one after fifty more. The renderer's log holds only
// the calls of the current turn.
TEST_F(SceneHarnessTest, TheRendererKeepsTheCallsOfTheTurnInProgressNotOfAWholeRun) {
  harness.writeImage("images/test/lamp.png", 40, 30);
  TintingWidget widget(harness.app.GetImage("images/test/lamp", true, true));
  harness.manager().AddWidget(&widget);
  harness.update(1);
  EXPECT_EQ(harness.renderer.count("setBlitColor"), 1u);
  harness.update(50);
  EXPECT_EQ(harness.renderer.count("setBlitColor"), 1u);
  harness.manager().RemoveWidget(&widget);
}

// RecordingWidget logs events as "name:down(x,y,button)". A click at (100, 120) reaches the
// full-screen scene, and the manager keeps the last mouse x.
TEST_F(SceneHarnessTest, MouseInputReachesTheWidgetUnderItAndAnOpenDialogTakesIt) {
  test::WidgetLog log;
  test::RecordingWidget scene(&log, "scene", 0, 0, 1024, 768);
  harness.manager().AddWidget(&scene);
  harness.click(100, 120);
  EXPECT_NE(std::find(log.begin(), log.end(), "scene:down(100,120,1)"), log.end());
  EXPECT_EQ(harness.manager().lastMouseX, 100);

  // While dialog 1 is open, a click at (300, 300) never reaches the scene. Closing the dialog
  // removes it from FindDialog.
  harness.openDialog(1);
  ASSERT_NE(harness.manager().FindDialog(1), nullptr);
  // Cleared so that the search below sees only events after the dialog opened.
  log.clear();
  harness.click(300, 300);
  EXPECT_EQ(std::find(log.begin(), log.end(), "scene:down(300,300,1)"), log.end());
  harness.closeDialog(1);
  EXPECT_EQ(harness.manager().FindDialog(1), nullptr);
  harness.manager().RemoveWidget(&scene);
}

// Only allowed sounds play. The bell gets a handle of 0 or more, an unlisted sound gets -1 and is
// not recorded, and played() lists the file with ".ogg" added. setPlaying stops a playing sound
// and returns false for a sound never played.
TEST_F(SceneHarnessTest, SoundsPlayOnlyWhenAllowedAndEndWhenTheTestSaysSo) {
  harness.allowSounds({"sounds/test/bell"});
  EXPECT_GE(harness.app.PlayGameSound("sounds/test/bell", false, 100, false), 0);
  EXPECT_EQ(harness.app.PlayGameSound("sounds/test/missing", false, 100, false), -1);
  EXPECT_EQ(harness.played(), std::vector<std::string>{"sounds/test/bell.ogg"});
  EXPECT_TRUE(harness.app.IsGameSoundPlaying("sounds/test/bell", nullptr));
  ASSERT_TRUE(harness.setPlaying("sounds/test/bell", false));
  EXPECT_FALSE(harness.app.IsGameSoundPlaying("sounds/test/bell", nullptr));
  EXPECT_FALSE(harness.setPlaying("sounds/test/missing", false));
}

// choosePlayer makes the profile active and sets HintTime to the advanced value. Fixture font
// cells have a fixed width, so "Hall" is four cells wide. Emitters exist only for loaded names,
// and holdKey drives the platform key state.
TEST_F(SceneHarnessTest, PlayersFontsEmittersAndKeysAreReady) {
  UserProfile* player = harness.choosePlayer("advanced");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(harness.app.GetActiveProfile(), player);
  EXPECT_EQ(player->difficulty, "advanced");
  EXPECT_FLOAT_EQ(HintTime, HintTimeAdvanced);

  ASSERT_NE(harness.app.SimpleFont, nullptr);
  EXPECT_EQ(harness.app.SimpleFont->StringWidth(L"Hall"), 4 * test::SceneHarness::kFontCellWidth);

  harness.loadEmitters({"spark"});
  EXPECT_NE(harness.app.AcquireEmitter("spark"), nullptr);
  EXPECT_EQ(harness.app.AcquireEmitter("smoke"), nullptr);

  harness.holdKey(VK_F2, true);
  EXPECT_TRUE(platform::isVirtualKeyDown(VK_F2));
  harness.holdKey(VK_F2, false);
  EXPECT_FALSE(platform::isVirtualKeyDown(VK_F2));
}

}  // namespace
