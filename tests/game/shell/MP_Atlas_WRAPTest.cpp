/*
 * Tests the particle atlas page. Textures are copied into the page by rectangle, scaled by nearest
 * sample and cut at the page edges. A batcher turns each particle quad into two triangles in the
 * shared ParticleVertexBuffer and draws them 250 quads at a time. Drawing and blending go through
 * the Graphics that ParticleGraphicsScope puts on the device, and without one nothing is batched.
 * The fixture initialises MP_Manager with an MP_Platform_WINDOWS, the renderer records the calls
 * the tests count, and texture files are written through the fixture.
 */
#include "game/shell/MP_Atlas_WRAP.h"

#include "framework/graphics/VoroImage.h"
#include "game/shell/MP_Platform_WINDOWS.h"
#include "tests/game/shell/ParticleGameFixture.h"
#include "tests/support/GraphicsChecks.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

using test::rgba;
using Voro::Graphics;
using Voro::MP_Atlas_WRAP;
using Voro::ParticleGraphicsScope;
using Voro::ParticleTriangleCount;
using Voro::ParticleVertexBuffer;

using namespace test::colours;

// All four channels are 9, unlike any test colour and unlike transparent black, so pixels that no
// call touched stand out.
constexpr uint32_t kGrey = rgba(9, 9, 9, 9);

// A 4 by 4 square whose corners sit at (0, 0), (4, 0), (4, 4) and (0, 4) from (x, y), with texture
// coordinates 0 to 1. The colour defaults to opaque grey.
MP_Quad QuadAt(float x, float y, uint32_t color = 0xFF808080) {
  return {{{x, y, 0, 0}, {x + 4, y, 1, 0}, {x + 4, y + 4, 1, 1}, {x, y + 4, 0, 1}}, color};
}

MP_TextureRequest Request(const std::string& file, int x, int y, int width, int height) {
  MP_TextureRequest request;
  request.file = file;
  request.x = x;
  request.y = y;
  request.width = width;
  request.height = height;
  return request;
}

class AtlasTest : public test::ParticleGameTest {
 protected:
  AtlasTest() {
    MP_Manager::GetInstance().Init(new Voro::MP_Platform_WINDOWS, 1, 0, 2, 1024, 1024, 1, 1.0f,
                                   0.1f, 1);
  }

  // An 8 x 8 page whose every pixel is grey, so that untouched pixels show.
  std::unique_ptr<MP_Atlas_WRAP> GreyPage() {
    auto page = std::make_unique<MP_Atlas_WRAP>(8, 8, "");
    std::vector<uint32_t> grey(64, kGrey);
    page->GetImage()->SetBits(grey.data(), 8, 8);
    return page;
  }
  // Reads the page row by row, so it is valid only for the 8-pixel-wide grey page.
  static uint32_t At(MP_Atlas_WRAP& page, int x, int y) { return page.GetImage()->GetBits()[y * 8 + x]; }
  static std::vector<uint32_t> Pixels(MP_Atlas_WRAP& page) { return test::pixelsOf(*page.GetImage()); }

  size_t Batches() const { return renderer.count("beginBatch"); }
  // The recording pictures are tiled, which draws each triangle as a quad.
  size_t Triangles() const {
    return renderer.count("blitColoredTriangle") + renderer.count("blitArbitraryQuad");
  }
};

TEST_F(AtlasTest, BlankPageIsTransparentBlackOfItsSize) {
  MP_Atlas_WRAP page(16, 8, "");
  ASSERT_NE(page.GetImage(), nullptr);
  EXPECT_EQ(page.GetImage()->GetWidth(), 16);
  EXPECT_EQ(page.GetImage()->GetHeight(), 8);
  EXPECT_EQ(Pixels(page), std::vector<uint32_t>(128, 0u));
  page.ReleaseTexture();
  EXPECT_EQ(page.GetImage(), nullptr);
}

