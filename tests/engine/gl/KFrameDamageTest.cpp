// A render target that keeps its frames as lists draws each frame again only where it
// differs from the last one, and still shows what the same frames drawn whole show.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/KBatchGL.h"
#include "engine/gl/KGLDrawing.h"
#include "engine/gl/KGraphicGL.h"
#include "tests/support/GLWindowTest.h"

namespace {

constexpr int kSide = 64;
constexpr int kWholeX = 100;  // where the target drawn whole is shown
const uint32_t kGrey = test::rgba(60, 60, 60), kRed = test::rgba(255, 0, 0);
const uint32_t kGreen = test::rgba(0, 255, 0);

struct Box {
  int x1, y1, x2, y2;
};

class KFrameDamageDraw : public test::GLWindowTest {
 protected:
  void SetUp() override {
    test::GLWindowTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(kept.makeRenderTarget(kSide, kSide, 0, false, false));
    ASSERT_TRUE(whole.makeRenderTarget(kSide, kSide, 0, false, false));
    ASSERT_TRUE(kept.keepFrameDamage(true));
    background = picture(kSide, kSide, kGrey);
    marker = picture(8, 8, kRed);
  }

  std::unique_ptr<KGraphicGL> picture(int w, int h, uint32_t colour, bool alpha = false) {
    arrays.emplace_back(size_t(w) * size_t(h), colour);
    auto made = std::make_unique<KGraphicGL>();
    EXPECT_TRUE(made->makePictureFromArray(arrays.back().data(), w, h, true, alpha, false, nullptr));
    return made;
  }
  // The marker's pixels all of one colour, uploaded again.
  void repaintMarker(uint32_t colour) {
    std::fill(arrays[kMarker].begin(), arrays[kMarker].end(), colour);
    ASSERT_TRUE(marker->reloadPictureFromArray());
  }
  static constexpr size_t kMarker = 1;  // the marker's array, made second

  // One frame into both targets, each then copied onto the window as a present does.
  void frame(const std::function<void()>& draw) {
    clear(0, 0, 0);
    for (KGraphicGL* target : {&kept, &whole}) {
      target->beginRenderToTarget();
      draw();
      target->endRenderToTarget();
      target->blitRect(0, 0, kSide, kSide, target == &kept ? 0 : kWholeX, 0, false, false);
    }
  }

  // The pixels where the kept target differs from the one drawn whole.
  int differing() {
    const std::vector<uint32_t> shown = pixels();
    int count = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        count += shown[size_t(y * gameWidth + x)] != shown[size_t(y * gameWidth + x + kWholeX)];
    return count;
  }

