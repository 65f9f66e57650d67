// The Direct3D vertex batches on the test runtime: the ring of runs, the three vertex
// kinds with their coordinates, texture coordinates and colours, the static mesh, and the
// primitives that can never fit. Both versions run every test.
#include "engine/d3d/KBatchD3D.h"

#include "engine/KInput.h"
#include "engine/d3d/KWindowD3D.h"
#include "tests/support/Direct3DVersions.h"
#include "tests/support/FakeDirect3D.h"
#include "tests/support/FakeInput.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedDisplayMode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace d3d;

// Fixture typed on the Direct3D version. SetUp opens a 1024x768 windowed window with aspect
// correction on the fake runtime and makes a 64x64 picture. TearDown frees the picture before the
// window, then requires that the fake runtime holds no live objects and recorded no violations.
template <class Api>
class KBatchD3DTest : public ::testing::Test {
 protected:
  using Batch = KBatchD3DBackend<Api>;
  using Picture = KGraphicD3DBackend<Api>;

  test::LogCapture log;
  test::FakeInput input;
  // This display mode is what makes the full-screen window reopened by
  // PreTransformedVerticesFollowTheScreensBars pillarbox.
  test::ScopedDisplayMode display{1920, 1080};
  std::unique_ptr<test::FakeDirect3D> fake = std::make_unique<test::FakeDirect3D>();
  std::unique_ptr<KWindowD3DBackend<Api>> window;
  std::unique_ptr<Picture> picture;
  std::vector<uint32_t> pixels = std::vector<uint32_t>(64 * 64, 0xFFFFFFFF);

  void SetUp() override { open(true); }
  void TearDown() override {
    picture.reset();
    window.reset();
    EXPECT_EQ(fake->liveObjects(), 0);
    EXPECT_TRUE(fake->violations().empty()) << fake->violations().front();
    RendererKind = -1;
  }
  // Releases the picture before the window it was made on, then makes both again, so a test can
  // reopen full screen.
  void open(bool windowed) {
    picture.reset();
    // rendererKindOf<Api> picks the renderer kind that matches this fixture's backend type, which
    // the cast assumes.
    window.reset(static_cast<KWindowD3DBackend<Api>*>(createKWindow(test::rendererKindOf<Api>(), true)));
    window->setAspectCorrection(true);
    ASSERT_TRUE(window->createGameWindow(1024, 768, 32, windowed, "batches", 0));
    picture = std::make_unique<Picture>();
    ASSERT_TRUE(picture->makePictureFromArray(pixels.data(), 64, 64, true, true, false, nullptr));
  }
  // Ends the frame as the window does, so the next run starts the ring afresh.
  void endFrame() { window->flipBackBuffer(false); }
};

// Both Direct3D versions run every test, named by Direct3DVersionNames.
TYPED_TEST_SUITE(KBatchD3DTest, test::Direct3DVersions, test::Direct3DVersionNames);