TEST_F(AtlasTest, PageMadeFromAFileLoadsItFromTheTexturesFolder) {
  writeTexture("page.png", 2, 1, {kRed, kBlue});
  MP_Atlas_WRAP page(2, 1, "page.png");
  ASSERT_NE(page.GetImage(), nullptr);
  EXPECT_EQ(test::pixelsOf(*page.GetImage()), (std::vector<uint32_t>{kRed, kBlue}));
  EXPECT_EQ(platform::currentFolder(), startFolder);
}

// Each quad adds two triangles, so 249 quads leave 498 waiting. The 250th fills the batch of 500,
// which is drawn as one batch, and the count is reset to 0; the 251st starts a new batch with 2.
// DrawnParticleCount counts every quad added, 251 here. The flush draws the 2 left, 502 triangles
// in all, and a flush with nothing waiting begins no batch.
TEST_F(AtlasTest, TheTwoHundredFiftiethQuadDrawsTheFullBatchAndTheNextStartsAnew) {
  auto page = GreyPage();
  Graphics g;
  ParticleGraphicsScope scope(&g);
  renderer.clear();
  for (int i = 0; i < 249; ++i) page->AddParticleQuad(QuadAt(0, 0), 1.0f);
  EXPECT_EQ(ParticleTriangleCount, 498);
  EXPECT_EQ(Batches(), 0u);
  page->AddParticleQuad(QuadAt(0, 0), 1.0f);
  EXPECT_EQ(ParticleTriangleCount, 0);
  EXPECT_EQ(Batches(), 1u);
  EXPECT_EQ(Triangles(), 500u);
  page->AddParticleQuad(QuadAt(0, 0), 1.0f);
  EXPECT_EQ(ParticleTriangleCount, 2);
  EXPECT_EQ(Batches(), 1u);
  EXPECT_EQ(Voro::DrawnParticleCount, 251);
  page->FlushQuads();
  EXPECT_EQ(Batches(), 2u);
  EXPECT_EQ(Triangles(), 502u);
  page->FlushQuads();  // nothing batched: nothing drawn
  EXPECT_EQ(Batches(), 2u);
}

// The colour's top byte is alpha, 0x80. Blended, intensity scales alpha only (0.5 gives
// 0x40FF7F03); additive, it scales all four bytes (0xFF to 0x7F, 0x7F to 0x3F, 0x03 to 0x01).
// Intensity is held to 0 to 1, so 1.7 changes nothing and -2 or 0 gives zero alpha. Products are
// truncated: at 0.33, 0x80 gives 0x2A, 0x7F gives 0x29 and 0x03 gives 0.
TEST_F(AtlasTest, IntensityFadesAlphaWhenBlendedAndEveryChannelWhenAdditive) {
  struct Case {
    bool additive;
    float intensity;
    uint32_t color;
  };
  const Case cases[] = {
      {false, 0.5f, 0x40FF7F03}, {true, 0.5f, 0x407F3F01}, {false, 1.0f, 0x80FF7F03},
      {true, 1.0f, 0x80FF7F03},  {false, 1.7f, 0x80FF7F03}, {true, 1.7f, 0x80FF7F03},
      {false, -2.0f, 0x00FF7F03}, {true, 0.0f, 0x00000000}, {true, 0.33f, 0x2A542900},
  };
  auto page = GreyPage();
  Graphics g;
  ParticleGraphicsScope scope(&g);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.additive << " " << c.intensity);
    page->SetBlendMode(c.additive);
    EXPECT_EQ(g.GetDrawMode(), c.additive ? 1 : 0);
    page->AddParticleQuad(QuadAt(0, 0, 0x80FF7F03), c.intensity);
    for (int k = 0; k < 3; ++k) {
      // The quad just added is the last two triangles in the buffer.
      EXPECT_EQ(ParticleVertexBuffer[ParticleTriangleCount - 2][k].color, c.color);
      EXPECT_EQ(ParticleVertexBuffer[ParticleTriangleCount - 1][k].color, c.color);
    }
    page->FlushQuads();
  }
}

