// A walk scene drawn as the program draws it, into the screen target it keeps from frame to
// frame, copied onto the window with the cursor over it and presented, then read back from
// the window. A frame where only the pointer moved draws nothing of the scene and still
// shows what a frame drawn whole shows; moves that change the scene draw it again.
#include "game/scene/boards/CWalkBoard.h"

#include "engine/gl/KGLDrawing.h"
#include "framework/app/VoroAppBase.h"

#include "game/scene/objects/CDrawableObject.h"
#include "game/scene/objects/CTransfertZone.h"
#include "game/shell/LevelTypes.h"
#include "framework/graphics/Graphics.h"
#include "game/shell/UserProfile.h"
#include "platform/PlatformWindow.h"
#include "tests/support/Pixels.h"
#include "tests/support/RecordingFontHost.h"
#include "tests/support/RecordingGraphics.h"
#include "tests/support/scene/SceneHarness.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::rgba;

constexpr const char* kPointerLevel = "data/levels/test/pointer/pointer.xml";
constexpr int kScreenWidth = 1024, kScreenHeight = 768;
constexpr uint32_t kGround = rgba(40, 60, 80);
constexpr uint32_t kCursorColour = rgba(250, 20, 20);

class PointerWalkBoard : public CWalkBoard {
 public:
  explicit PointerWalkBoard(const std::string& path) : CWalkBoard(path) {}
  using CWalkBoard::scene;
  using CWalkBoard::hoveredZone;
  using CWalkBoard::hintRecharge;
  using CWalkBoard::hintButton;
};

// A rectangle of the screen in game pixels, top row first, x2 and y2 past the last.
struct Box {
  int x1, y1, x2, y2;
};

class PointerFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!platform::initVideo()) GTEST_SKIP() << "no display (run under xvfb-run)";
    harness = std::make_unique<test::SceneHarness>(test::SceneHarness::Drawing::OpenGL);
    harness->writeImage("images/test/pointer/back.png", kScreenWidth, kScreenHeight, kGround);
    harness->writeImage("images/test/pointer/vase.png", 64, 64, rgba(20, 200, 40));
    // The cursor half see-through, so that what lies beneath it shows through in the window.
    const std::vector<uint32_t> cursor(24 * 24, (kCursorColour & 0x00FFFFFFu) | 0x80000000u);
    harness->writeImage("images/interface/cursors/pointer.png", 24, 24, cursor);
    harness->writeImage("images/interface/cursors/use.png", 24, 24, rgba(250, 250, 20));
    harness->writeImage("images/interface/hud/hud_back.png", 1024, 100, rgba(90, 70, 30));
    harness->writeImage("images/interface/hud/hint_reloading.png", 100, 100, rgba(230, 120, 200));
    // The buttons over the panel are widgets of their own, drawn in every frame.
    harness->writeImage("images/interface/hud/button_hint.png", 140, 120, rgba(30, 160, 160));
    harness->writeImage("images/interface/hud/button_hint_over.png", 140, 120, rgba(90, 220, 220));
    harness->writeImage("images/interface/hud/scroll.png", 120, 90, rgba(160, 130, 60));
    for (const char* piece : {"left", "middle", "right"})
      harness->writeImage(std::string("images/interface/hud/text_back_") + piece + ".png", 10, 40,
                          rgba(200, 200, 200));
    harness->writeFile(kPointerLevel,
                       "<level level_type=\"walking\" background=\"data/levels/test/pointer/back.xml\""
                       " transfert_zones=\"data/levels/test/pointer/zones.xml\"/>");
    harness->writeFile("data/levels/test/pointer/back.xml",
                       "<scene>\n"
                       "<Object image=\"images/test/pointer/back.png\" pos=\"0 0\" render_queue=\"-255\"/>\n"
                       "<Object image=\"images/test/pointer/vase.png\" pos=\"150 150\" render_queue=\"2\"/>\n"
                       "</scene>");
    harness->writeFile("data/levels/test/pointer/zones.xml",
                       "<zones><rect_zone name=\"door\" rect=\"600 300 700 400\" cursor_type=\"use\""
                       " on_mouse_text=\"7001\"/></zones>");
    harness->writeFile("data/gametexts.txt", test::utf16LittleEndian(L"7001 Door to the hall\r\n"));
    harness->start();
    SetBoardMaker(LevelTypeWalking, [](const std::string& path) -> CBaseBoard* {
      return new PointerWalkBoard(path);
    });
    UserProfile* player = harness->choosePlayer("advanced");
    player->SetFlag("tutorial_was_shown", "yes");
    player->time_from_use_hint = 1000;  // charged
  }
  void TearDown() override {
    harness.reset();
    ClearBoardMakers();
  }

  PointerWalkBoard& board() { return *static_cast<PointerWalkBoard*>(harness->app.GetBoard()); }

  // The scene entered, shown and left until nothing on it moves.
  void enter() {
    harness->app.LoadLevel(kPointerLevel);
    harness->update(1);
    ASSERT_EQ(board().GetLevelPath(), kPointerLevel);
  }
  // The pointer there, and updates until nothing on the scene moves, each drawn where it
  // costs nothing; then the frame drawn whole.
  void settleAt(int x, int y) {
    harness->moveMouse(x, y);
    int still = 0;
    for (int n = 0; n < 3000 && still < 50; ++n) {
      harness->update(1);
      test::RecordingGraphics unseen;
      harness->manager().DrawScreen(&unseen);
      still = board().IsStill() ? still + 1 : 0;
    }
    ASSERT_EQ(still, 50) << "the scene never settled";
    presentWhole();
  }

  // One update and, as the main loop does, the frame drawn and presented when something on
  // the screen asks for it.
  void frame() {
    harness->update(1);
    sceneDrawn = board().dirty;
    presented = harness->manager().NeedsDrawing();
    if (presented) present();
  }
  // The frame drawn whole, with no update: what a window exposed anew shows.
  std::vector<uint32_t> presentWhole() {
    Voro::ScreenTarget->GetPicture()->forgetFrameDamage();
    harness->manager().MarkAllDirty();
    present();
    return windowPixels();
  }
  void present() {
    Voro::VoroAppBase& app = harness->app;
    app.Draw(app.graphics);
    int lastTime = 0;
    double accumulated = 0;
    app.Present(&lastTime, &accumulated);
  }

  // What the window shows, top row first: the back buffer as it was presented, which the
  // swap under the test's display leaves in place.
  static std::vector<uint32_t> windowPixels() {
    std::vector<uint8_t> rgb(size_t(kScreenWidth) * kScreenHeight * 3);
    // The screen target, begun again for the next frame, lets go of the window's buffers.
    Voro::EndActiveRenderTarget();
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kScreenWidth, kScreenHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    std::vector<uint32_t> out(rgb.size() / 3);
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const uint8_t* p = &rgb[(size_t(kScreenHeight - 1 - y) * kScreenWidth + size_t(x)) * 3];
        out[size_t(y) * kScreenWidth + size_t(x)] = rgba(p[0], p[1], p[2]);
      }
    return out;
  }

  static uint32_t at(const std::vector<uint32_t>& shot, int x, int y) {
    return shot[size_t(y) * kScreenWidth + size_t(x)];
  }

  // The pixels where two frames differ: none when they are the same picture.
  static ::testing::AssertionResult samePicture(const std::vector<uint32_t>& shown,
                                                const std::vector<uint32_t>& whole) {
    int differing = 0, firstX = -1, firstY = -1;
    for (size_t i = 0; i < shown.size(); ++i) {
      if (shown[i] == whole[i]) continue;
      if (differing++ == 0) {
        firstX = int(i % kScreenWidth);
        firstY = int(i / kScreenWidth);
      }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differing << " pixels differ from the frame drawn whole, the first at (" << firstX
           << ", " << firstY << "): " << std::hex << at(shown, firstX, firstY) << " against "
           << at(whole, firstX, firstY);
  }

  // What the last frame that drew anything drew again of the screen target: the frame's
  // rectangles in game pixels, none when it drew nothing; false when it drew all.
  static bool lastDamage(std::vector<Box>* boxes) {
    const KFrameDamage& damage = KGLDrawing::current().damage;
    boxes->clear();
    // The target holds the screen's rows top first.
    for (const KDamageRect& rect : damage.lastDamage())
      boxes->push_back({rect.x1, rect.y1, rect.x2, rect.y2});
    return !damage.lastDrawnWhole();
  }

  std::unique_ptr<test::SceneHarness> harness;
  bool sceneDrawn = false;
  bool presented = false;
};