  KGraphicGL kept, whole;
  std::unique_ptr<KGraphicGL> background, marker;
  std::vector<std::vector<uint32_t>> arrays;
};

TEST_F(KFrameDamageDraw, AFrameIsDrawnAgainOnlyWhereItDiffersAndShowsWhatAWholeFrameShows) {
  KBatchGL batch;
  ASSERT_TRUE(batch.allocateQuads(4));
  auto particles = [&](float x) {
    batch.beginBatch(marker.get());
    batch.blitAlphaRectFx(0, 0, 8, 8, 40, 40, 0, 1, 1, false, false, 0, 0);
    batch.blitAlphaRectFx(0, 0, 8, 8, x, 50, 0, 1, 0.5f, false, false, 0, 0);
    batch.endBatch();
  };
  auto mask = picture(8, 8, test::rgba(0, 255, 0, 128), true);
  // A target drawn within the frame and shown in it, as a dialog's snapshot is.
  KGraphicGL snapshot;
  ASSERT_TRUE(snapshot.makeRenderTarget(16, 16, 0, false, false));
  auto snapshotOf = [&](KGraphicGL* content) {
    snapshot.beginRenderToTarget();
    content->blitRect(0, 0, 8, 8, 4, 4, false, false);
    snapshot.endRenderToTarget();
    snapshot.blitRect(0, 0, 16, 16, 30, 30, false, false);
  };
  auto greenMarker = picture(8, 8, kGreen);
  auto glow = picture(8, 8, test::rgba(255, 0, 0, 128), true);
  glow->setAlphaMode(0);
  // Blended two ways one after the other: each draw with its own blend.
  auto glowUnderMask = [&](float x) {
    glow->blitAlphaRect(0, 0, 8, 8, x, 10, false, false);
    mask->blitAlphaRect(0, 0, 8, 8, 14, 10, false, false);
  };
  // Clipped short of its right and bottom edges, over the green marker when there is one.
  auto clippedMarker = [&](bool green) {
    if (green) greenMarker->blitRect(0, 0, 8, 8, 12, 12, false, false);
    window().setClipRect(true, 0, 0, 14, 14);
    marker->blitRect(0, 0, 8, 8, 10, 10, false, false);
    window().setClipRect(false, 0, 0, 0, 0);
  };
  struct Case {
    const char* what;
    std::function<void()> first, between, second;
    bool drawnWhole;
    Box within;  // every rectangle drawn again in the second frame; none when empty
  };
  const Case cases[] = {
      {"nothing changed", [&] { marker->blitRect(0, 0, 8, 8, 10, 10, false, false); }, nullptr,
       [&] { marker->blitRect(0, 0, 8, 8, 10, 10, false, false); }, false, {0, 0, 0, 0}},
      // Both places: where it was shows the background again.
      {"a picture moved", [&] { marker->blitRect(0, 0, 8, 8, 10, 10, false, false); }, nullptr,
       [&] { marker->blitRect(0, 0, 8, 8, 30, 20, false, false); }, false, {9, 9, 39, 29}},
      {"a picture gone", [&] { marker->blitRect(0, 0, 8, 8, 10, 10, false, false); }, nullptr,
       [] {}, false, {9, 9, 19, 19}},
      {"a picture's pixels uploaded again", [&] { marker->blitRect(0, 0, 8, 8, 10, 10, false, false); },
       [&] { repaintMarker(kGreen); },
       [&] { marker->blitRect(0, 0, 8, 8, 10, 10, false, false); }, false, {9, 9, 19, 19}},
      {"a picture fading", [&] { marker->blitAlphaRect(0, 0, 8, 8, 20, 20, false, false); },
       nullptr, [&] { marker->blitAlphaRectFx(0, 0, 8, 8, 20, 20, 0, 1, 0.5f, false, false, 0, 0); },
       false, {19, 19, 29, 29}},
      // A line has no area: its pixels lie round it.
      {"a line moved", [&] { marker->drawLine(5, 30, 50, 30, 1, 1, 1, 1); }, nullptr,
       [&] { marker->drawLine(5, 40, 50, 40, 1, 1, 1, 1); }, false, {3, 27, 52, 43}},
      // The batch is one draw: its box, from the first particle to the moved one.
      {"one of a batch's particles moved", [&] { particles(10); }, nullptr, [&] { particles(20); },
       false, {9, 39, 49, 59}},
      // Drawn before and after its pixels change within one frame: the list cannot hold both.
      {"a picture changed between two of its draws",
       [&] { marker->blitRect(0, 0, 8, 8, 10, 10, false, false); }, nullptr,
       [&] {
         repaintMarker(kRed);
         marker->blitRect(0, 0, 8, 8, 10, 10, false, false);
         repaintMarker(kGreen);
         marker->blitRect(0, 0, 8, 8, 30, 30, false, false);
       },
       true, {0, 0, kSide, kSide}},
      {"a target's pixels drawn again", [&] { snapshotOf(marker.get()); }, nullptr,
       [&] { snapshotOf(greenMarker.get()); }, false, {29, 29, 47, 47}},
      {"pictures blended differently, one moved", [&] { glowUnderMask(10); }, nullptr,
       [&] { glowUnderMask(12); }, false, {9, 9, 21, 19}},
      // Drawn again beside the clipped picture: outside its clip it stays unseen.
      {"a clipped picture beside a new one", [&] { clippedMarker(false); }, nullptr,
       [&] { clippedMarker(true); }, false, {11, 11, 21, 21}},
      // Two textures at once are more than the list holds: the frame is drawn as it comes.
      {"a picture drawn through a mask", [&] { marker->blitRect(0, 0, 8, 8, 10, 10, false, false); },
       nullptr,
       [&] {
         marker->blitRect(0, 0, 8, 8, 10, 10, false, false);
         marker->blitRectWithMask(0, 0, 8, 8, mask.get(), 0, 0, 8, 8, 30, 30, 38, 38, false, false);
         marker->blitRect(0, 0, 8, 8, 20, 40, false, false);
       },
       true, {0, 0, kSide, kSide}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    repaintMarker(kRed);
    kept.forgetFrameDamage();
    frame([&] {
      background->blitRect(0, 0, kSide, kSide, 0, 0, false, false);
      c.first();
    });
    EXPECT_EQ(differing(), 0);
    if (c.between) c.between();
    frame([&] {
      background->blitRect(0, 0, kSide, kSide, 0, 0, false, false);
      c.second();
    });
    EXPECT_EQ(differing(), 0) << "pixels differ from the frame drawn whole";
    const KFrameDamage& damage = KGLDrawing::current().damage;
    EXPECT_EQ(damage.lastDrawnWhole(), c.drawnWhole);
    if (c.within.x2 == 0) {
      EXPECT_TRUE(damage.lastDamage().empty());
    }
    for (const KDamageRect& r : damage.lastDamage())
      EXPECT_TRUE(r.x1 >= c.within.x1 && r.y1 >= c.within.y1 && r.x2 <= c.within.x2 &&
                  r.y2 <= c.within.y2)
          << "drawn again: (" << r.x1 << ", " << r.y1 << ")-(" << r.x2 << ", " << r.y2 << ")";
  }
}

}  // namespace