// The triangles take corners 0, 1, 3 and 1, 2, 3. The Graphics translation moves only positions,
// so corner 0 at (1, 2) lands at (11, 22) while its u, v and the colour stay the same.
TEST_F(AtlasTest, AQuadBecomesTrianglesZeroOneThreeAndOneTwoThreeMovedByTheTranslation) {
  auto page = GreyPage();
  Graphics g;
  g.TranslateF(10, 20);
  ParticleGraphicsScope scope(&g);
  const MP_Quad quad = {{{1, 2, 0.1f, 0.2f}, {3, 4, 0.3f, 0.4f}, {5, 6, 0.5f, 0.6f},
                         {7, 8, 0.7f, 0.8f}},
                        0xFF112233};
  page->AddParticleQuad(quad, 1.0f);
  const int order[2][3] = {{0, 1, 3}, {1, 2, 3}};
  for (int t = 0; t < 2; ++t)
    for (int k = 0; k < 3; ++k) {
      const MP_Vertex& c = quad.corners[order[t][k]];
      const Voro::TriVertex& v = ParticleVertexBuffer[t][k];
      EXPECT_FLOAT_EQ(v.x, c.x + 10);
      EXPECT_FLOAT_EQ(v.y, c.y + 20);
      EXPECT_FLOAT_EQ(v.u, c.u);
      EXPECT_FLOAT_EQ(v.v, c.v);
      EXPECT_EQ(v.color, 0xFF112233u);
    }
}

// With no scope open there is no Graphics: SetBlendMode, adding and flushing do nothing, and no
// batch begins.
TEST_F(AtlasTest, WithoutAGraphicsNothingIsBatchedOrDrawn) {
  auto page = GreyPage();
  page->SetBlendMode(true);
  page->AddParticleQuad(QuadAt(0, 0), 1.0f);
  page->FlushQuads();
  EXPECT_EQ(ParticleTriangleCount, 0);
  EXPECT_EQ(Voro::DrawnParticleCount, 0);
  EXPECT_EQ(renderer.count("beginBatch"), 0u);
}

// A scope puts its Graphics on the device and gives back the previous one, null included, when it
// ends. The blend mode set inside goes to the inner Graphics, so the outer keeps mode 0. After the
// last scope the device has no Graphics again, and a quad added then is dropped.
TEST_F(AtlasTest, ScopeGivesTheDeviceBackItsGraphicsAndTheDrawModeBack) {
  Graphics outer;
  device.SetGraphics(&outer);
  auto page = GreyPage();
  {
    auto inner = std::make_unique<Graphics>();
    ParticleGraphicsScope scope(inner.get());
    EXPECT_EQ(device.GetGraphics(), inner.get());
    page->SetBlendMode(true);
    EXPECT_EQ(inner->GetDrawMode(), 1);
    // The close-up deletes its Graphics right after drawing.
    {
      ParticleGraphicsScope nested(nullptr);
      EXPECT_EQ(device.GetGraphics(), nullptr);
    }
    EXPECT_EQ(device.GetGraphics(), inner.get());
  }
  EXPECT_EQ(device.GetGraphics(), &outer);
  EXPECT_EQ(outer.GetDrawMode(), 0);

  device.SetGraphics(nullptr);
  {
    Graphics passing;
    ParticleGraphicsScope scope(&passing);
    page->SetBlendMode(true);
    EXPECT_EQ(passing.GetDrawMode(), 1);
  }
  EXPECT_EQ(device.GetGraphics(), nullptr);
  page->AddParticleQuad(QuadAt(0, 0), 1.0f);  // no Graphics left: nothing, no dangling use
  EXPECT_EQ(ParticleTriangleCount, 0);
}