TEST_F(PointerFrameTest, AFrameAfterAMoveShowsWhatAFrameDrawnWholeShows) {
  // How many frames after the move are drawn and compared: past the hover's pick, which
  // comes within 0.3 s, and into its label's fade.
  constexpr int kFramesAfter = 35;
  const int compared[] = {1, 20, 35};
  struct Move {
    const char* what;
    int fromX, fromY;
    std::function<void()> before;  // once settled, before the move
    int toX, toY;
    bool sceneDrawn;  // in one of the frames after the move
  };
  const Move moves[] = {
      {"the cursor alone, over the bare ground", 400, 200, nullptr, 430, 215, false},
      {"the cursor alone, from over the vase's corner", 220, 220, nullptr, 260, 250, false},
      // The door's label follows the pointer.
      {"within the door, its label shown", 650, 350, nullptr, 670, 360, true},
      {"onto the door", 500, 350, nullptr, 650, 350, true},
      {"off the door, its label shown", 650, 350, nullptr, 450, 250, true},
      {"into the inventory panel's band, which rises", 400, 200, nullptr, 400, 740, true},
      // Last: the vase stays faded.
      {"beside a fading vase", 400, 200,
       [this] {
         for (CDrawableObject* object : board().scene.objects)
           if (object->GetName() == "vase") object->FadeOut(1, 0, true);
       },
       430, 215, true},
  };
  enter();
  for (const Move& move : moves) {
    SCOPED_TRACE(move.what);
    settleAt(move.fromX, move.fromY);
    if (::testing::Test::HasFatalFailure()) return;
    if (move.before) move.before();
    harness->moveMouse(move.toX, move.toY);
    bool drawn = false;
    for (int n = 1; n <= kFramesAfter; ++n) {
      SCOPED_TRACE(n);
      const CTransfertZone* zoneBefore = board().hoveredZone;
      frame();
      drawn = drawn || sceneDrawn;
      // The frame in which the hover changes shows it, with the cursor it brings.
      if (board().hoveredZone != zoneBefore) {
        EXPECT_TRUE(sceneDrawn);
      }
      if (std::find(std::begin(compared), std::end(compared), n) == std::end(compared)) continue;
      const std::vector<uint32_t> shown = windowPixels();
      ASSERT_EQ(at(shown, 20, 20), kGround) << "no frame read from the window";
      // The cursor shows where it went and no longer where it was.
      if (n == 1 && !move.sceneDrawn) {
        EXPECT_NE(at(shown, move.toX, move.toY), kGround);
        EXPECT_EQ(at(shown, move.fromX, move.fromY), kGround);
      }
      EXPECT_TRUE(samePicture(shown, presentWhole()));
    }
    EXPECT_EQ(drawn, move.sceneDrawn);
  }
}

TEST_F(PointerFrameTest, AFrameDrawsAgainOnlyWhereTheSceneChanged) {
  constexpr int kFramesAfter = 35;
  const int compared[] = {1, 20, 35};
  struct Change {
    const char* what;
    int fromX, fromY;
    std::function<void()> change;  // once settled
    int toX, toY;                  // the pointer then
    Box within;                    // where every frame's drawing lies
  };
  const Change changes[] = {
      {"nothing: the scene drawn again as it was", 400, 200,
       [this] { harness->manager().MarkAllDirty(); }, 400, 200, {0, 0, 0, 0}},
      // Only a widget over the scene asks to be drawn: the frame still holds the whole scene,
      // which has not changed.
      {"the hint button alone asking to be drawn", 400, 200,
       [this] { board().hintButton->dirty = true; }, 400, 200, {0, 0, 0, 0}},
      // The door (600, 300)-(700, 400); its label follows the pointer within it.
      {"the door's label moving with the pointer", 650, 350, nullptr, 670, 360,
       {560, 250, 900, 460}},
      // The vase's 64 x 64 picture at (150, 150), and a pixel round it for the filtering.
      {"the vase fading out", 400, 200,
       [this] {
         for (CDrawableObject* object : board().scene.objects)
           if (object->GetName() == "vase") object->FadeOut(1, 0, true);
       },
       400, 200, {149, 149, 215, 215}},
      // The hint button in the screen's bottom right corner.
      {"the hint button starting its recharge", 400, 200,
       [this] { board().hintRecharge.timer = 0; }, 400, 200, {800, 560, 1024, 768}},
      // The hint button's 140 x 120 picture in the bottom right corner, and the face over it
      // at (875, 619), whose eyes pulse under the pointer.
      {"the pointer onto the hint button", 400, 200, nullptr, 950, 700, {874, 618, 1024, 768}},
      // The panel's 100 pixels high band at the bottom of the screen.
      {"the panel rising", 400, 200, nullptr, 400, 740, {0, 560, 1024, 768}},
  };
  enter();
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    settleAt(change.fromX, change.fromY);
    if (::testing::Test::HasFatalFailure()) return;
    if (change.change) change.change();
    harness->moveMouse(change.toX, change.toY);
    int framesDrawn = 0;
    for (int n = 1; n <= kFramesAfter; ++n) {
      SCOPED_TRACE(n);
      frame();
      std::vector<Box> boxes;
      if (presented) {
        ++framesDrawn;
        EXPECT_TRUE(lastDamage(&boxes)) << "the frame was drawn whole";
        for (const Box& box : boxes) {
          EXPECT_TRUE(box.x1 >= change.within.x1 && box.y1 >= change.within.y1 &&
                      box.x2 <= change.within.x2 && box.y2 <= change.within.y2)
              << "drawn again: (" << box.x1 << ", " << box.y1 << ")-(" << box.x2 << ", "
              << box.y2 << ")";
        }
      }
      if (std::find(std::begin(compared), std::end(compared), n) == std::end(compared)) continue;
      EXPECT_TRUE(samePicture(windowPixels(), presentWhole()));
    }
    EXPECT_GT(framesDrawn, 0) << "nothing was drawn";
  }
}

}  // namespace
