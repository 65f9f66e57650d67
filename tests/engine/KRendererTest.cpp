/*
 * Tests the renderer factories, which build windows, pictures and batches for the kind held in the
 * global RendererKind. createKWindow sets the kind for a known kind, even when the window is
 * thrown away. createKGraphic and createKBatch follow the kind and give null while it is -1. The
 * fixture resets RendererKind to -1 around every test. The tests also check the static
 * live-instance lists of pictures and batches and the ActiveWindow global.
 */
#include "engine/KRenderer.h"

#include "engine/KBatch.h"
#include "engine/KGraphic.h"
#include "engine/KWindow.h"
#include "engine/d3d/KGraphicD3D.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingRenderer.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class KRendererTest : public ::testing::Test {
 protected:
  // Each test starts and ends with no kind chosen, so one test's choice can't carry into the next.
  void SetUp() override { RendererKind = -1; }
  void TearDown() override { RendererKind = -1; }
};

TEST_F(KRendererTest, NothingIsMadeBeforeAKindIsChosen) {
  EXPECT_EQ(createKGraphic(), nullptr);
  EXPECT_EQ(createKBatch(), nullptr);
}

TEST_F(KRendererTest, UnknownKindGivesNullAndKeepsThePreviousKind) {
  test::RecordingRenderer renderer;  // selects OpenGL
  // Kinds 2 and -1 give no window and leave the OpenGL kind in place, so pictures still come from
  // the recording renderer.
  EXPECT_EQ(createKWindow(KRendererKind(2), true), nullptr);
  EXPECT_EQ(createKWindow(KRendererKind(-1), true), nullptr);
  EXPECT_EQ(RendererKind, K_RENDERER_OPENGL);
  std::unique_ptr<KGraphic> picture(createKGraphic());
  EXPECT_NE(dynamic_cast<test::RecordingGraphic*>(picture.get()), nullptr);
}

TEST_F(KRendererTest, Direct3DWindowsAreMadeButCannotOpenWithoutARuntime) {
  test::LogCapture capture;
  for (KRendererKind kind : {K_RENDERER_DIRECT3D9, K_RENDERER_DIRECT3D8}) {
    std::unique_ptr<KWindow> window(createKWindow(kind, true));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(RendererKind, kind);
    // No Direct3D runtime is present here, so opening the game window fails and logs the missing
    // library, though the window object itself exists.
    EXPECT_FALSE(window->createGameWindow(640, 480, 32, true, "absent", 0));
    // Their pictures and batches are made, and stay empty without a device.
    std::unique_ptr<KGraphic> picture(createKGraphic());
    std::unique_ptr<KBatch> batch(createKBatch());
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(batch, nullptr);
    // Without a device, a render target can't be made. Allocating quads still succeeds, and a
    // batch can still be begun, drawn into and ended.
    EXPECT_FALSE(picture->makeRenderTarget(64, 64, true, true, false));
    EXPECT_TRUE(batch->allocateQuads(4));
    batch->beginBatch(picture.get());
    batch->blitRect(0, 0, 4, 4, 0, 0, false, false);
    batch->endBatch();
  }
  EXPECT_TRUE(capture.contains("D3D9: couldn't open d3d9.dll, ERROR"));
  EXPECT_TRUE(capture.contains("D3D8: couldn't open d3d8.dll, ERROR"));
}

TEST_F(KRendererTest, PicturesAndBatchesFollowTheLastKindAskedFor) {
  test::RecordingRenderer renderer;
  std::unique_ptr<KWindow> window(createKWindow(K_RENDERER_OPENGL, true));
  ASSERT_NE(window, nullptr);
  // Making a Direct3D 9 window and deleting it at once still switches the kind, so the next
  // picture is a Direct3D 9 one.
  delete createKWindow(K_RENDERER_DIRECT3D9, true);
  std::unique_ptr<KGraphic> picture(createKGraphic());
  EXPECT_NE(dynamic_cast<KGraphicD3D9*>(picture.get()), nullptr)
      << "the discarded Direct3D window still chose the kind";
  // A new OpenGL window switches the kind back before the batch is made.
  std::unique_ptr<KWindow> again(createKWindow(K_RENDERER_OPENGL, false));
  std::unique_ptr<KBatch> batch(createKBatch());
  EXPECT_NE(batch, nullptr);
}

TEST_F(KRendererTest, LivePicturesAndBatchesAreListedUntilDeleted) {
  test::RecordingRenderer renderer;
  // Counts are taken relative to what is already live, since the lists are static and shared
  // across tests.
  int pictures = KGraphic::liveInstances.count, batches = KBatch::liveInstances.count;
  std::unique_ptr<KGraphic> a(createKGraphic()), b(createKGraphic());
  std::unique_ptr<KBatch> batch(createKBatch());
  EXPECT_EQ(KGraphic::liveInstances.count, pictures + 2);
  // Each new picture is linked last. Deleting b unlinks it, which makes a the last again.
  EXPECT_EQ(KGraphic::liveInstances.last, b.get());
  EXPECT_EQ(KBatch::liveInstances.count, batches + 1);
  b.reset();
  EXPECT_EQ(KGraphic::liveInstances.last, a.get());
  a.reset();
  batch.reset();
  EXPECT_EQ(KGraphic::liveInstances.count, pictures);
  EXPECT_EQ(KBatch::liveInstances.count, batches);
}

TEST_F(KRendererTest, ActiveWindowIsTheLastCreatedAndClearedOnDestruction) {
  test::RecordingRenderer renderer;
  std::unique_ptr<KWindow> window(createKWindow(K_RENDERER_OPENGL, true));
  // The constructor alone does not set ActiveWindow. createGameWindow sets it, and the destructor
  // clears it.
  EXPECT_EQ(ActiveWindow, nullptr) << "nothing is opened before createGameWindow";
  ASSERT_TRUE(window->createGameWindow(800, 600, -1, true, "Game", 0));
  EXPECT_EQ(ActiveWindow, window.get());
  window.reset();
  EXPECT_EQ(ActiveWindow, nullptr);
}

}  // namespace