// BeginScene fills the screen with black, as one drawRect, only when the device has a Graphics.
TEST_F(AtlasTest, BeginSceneFillsTheScreenBlackOnlyWithAGraphics) {
  device.BeginScene();
  EXPECT_EQ(renderer.count("drawRect"), 0u);
  Graphics g;
  ParticleGraphicsScope scope(&g);
  device.BeginScene();
  EXPECT_EQ(renderer.count("drawRect"), 1u);
  EXPECT_EQ(*g.GetColor(), Voro::Color(0, 0, 0));
}

// With nearest sampling, the 2 by 2 texture stretched to 4 by 4 at (0, 0) doubles each pixel. The
// 4 by 4 texture shrunk to 2 by 2 at (4, 4) takes source pixels (0, 0), (2, 0), (0, 2) and (2, 2),
// so the filler values 1 to 12 never show. The current folder is the same afterwards.
TEST_F(AtlasTest, LoadedTexturesAreResizedByNearestSample) {
  writeTexture("small.png", 2, 2, {kRed, kGreen, kBlue, kWhite});
  writeTexture("large.png", 4, 4,
               {kRed, 1, kGreen, 2, 3, 4, 5, 6, kBlue, 7, kWhite, 8, 9, 10, 11, 12});
  auto page = GreyPage();
  page->LoadTexture(Request("small.png", 0, 0, 4, 4));
  page->LoadTexture(Request("large.png", 4, 4, 2, 2));
  const uint32_t G = kGrey;
  const std::vector<uint32_t> expected = {
      kRed,  kRed,  kGreen, kGreen, G, G,      G,      G,  //
      kRed,  kRed,  kGreen, kGreen, G, G,      G,      G,  //
      kBlue, kBlue, kWhite, kWhite, G, G,      G,      G,  //
      kBlue, kBlue, kWhite, kWhite, G, G,      G,      G,  //
      G,     G,     G,      G,      kRed,  kGreen, G,  G,  //
      G,     G,     G,      G,      kBlue, kWhite, G,  G,  //
      G,     G,     G,      G,      G,     G,      G,  G,  //
      G,     G,     G,      G,      G,     G,      G,  G};
  EXPECT_EQ(Pixels(*page), expected);
  EXPECT_EQ(platform::currentFolder(), startFolder);
}

// At (6, 6) only the top-left quarter of the stretched texture fits, all red; at (-2, -2) only its
// bottom-right quarter fits, all white. A rectangle starting 2000000000 to the right, whose end
// does not fit in an int, and one of width 0 and height -5 leave the checked pixels grey.
TEST_F(AtlasTest, RectanglesPastThePageEdgesAreCutToIt) {
  writeTexture("small.png", 2, 2, {kRed, kGreen, kBlue, kWhite});
  auto page = GreyPage();
  page->LoadTexture(Request("small.png", 6, 6, 4, 4));
  page->LoadTexture(Request("small.png", -2, -2, 4, 4));
  page->LoadTexture(Request("small.png", 2000000000, 0, 2000000000, 4));
  page->LoadTexture(Request("small.png", 3, 3, 0, -5));
  EXPECT_EQ(At(*page, 6, 6), kRed);
  EXPECT_EQ(At(*page, 7, 7), kRed);
  EXPECT_EQ(At(*page, 5, 5), kGrey);
  EXPECT_EQ(At(*page, 0, 0), kWhite);
  EXPECT_EQ(At(*page, 1, 1), kWhite);
  EXPECT_EQ(At(*page, 2, 2), kGrey);
  EXPECT_EQ(At(*page, 3, 3), kGrey);

  // Clearing is cut the same way: (-2, 6, 4, 10) clears x 0 to 1 and y 6 to 7 to transparent black
  // and nothing around it.
  page->ClearRect(Request("", -2, 6, 4, 10));
  EXPECT_EQ(At(*page, 0, 6), 0u);
  EXPECT_EQ(At(*page, 1, 7), 0u);
  EXPECT_EQ(At(*page, 2, 6), kGrey);
  EXPECT_EQ(At(*page, 0, 5), kGrey);
  EXPECT_EQ(At(*page, 7, 7), kRed);
}