TYPED_TEST(KBatchD3DTest, BuffersTakeTheirKindsSizeAndFormat) {
  struct Row {
    const char* name;
    std::function<bool(KBatch&)> allocate;
    bool made;
    int kind, capacity;
    std::string created;  // length, usage, format, pool
  };
  // Each byte length is capacity times a per-vertex size. Quads take six vertices each, so 200
  // quads give 1200 vertices and 1200 * 24 = 28800 bytes. Pre-transformed gives 500 * 28 = 14000,
  // and the static mesh 24 * 32 = 768. Only the static mesh is created with usage 8 rather than
  // 520. Kind 3 is refused with no buffer created.
  const Row rows[] = {
      {"quads", [](KBatch& b) { return b.allocateQuads(200); }, true, 1, 1200, "28800 520 322 0"},
      {"pre-transformed", [](KBatch& b) { return b.allocateBuffer(500, 0); }, true, 0, 500,
       "14000 520 324 0"},
      {"static mesh", [](KBatch& b) { return b.allocateBuffer(24, 2); }, true, 2, 24,
       "768 8 274 0"},
      {"kind 3", [](KBatch& b) { return b.allocateBuffer(24, 3); }, false, -1, 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    typename TestFixture::Batch batch;
    this->fake->clearCalls();
    EXPECT_EQ(row.allocate(batch), row.made);
    EXPECT_EQ(batch.kind, row.kind);
    EXPECT_EQ(batch.capacity, row.capacity);
    EXPECT_EQ(batch.vertexBuffer != nullptr, row.made);
    const std::vector<std::string> created =
        row.made ? std::vector<std::string>{row.created} : std::vector<std::string>{};
    EXPECT_EQ(this->fake->callsOf("CreateVertexBuffer"), created);
  }

  // A refused buffer is logged; the batch then stays closed and adds nothing.
  this->fake->failCall("CreateVertexBuffer", 1, D3DERR_OUTOFVIDEOMEMORY);
  typename TestFixture::Batch refused;
  // allocateQuads still reports success, and the log counts the request as 10 quads * 6 = 60
  // vertices.
  EXPECT_TRUE(refused.allocateQuads(10));
  EXPECT_TRUE(this->log.contains(std::string(TypeParam::kLogPrefix) +
                                 ": CreateVertexBuffer returned 0x8876017C for 60 DYNL vertices, "
                                 "error"));
  refused.beginBatch(this->picture.get());
  EXPECT_FALSE(refused.open);
}

TYPED_TEST(KBatchD3DTest, AFullBufferDrawsTheRunAndStartsAgainAtTheFront) {
  typename TestFixture::Batch batch;
  ASSERT_TRUE(batch.allocateBuffer(500, 0));
  this->fake->clearCalls();
  batch.beginBatch(this->picture.get());
  // 500 vertices hold 83 six-vertex quads (498). The 84th does not fit, so the 83 are drawn as 166
  // triangles and the 84th is written at the front, leaving first 0 and count 6.
  for (int i = 0; i < 84; ++i) batch.blitRect(0, 0, 8, 8, float(i), 7, false, false);
  ASSERT_EQ(this->fake->countOf("DrawPrimitive"), 1);
  EXPECT_EQ(this->fake->draws().at(0).primitives, 166u);
  // 0x144 is 324, the format the pre-transformed buffer was created with.
  EXPECT_EQ(this->fake->draws()[0].fvf, DWORD(0x144));
  EXPECT_EQ(batch.first, 0);
  EXPECT_EQ(batch.count, 6);
  EXPECT_EQ(batch.screenVertices[0].x, 83 - 0.5f) << "the 84th quad at the front";
  batch.endBatch();
  EXPECT_EQ(this->fake->countOf("DrawPrimitive"), 2);
  // Both runs started the ring afresh; a second run of the frame appends.
  batch.beginBatch(this->picture.get());
  batch.drawRect(0, 0, 4, 4, 1, 1, 1, 1);
  batch.endBatch();
  const std::string discard = "0 0 8192", noOverwrite = "0 0 4096";
  // The first two runs lock with the discard flags. The third is appended behind the second run's
  // six vertices and locks with noOverwrite, after which first is 6 + 6 = 12.
  EXPECT_EQ(this->fake->callsOf("Lock"), (std::vector<std::string>{discard, discard, noOverwrite}));
  EXPECT_EQ(batch.first, 12);
  this->endFrame();
  EXPECT_EQ(batch.first, 0) << "a new frame starts the ring again";
}

TYPED_TEST(KBatchD3DTest, VerticesOfEachKind) {
  typename TestFixture::Batch screen, world;
  ASSERT_TRUE(screen.allocateBuffer(60, 0));
  ASSERT_TRUE(world.allocateQuads(10));
  screen.beginBatch(this->picture.get());
  world.beginBatch(this->picture.get());

  // Source columns 0 to 32 of the 64-texel texture, mirrored.
  screen.blitRect(0, 0, 32, 16, 10, 20, true, false);
  // Mirroring swaps u, so the first vertex takes 32 / 64 = 0.5 and the next takes 0. Positions
  // shift half a pixel: 10 - 0.5 = 9.5, and the bottom-right y is 20 + 16 - 0.5 = 35.5.
  EXPECT_EQ(screen.screenVertices[0].u, 0.5f);
  EXPECT_EQ(screen.screenVertices[1].u, 0.0f);
  EXPECT_EQ(screen.screenVertices[0].x, 9.5f);
  EXPECT_EQ(screen.screenVertices[4].y, 35.5f) << "bottom-right";
  EXPECT_EQ(screen.screenVertices[0].rhw, 1.0f);

  // In world units y grows upward.
  world.drawTriangle(10, 20, 30, 20, 10, 40, 1, 1, 1, 1);
  // World y is negated after the half-pixel shift, so 20 - 0.5 becomes -19.5.
  EXPECT_EQ(world.worldVertices[0].x, 9.5f);
  EXPECT_EQ(world.worldVertices[0].y, -19.5f);
  EXPECT_EQ(world.worldVertices[0].z, 0.0f);
  EXPECT_EQ(world.count, 3);

  // A rotation of 0 is the zoom alone.
  screen.count = 0;
  screen.blitAlphaRectZoom(0, 0, 32, 16, 10, 20, 1.5f, 0.5f, 3, 4);
  const std::vector<KD3DScreenVertex> zoomed(screen.screenVertices.begin(),
                                             screen.screenVertices.begin() + 6);
  screen.count = 0;
  screen.blitAlphaRectFx(0, 0, 32, 16, 10, 20, 0, 1.5f, 0.5f, false, false, 3, 4);
  // The two calls must write the same six vertices byte for byte.
  EXPECT_EQ(std::memcmp(zoomed.data(), screen.screenVertices.data(), sizeof(KD3DScreenVertex) * 6),
            0);
  EXPECT_EQ(zoomed[0].x, 9.5f + (16 + 3) * -0.5f) << "the pivot stays";

  // Perspective triangles keep their depth; the other kinds take none.
  screen.count = 0;
  // The third value of each corner, 0.25 for the first, is stored as both z and rhw.
  screen.blitTriangle(0, 0, 8, 0, 0, 8, 1, 2, 0.25f, -4, 3, 4, 0.5f, 2, 5, 6, 0.75f, 1);
  EXPECT_EQ(screen.screenVertices[0].z, 0.25f);
  EXPECT_EQ(screen.screenVertices[0].rhw, 0.25f);
  const int before = world.count;
  world.blitTriangle(0, 0, 8, 0, 0, 8, 1, 2, 0.25f, 4, 3, 4, 0.5f, 2, 5, 6, 0.75f, 1);
  EXPECT_EQ(world.count, before);

  // Nothing is added with alpha 0, without an open run, or from a null picture.
  const int added = world.count;
  world.drawRect(0, 0, 4, 4, 1, 1, 1, 0);
  world.blitAlphaRectFx(0, 0, 4, 4, 0, 0, 0, 1, 0, false, false, 0, 0);
  EXPECT_EQ(world.count, added);
  world.endBatch();
  // After endBatch count is back to 0. A null picture leaves the run closed, so the blitRect below
  // adds nothing.
  world.beginBatch(nullptr);
  EXPECT_FALSE(world.open);
  world.blitRect(0, 0, 4, 4, 0, 0, false, false);
  EXPECT_EQ(world.count, 0);
  screen.endBatch();
}

TYPED_TEST(KBatchD3DTest, ColoursAreHeldToTheirRange) {
  typename TestFixture::Batch batch;
  ASSERT_TRUE(batch.allocateBuffer(60, 0));
  this->picture->setBlitColor(1, 0.5f, 1, 1);
  batch.beginBatch(this->picture.get());
  struct Row {
    const char* name;
    std::function<void()> add;
    uint32_t colour;
  };
  // Colours are packed with alpha in the top byte, and each channel is held to 1 before scaling to
  // 255, so red 2 gives 0xFF. The coloured triangle's green of 1 comes out 0x7F, matching the 0.5
  // green of the picture's blit colour set above. The shaded triangle's values of 4 still give
  // opaque white.
  const Row rows[] = {
      {"a filled rectangle", [&] { batch.drawRect(0, 0, 4, 4, 2, 0, 0, 1); }, 0xFFFF0000},
      {"a coloured triangle",
       [&] {
         batch.blitColoredTriangle(0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 3, 1, 0, 1, 0, 0, 1, 3, 1, 0, 0,
                                   1, 0, 1, 3, 1, 0);
       },
       0xFFFF7F00},
      {"a shaded triangle",
       [&] {
         batch.blitShadedTriangle(0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 4, 1, 0, 0, 1, 4, 0, 1, 0, 1, 4);
       },
       0xFFFFFFFF},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // count is reset so each row's first vertex lands at index 0.
    batch.count = 0;
    row.add();
    EXPECT_EQ(batch.screenVertices[0].colour, row.colour);
  }
  batch.endBatch();
}

TYPED_TEST(KBatchD3DTest, PreTransformedVerticesFollowTheScreensBars) {
  this->open(false);
  ASSERT_TRUE(this->window->aspectCorrected);
  ASSERT_GT(this->window->offsetX, 0) << "a pillarbox on the wide display";
  typename TestFixture::Batch screen, world;
  ASSERT_TRUE(screen.allocateBuffer(6, 0));
  ASSERT_TRUE(world.allocateBuffer(6, 1));
  screen.beginBatch(this->picture.get());
  world.beginBatch(this->picture.get());
  screen.blitRect(0, 0, 8, 8, 10, 20, false, false);
  world.blitRect(0, 0, 8, 8, 10, 20, false, false);
  const float scale = this->window->scale;
  // Pre-transformed vertices take the window's scale and bar offset after the half-pixel shift,
  // while world vertices stay in game units.
  EXPECT_FLOAT_EQ(screen.screenVertices[0].x, 9.5f * scale + float(this->window->offsetX));
  EXPECT_FLOAT_EQ(screen.screenVertices[0].y, 19.5f * scale + float(this->window->offsetY));
  EXPECT_EQ(world.worldVertices[0].x, 9.5f) << "the view maps world units";
  screen.endBatch();
  world.endBatch();
}

TYPED_TEST(KBatchD3DTest, TheStaticMeshIsStoredReversedAndDrawnByRange) {
  typename TestFixture::Batch mesh;
  ASSERT_TRUE(mesh.allocateBuffer(24, 2));
  mesh.beginStaticUpdate();
  ASSERT_NE(mesh.staticData, nullptr);
  // Each triangle's three corners are stored in reverse: vertices 0, 1, 2 land as 2, 1, 0 and 3,
  // 4, 5 as 5, 4, 3, so stored[5] is 3.
  for (int i = 0; i < 24; ++i) mesh.setStaticVertex(i, float(i), 0, 0, 0, 0, 1, 0, 0);
  const auto* stored = static_cast<const KD3DMeshVertex*>(mesh.staticData);
  EXPECT_EQ(stored[0].x, 2);
  EXPECT_EQ(stored[1].x, 1);
  EXPECT_EQ(stored[2].x, 0);
  EXPECT_EQ(stored[5].x, 3);
  this->fake->clearCalls();
  mesh.drawStatic(0, 24, this->picture.get());
  EXPECT_EQ(this->fake->countOf("DrawPrimitive"), 0) << "not while locked";
  mesh.endStaticUpdate();
  // The range -5 to 30 is cut to the 24 stored vertices, which is 8 triangles, drawn from vertex 0
  // whose stored x is 2.
  mesh.drawStatic(-5, 30, this->picture.get());
  ASSERT_EQ(this->fake->draws().size(), 1u);
  EXPECT_EQ(this->fake->draws()[0].primitives, 8u);
  // 0x112 is 274, the format the static mesh was created with.
  EXPECT_EQ(this->fake->draws()[0].fvf, DWORD(0x112));
  float x = -1;
  std::memcpy(&x, this->fake->draws()[0].vertices.data(), sizeof x);
  EXPECT_EQ(x, 2) << "from vertex 0";
  mesh.drawStatic(30, 3, this->picture.get());
  // A start of 30 is past the 24 vertices, and a count of 2 is short of a triangle, so neither
  // draws.
  mesh.drawStatic(0, 2, this->picture.get());
  EXPECT_EQ(this->fake->draws().size(), 1u) << "past the end, or not a triangle";
}

TYPED_TEST(KBatchD3DTest, PrimitivesThatCanNeverFitAreDropped) {
  // The last triangle of a capacity of 4 has one corner: the others would lie past it.
  typename TestFixture::Batch mesh;
  ASSERT_TRUE(mesh.allocateBuffer(4, 2));
  mesh.beginStaticUpdate();
  for (int i = 0; i < 4; ++i) mesh.setStaticVertex(i, 7, 7, 7, 0, 0, 1, 0, 0);
  mesh.endStaticUpdate();

  struct Row {
    const char* name;
    int capacity;
    std::function<void(KBatch&)> add;
  };
  // Capacity 5 is below the six vertices a rectangle or quad takes, and 2 is below a triangle's
  // three. Each is added twice, and neither attempt is kept or drawn.
  const Row rows[] = {
      {"a rectangle into 5", 5, [](KBatch& b) { b.drawRect(0, 0, 4, 4, 1, 1, 1, 1); }},
      {"a quad into 5", 5,
       [](KBatch& b) { b.blitArbitraryQuad(0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 4, 0, 4, 4, 0, 4); }},
      {"a triangle into 2", 2, [](KBatch& b) { b.drawTriangle(0, 0, 4, 0, 0, 4, 1, 1, 1, 1); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    typename TestFixture::Batch batch;
    ASSERT_TRUE(batch.allocateBuffer(row.capacity, 0));
    this->fake->clearCalls();
    batch.beginBatch(this->picture.get());
    row.add(batch);
    row.add(batch);
    batch.endBatch();
    EXPECT_EQ(batch.count, 0);
    EXPECT_EQ(this->fake->countOf("DrawPrimitive"), 0);
  }
}

}  // namespace
