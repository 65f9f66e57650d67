// A board's scene drawn through OpenGL and read back from the screen: objects by layer, a
// hovered object's over picture, a zone's label at the mouse and, in cheat mode with F2
// held, the zone outlines.
#include "game/scene/boards/CBaseBoard.h"

#include "game/scene/objects/CTransfertZone.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelTypes.h"
#include "platform/PlatformMessages.h"
#include "platform/PlatformWindow.h"
#include "tests/support/Pixels.h"
#include "tests/support/RecordingFontHost.h"
#include "tests/support/scene/SceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace test::colours;
using test::nearPixel;
using test::rgba;

constexpr const char* kStudio = "data/levels/test/studio/studio.xml";
constexpr uint32_t kFloor = rgba(48, 48, 48);
constexpr uint32_t kYellow = rgba(255, 255, 0);

// The studio's zones light up their labels under the mouse, as the walking scenes do.
class StudioBoard : public CBaseBoard {
 public:
  explicit StudioBoard(const std::string& path) : CBaseBoard(path) {
    LoadBackground();
    LoadZones("data/levels/test/studio/studio_zones.xml");
  }
  int GetBoardType() override { return LevelTypeWalking; }
  void MouseMove(int x, int y) override {
    CBaseBoard::MouseMove(x, y);
    auto hit = std::find_if(scene.zones.begin(), scene.zones.end(), [&](CTransfertZone* zone) {
      return zone->HitTest(x, y, GetHoveredObject());
    });
    hoveredZone = hit == scene.zones.end() ? nullptr : *hit;
  }
  void Update() override {
    CBaseBoard::Update();
    for (CTransfertZone* zone : scene.zones) zone->Update(zone == hoveredZone);
  }
  void DrawOverlay(Voro::Graphics* g) override {
    CBaseBoard::DrawOverlay(g);
    DrawZoneOverlays(g);
  }
};

// A colour drawn at that alpha over another, per channel, as the blending does.
uint32_t blend(int r, int g, int b, int alpha, uint32_t under) {
  auto channel = [&](int top, int shift) {
    const int bottom = int(under >> shift & 0xFF);
    return (top * alpha + bottom * (255 - alpha) + 127) / 255;
  };
  return rgba(channel(r, 0), channel(g, 8), channel(b, 16));
}

class BoardDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!platform::initVideo()) GTEST_SKIP() << "no display (run under xvfb-run)";
    harness = std::make_unique<test::SceneHarness>(test::SceneHarness::Drawing::OpenGL);
    harness->writeImage("images/test/studio/floor.png", 1024, 768, kFloor);
    harness->writeImage("images/test/studio/roof.png", 100, 100, kBlue);
    harness->writeImage("images/test/studio/crate.png", 100, 100, kRed);
    harness->writeImage("images/test/studio/vase.png", 64, 64, kGreen);
    harness->writeImage("images/test/studio/vase_over.png", 64, 64, kYellow);
    harness->writeFile("data/gametexts.txt", test::utf16LittleEndian(L"700 Garden\r\n"));
    harness->start();
    SetBoardMaker(LevelTypeWalking, [](const std::string& path) -> CBaseBoard* {
      return new StudioBoard(path);
    });
    harness->moveMouse(1000, 20);  // over the floor only, which is never picked
    harness->app.LoadLevel(kStudio);
    harness->update(300);  // the fade from black is over
    ASSERT_NE(harness->app.GetBoard(), nullptr);
    ASSERT_EQ(harness->app.GetBoard()->GetLevelPath(), kStudio);
  }
  void TearDown() override {
    harness.reset();
    ClearBoardMakers();
    CheatMode = false;
  }

  // The white pixels of the last frame within the box around the point.
  Voro::Rect whiteAround(int x, int y, int reach) {
    const std::vector<uint32_t> shot = harness->screenshot();
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    for (int py = std::max(0, y - reach); py < std::min(768, y + reach); ++py)
      for (int px = std::max(0, x - reach); px < std::min(1024, x + reach); ++px) {
        if (shot[size_t(py) * 1024 + size_t(px)] != kWhite) continue;
        left = std::min(left, px);
        top = std::min(top, py);
        right = std::max(right, px);
        bottom = std::max(bottom, py);
      }
    return right < 0 ? Voro::Rect() : Voro::Rect(left, top, right - left + 1, bottom - top + 1);
  }

  std::unique_ptr<test::SceneHarness> harness;
};

TEST_F(BoardDrawingTest, AHigherLayerCoversALowerOneWhateverTheirOrderInTheScene) {
  harness->frame();
  EXPECT_EQ(harness->pixel(50, 50), kFloor);
  EXPECT_EQ(harness->pixel(210, 110), kBlue);   // the roof alone
  EXPECT_EQ(harness->pixel(275, 175), kBlue);   // the roof (layer 3) over the later crate (layer 1)
  EXPECT_EQ(harness->pixel(330, 230), kRed);    // the crate alone
  EXPECT_EQ(harness->pixel(610, 160), kGreen);  // the vase
  EXPECT_EQ(harness->pixel(700, 300), kFloor);
}

TEST_F(BoardDrawingTest, AHoveredObjectShowsItsOverPicture) {
  harness->moveMouse(632, 182);
  harness->update(30);  // the over picture fades in by 10 of 255 an update
  harness->frame();
  EXPECT_EQ(harness->pixel(610, 160), kYellow);
  EXPECT_EQ(harness->pixel(330, 230), kRed) << "the crate is not hovered";

  harness->moveMouse(1000, 20);
  harness->update(30);
  harness->frame();
  EXPECT_EQ(harness->pixel(610, 160), kGreen) << "the over picture fades out again";
}

TEST_F(BoardDrawingTest, AZoneShowsItsLabelUnderTheMouse) {
  harness->frame();
  EXPECT_EQ(whiteAround(800, 500, 80).width, 0) << "no label before the mouse comes";

  harness->moveMouse(800, 500);
  harness->update(150);  // strip, width, then text rise to full
  harness->frame();
  // "Garden": six letters of the fixture font, each a white cell, centred under the
  // mouse on a baseline 22 pixels below it.
  const int width = 6 * test::SceneHarness::kFontCellWidth;
  const Voro::Rect label = whiteAround(800, 500, 80);
  EXPECT_EQ(label.x, 800 - width / 2);
  EXPECT_EQ(label.width, width);
  EXPECT_EQ(label.y, 500 + 22 - test::SceneHarness::kFontHeight);
  EXPECT_EQ(label.height, test::SceneHarness::kFontHeight);
}

TEST_F(BoardDrawingTest, ZoneOutlinesShowOnlyWithF2HeldInCheatMode) {
  harness->holdKey(VK_F2, true);
  harness->frame();
  EXPECT_EQ(harness->pixel(800, 500), kFloor) << "F2 without cheat mode";

  CheatMode = true;
  harness->frame();
  EXPECT_TRUE(nearPixel(harness->pixel(800, 500), blend(0, 255, 0, 100, kFloor)))
      << "an enabled zone is outlined in green";
  EXPECT_TRUE(nearPixel(harness->pixel(500, 600), blend(255, 0, 0, 100, kFloor)))
      << "a disabled zone in red";
  EXPECT_EQ(harness->pixel(650, 450), kFloor) << "outside the zones";

  harness->holdKey(VK_F2, false);
  harness->frame();
  EXPECT_EQ(harness->pixel(800, 500), kFloor);
}

}  // namespace