// Each bad source gives one ERROR message box naming the file and leaves the pixels and the
// current folder as they were. The sources are a missing file, bytes that are no picture, names
// with .., a slash or a backslash, no extension, and a jpeg extension.
TEST_F(AtlasTest, ATextureThatCannotBeHadIsShownAndChangesNothing) {
  program.write("particles/textures/broken.png", "not a picture");
  renderer.setPictureSize("broken.png", 1, 1);
  auto page = GreyPage();
  const std::vector<uint32_t> before = Pixels(*page);
  for (const char* name : {"missing.png", "broken.png", "../small.png", "a/b.png", "a\\b.png",
                           "noextension", "image.jpeg", ".."}) {
    SCOPED_TRACE(name);
    test::LogCapture capture;
    page->LoadTexture(Request(name, 0, 0, 4, 4));
    ASSERT_EQ(capture.messageBoxes().size(), 1u);
    EXPECT_EQ(capture.messageBoxes()[0].caption, "ERROR");
    EXPECT_EQ(capture.messageBoxes()[0].text, std::string("NOT CREATE := ") + name);
    EXPECT_EQ(Pixels(*page), before);
    EXPECT_EQ(platform::currentFolder(), startFolder);
  }
}

// The name is inserted as text, not used as a format, so %s%n%x reaches the message as written.
TEST_F(AtlasTest, TextureNamesWithFormatCharactersAreShownAsWritten) {
  test::LogCapture capture;
  auto page = GreyPage();
  page->LoadTexture(Request("%s%n%x.png", 0, 0, 1, 1));
  ASSERT_EQ(capture.messageBoxes().size(), 1u);
  EXPECT_EQ(capture.messageBoxes()[0].text, "NOT CREATE := %s%n%x.png");
}

// Every entry below a folder (only its own entries unless deep).
std::set<std::string> Listing(const std::string& folder, bool deep = true) {
  std::set<std::string> names;
  for (const platform::FolderEntry& e : platform::listFolder(folder)) {
    if (e.name == "." || e.name == "..") continue;
    names.insert(folder + "/" + e.name);
    if (e.isFolder && deep)
      for (const std::string& inner : Listing(folder + "/" + e.name)) names.insert(inner);
  }
  return names;
}

// Texture bytes given in the request are decoded in memory, putting red at (0, 0) and white at (1,
// 1) on the page. The runtime folder, the program folder and the current folder's own entries are
// the same before and after.
TEST_F(AtlasTest, TextureBytesInMemoryAreDecodedWithoutWritingAFile) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  ASSERT_NE(runtime, nullptr);
  const std::set<std::string> runtimeBefore = Listing(runtime);
  const std::set<std::string> programBefore = Listing(program.path());
  const std::set<std::string> hereBefore = Listing(platform::currentFolder(), false);

  const std::string bytes = png(2, 2, {kRed, kGreen, kBlue, kWhite});
  auto page = GreyPage();
  MP_TextureRequest request = Request("in_memory.png", 0, 0, 2, 2);
  request.data = reinterpret_cast<const unsigned char*>(bytes.data());
  request.length = bytes.size();
  page->LoadTexture(request);
  EXPECT_EQ(At(*page, 0, 0), kRed);
  EXPECT_EQ(At(*page, 1, 1), kWhite);

  // The name of bytes in memory is checked all the same.
  test::LogCapture capture;
  // With the bytes still set, a name that leads out with .. is still refused with one message box.
  request.file = "../../in_memory.png";
  page->LoadTexture(request);
  EXPECT_EQ(capture.messageBoxes().size(), 1u);

  EXPECT_EQ(Listing(runtime), runtimeBefore);
  EXPECT_EQ(Listing(program.path()), programBefore);
  EXPECT_EQ(Listing(platform::currentFolder(), false), hereBefore);
}

}  // namespace
