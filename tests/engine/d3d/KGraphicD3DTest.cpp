// The Direct3D pictures on the test runtime: the conversion of pixels into every texture
// format, the choice of texture format and size, tiling, mipmaps, loads by step, the kept
// array, and back-buffer grabs. Both versions run every test.
#include "engine/d3d/KGraphicD3D.h"

#include "engine/KInput.h"
#include "engine/KPictureTiling.h"
#include "engine/d3d/KWindowD3D.h"
#include "tests/support/Direct3DVersions.h"
#include "tests/support/FakeDirect3D.h"
#include "tests/support/FakeInput.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Pixels.h"
#include "tests/support/ScopedDisplayMode.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace d3d;

// A vertex of a picture's draw: position, colour, texture coordinates.
struct DrawnVertex {
  float x, y, z;
  uint32_t colour;
  float u, v;
};

// Builds one DrawnVertex per submitted vertex by copying its first sizeof(DrawnVertex) bytes at
// each multiple of the draw's stride. A stride wider than the struct leaves the rest of each
// vertex unread. memcpy keeps the reads free of alignment assumptions on the raw byte buffer.
std::vector<DrawnVertex> verticesOf(const test::FakeD3DDraw& draw) {
  std::vector<DrawnVertex> out(size_t(draw.vertexCount()));
  for (size_t i = 0; i < out.size(); ++i)
    std::memcpy(&out[i], draw.vertices.data() + i * draw.stride, sizeof(DrawnVertex));
  return out;
}

// A vertex position through a draw's world matrix.
std::pair<float, float> inWorld(const test::FakeD3DDraw& draw, const DrawnVertex& vertex) {
  // Row-vector convention: x and y are multiplied by the first two rows and the fourth row adds
  // the translation, while z and the third row are ignored. Under an identity world, vertex (9.5,
  // -19.5) comes back unchanged.
  const D3DMATRIX& m = draw.world;
  return {vertex.x * m.m[0][0] + vertex.y * m.m[1][0] + m.m[3][0],
          vertex.x * m.m[0][1] + vertex.y * m.m[1][1] + m.m[3][1]};
}

// A source pixel (red in the low byte).
using test::rgba;

template <class Api>
class KGraphicD3DTest : public ::testing::Test {
 protected:
  using Picture = KGraphicD3DBackend<Api>;

  // Collects the back end's log lines so that tests can look for exact messages with contains or
  // count them with linesOf.
  test::LogCapture log;
  test::FakeInput input;
  // Fixes the desktop mode for the whole test, so the 1024 x 768 window that open makes fits on
  // it.
  test::ScopedDisplayMode display{1920, 1080};
  // Held by pointer so that a table-driven test can swap in a fresh fake, with its own caps,
  // formats or budget, before each open.
  std::unique_ptr<test::FakeDirect3D> fake = std::make_unique<test::FakeDirect3D>();
  // Empty until open runs; tests reset it at the end of a row so that every device object is
  // released before the fake is replaced.
  std::unique_ptr<KWindowD3DBackend<Api>> window;

  // The window goes first so that its clean-up can release every texture and surface before the
  // fake counts live objects. The violations message is only streamed when the expectation fails,
  // and failure implies the list is not empty.
  void TearDown() override {
    window.reset();
    EXPECT_EQ(fake->liveObjects(), 0);
    EXPECT_TRUE(fake->violations().empty()) << fake->violations().front();
    // Puts the global renderer choice back to -1 so the next test starts without one.
    RendererKind = -1;
  }
  void open() {
    window.reset(static_cast<KWindowD3DBackend<Api>*>(createKWindow(test::rendererKindOf<Api>(), true)));
    // Every later size check depends on this 1024 x 768 game window: grabs, screen viewports and
    // view widths.
    ASSERT_TRUE(window->createGameWindow(1024, 768, 32, true, "pictures", 0));
  }
  typename Api::Texture* texture(D3DFORMAT format, UINT width, UINT height) {
    typename Api::Texture* made = nullptr;
    // One mip level, no usage flags, managed pool. made stays null unless the call sets it, which
    // the ASSERT_NE in the packing test relies on.
    Api::createTexture(window->device, width, height, 1, 0, format, D3DPOOL_MANAGED, &made);
    return made;
  }
  // The bytes of texel x, y of a level.
  static std::vector<uint8_t> texel(typename Api::Texture* texture, int x, int y, int level = 0) {
    typename Api::SurfaceDesc desc{};
    texture->GetLevelDesc(UINT(level), &desc);
    // Bytes per texel come from the level's real format, so a three-byte R8G8B8 texel yields a
    // three-byte vector.
    const int size = test::fakeD3DBytesPerPixel(desc.Format);
    D3DLOCKED_RECT locked{};
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A failed lock gives an empty vector; word then reads nothing and returns 0.
    if (failed(texture->LockRect(UINT(level), &locked, nullptr, D3DLOCK_READONLY))) return {};
    std::memcpy(bytes.data(),
                static_cast<uint8_t*>(locked.pBits) + size_t(y) * locked.Pitch + size_t(x) * size,
                bytes.size());
    texture->UnlockRect(UINT(level));
    return bytes;
  }
  // A picture of w x h opaque pixels of one colour, made through the pixel-array path.
  void make(typename KGraphicD3DTest::Picture& picture, int w, int h, bool tiled = false,
            bool alpha = true) {
    // The array is a fixture member, so it outlives the call. Keeping it alive matters because
    // reloadPictureFromArray reads the array passed to the most recent make.
    pixels.assign(size_t(w) * size_t(h), rgba(10, 20, 30, 255));
    ASSERT_TRUE(picture.makePictureFromArray(pixels.data(), w, h, true, alpha, tiled, nullptr));
  }
  std::vector<uint32_t> pixels;
  // Copies at most four bytes into a zeroed word. A three-byte texel fills only the low bytes: on
  // a little-endian machine the bytes 00 80 FF read as 0xFF8000.
  static uint32_t word(const std::vector<uint8_t>& bytes) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
    return value;
  }
};

// Each TYPED_TEST below runs once for every Api type in test::Direct3DVersions, with TypeParam set
// to that Api.
TYPED_TEST_SUITE(KGraphicD3DTest, test::Direct3DVersions, test::Direct3DVersionNames);

TYPED_TEST(KGraphicD3DTest, PixelsArePackedIntoEveryFormat) {
  this->open();
  typename TestFixture::Picture picture;
  const uint32_t source = rgba(255, 128, 0, 255);
  struct Row {
    D3DFORMAT format;
    uint32_t expected;
  };
  // Expected words follow from truncating each 8-bit channel. For R5G6B5: red 255 >> 3 = 31
  // shifted by 11 gives 0xF800, green 128 >> 2 = 32 shifted by 5 gives 0x400, total 0xFC00.
  // X1R5G5B5 gives 31 << 10 plus (128 >> 3) << 5, which is 0x7E00, and the A1 form adds 0x8000.
  // A4R4G4B4 gives 0xF000 + 0xF00 + 0x80 = 0xFF80.
  const Row rows[] = {
      {D3DFMT_A8R8G8B8, 0xFFFF8000}, {D3DFMT_X8R8G8B8, 0xFFFF8000}, {D3DFMT_R5G6B5, 0xFC00},
      {D3DFMT_X1R5G5B5, 0x7E00},     {D3DFMT_A1R5G5B5, 0xFE00},     {D3DFMT_A4R4G4B4, 0xFF80},
      {D3DFMT_R8G8B8, 0xFF8000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(int(row.format));
    auto* texture = this->texture(row.format, 4, 4);
    ASSERT_NE(texture, nullptr);
    // The arguments after the texture are the source rectangle (0,0)-(1,1), then destination texel
    // (2,3), then 0. Only one texel is written, which is why (0,0) can be checked for zero.
    preparePixels<TypeParam>(picture, &source, nullptr, 1, 1, texture, 0, 0, 1, 1, 2, 3, 0);
    EXPECT_EQ(this->word(this->texel(texture, 2, 3)), row.expected);
    EXPECT_EQ(this->word(this->texel(texture, 0, 0)), 0u) << "only the place asked for";
    texture->Release();
  }
  // Three bytes in the order blue, green, red.
  auto* texture = this->texture(D3DFMT_R8G8B8, 4, 4);
  // Checks the helper first: an R8G8B8 texel is three bytes wide, so word reads three bytes.
  EXPECT_EQ(this->texel(texture, 0, 0).size(), 3u);
  preparePixels<TypeParam>(picture, &source, nullptr, 1, 1, texture, 0, 0, 1, 1, 0, 0, 0);
  EXPECT_EQ(this->texel(texture, 0, 0), (std::vector<uint8_t>{0x00, 0x80, 0xFF}));
  texture->Release();
}

TYPED_TEST(KGraphicD3DTest, TransparentPixelsTakeTheirFirstOpaqueNeighboursColour) {
  this->open();
  typename TestFixture::Picture picture;
  // A 3 x 3 picture; each neighbour of the transparent centre has its own colour.
  enum { AboveLeft, Above, AboveRight, Left, Centre, Right, BelowLeft, Below, BelowRight };
  // Gives each place its own red value, (place + 1) × 0x10; for example Below, the seventh place,
  // gives 0x80.
  auto colourOf = [](int place) { return uint32_t(place + 1) * 0x10; };
  struct Row {
    const char* name;
    std::vector<int> opaque;
    int expected;
  };
  // Each row names its opaque neighbours in a scrambled order, so the expected winner shows the
  // fixed search order: below, above, above-left, above-right, below-left, left, right. With no
  // opaque neighbour the centre keeps its own colour.
  const Row rows[] = {
      {"below wins", {Above, Below, Left}, Below},
      {"then above", {Above, AboveLeft, Right}, Above},
      {"then above-left", {AboveLeft, AboveRight}, AboveLeft},
      {"then above-right", {AboveRight, BelowLeft}, AboveRight},
      {"then below-left", {BelowLeft, BelowRight, Left}, BelowLeft},
      {"then left", {Left, Right}, Left},
      {"right alone", {Right}, Right},
      {"none", {}, Centre},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    uint32_t pixels[9];
    // Every pixel starts transparent but coloured; only the listed places become opaque. Which
    // colour the centre ends with therefore tells which place was picked.
    for (int i = 0; i < 9; ++i) pixels[i] = rgba(colourOf(i), 0, 0, 0);
    for (int place : row.opaque) pixels[place] = rgba(colourOf(place), 0, 0, 255);
    auto* texture = this->texture(D3DFMT_A8R8G8B8, 4, 4);
    // The source rectangle (1,1)-(2,2) is the centre alone, written to texel (0,0).
    preparePixels<TypeParam>(picture, pixels, nullptr, 3, 3, texture, 1, 1, 2, 2, 0, 0, 0);
    // Shifting the red value left by 16 puts it in the red byte of an A8R8G8B8 word with alpha 0.
    EXPECT_EQ(this->word(this->texel(texture, 0, 0)), colourOf(row.expected) << 16)
        << "the neighbour's colour with the pixel's own zero alpha";
    texture->Release();
  }

  // No bleeding where the format has no alpha; edge pixels only look inside the picture.
  uint32_t column[2] = {rgba(0, 0, 0, 0), rgba(0, 0, 0x80, 255)};
  auto* plain = this->texture(D3DFMT_X8R8G8B8, 4, 4);
  // A 2 x 1 source whose left pixel is transparent. Only that pixel is written, first into a
  // format without alpha, where it stays 0.
  preparePixels<TypeParam>(picture, column, nullptr, 2, 1, plain, 0, 0, 1, 1, 0, 0, 0);
  EXPECT_EQ(this->word(this->texel(plain, 0, 0)), 0u);
  plain->Release();
  auto* edge = this->texture(D3DFMT_A8R8G8B8, 4, 4);
  preparePixels<TypeParam>(picture, column, nullptr, 2, 1, edge, 0, 0, 1, 1, 0, 0, 0);
  // The transparent pixel sits on the picture's edge, so its only in-picture neighbour is the one
  // to its right. That neighbour's blue, 0x80, lands in the low byte.
  EXPECT_EQ(this->word(this->texel(edge, 0, 0)), 0x00000080u) << "its right neighbour's blue";
  edge->Release();
}

TYPED_TEST(KGraphicD3DTest, TheColourKeyMatchesBlueGreenRedAndNeighboursIgnoreIt) {
  this->open();
  typename TestFixture::Picture picture;
  // The key is given as blue, green, red, while rgba takes red first. keyed is therefore red 0x30,
  // green 0x20, blue 0x10, and mirrored swaps red and blue so that it does not match.
  picture.setColorKey(true, 0x10, 0x20, 0x30);  // blue, green, red
  const uint32_t keyed = rgba(0x30, 0x20, 0x10, 255), mirrored = rgba(0x10, 0x20, 0x30, 255);
  // keyed | mirrored, over a transparent pixel below the keyed one.
  const uint32_t pixels[4] = {keyed, mirrored, rgba(0, 0, 0, 0), rgba(0x55, 0, 0, 255)};
  auto* texture = this->texture(D3DFMT_A8R8G8B8, 4, 4);
  // The whole 2 x 2 picture is written at texel (0,0), so texels map one-to-one onto the source
  // places.
  preparePixels<TypeParam>(picture, pixels, nullptr, 2, 2, texture, 0, 0, 2, 2, 0, 0, 0);
  EXPECT_EQ(this->word(this->texel(texture, 0, 0)) >> 24, 0u) << "the keyed pixel";
  EXPECT_EQ(this->word(this->texel(texture, 1, 0)) >> 24, 0xFFu) << "red and blue swapped";
  // The transparent pixel's first opaque neighbour is the keyed one above it.
  EXPECT_EQ(this->word(this->texel(texture, 0, 1)), 0x00302010u);
  texture->Release();
}

TYPED_TEST(KGraphicD3DTest, AMaskGivesAlphaFromItsGreen) {
  this->open();
  typename TestFixture::Picture picture;
  // The pixels' own alphas, 255 and 0, are overridden by the mask. The mask's first pixel has
  // green 0 and its second green 0x80.
  const uint32_t pixels[2] = {rgba(200, 100, 50, 255), rgba(10, 20, 30, 0)};
  const uint32_t mask[2] = {rgba(255, 0, 255, 255), rgba(0, 0x80, 0, 0)};
  auto* texture = this->texture(D3DFMT_A8R8G8B8, 4, 4);
  preparePixels<TypeParam>(picture, pixels, mask, 2, 1, texture, 0, 0, 2, 1, 0, 0, 0);
  EXPECT_EQ(this->word(this->texel(texture, 0, 0)) >> 24, 0u) << "mask green 0";
  // The second pixel takes the mask's green 0x80 as alpha and keeps its own channels: red 10,
  // green 20, blue 30 give 0x800A141E.
  EXPECT_EQ(this->word(this->texel(texture, 1, 0)), 0x800A141Eu);
  texture->Release();

  // R5G6B5 has no alpha. The masked path writes nothing into it and logs the format by number as
  // unsupported.
  auto* noAlpha = this->texture(D3DFMT_R5G6B5, 4, 4);
  preparePixels<TypeParam>(picture, pixels, mask, 2, 1, noAlpha, 0, 0, 2, 1, 0, 0, 0);
  EXPECT_EQ(this->word(this->texel(noAlpha, 1, 0)), 0u) << "nothing written";
  EXPECT_TRUE(this->log.contains(std::string(TypeParam::kLogPrefix) +
                                 ": unsupported texture format 23 for preparePixelsWithMask, ERROR"));
  noAlpha->Release();
}

TYPED_TEST(KGraphicD3DTest, TexturesAreSizedAndSplitByTheDevicesRules) {
  struct Row {
    const char* name;
    int width, height;
    bool tiled, square;
    int tiles;
    std::vector<std::pair<float, float>> sizes;
  };
  // 1024 x 768 splits into a 2 x 2 grid of 512-wide textures, with the lower row 256 high because
  // 768 = 512 + 256. Square-only caps make every texture 512 x 512. 800 x 600 fits its seven tiles
  // into two 512 x 512 textures. An untiled 100 x 30 rounds each side up to a power of two, giving
  // 128 x 32, while the tiled form here gets 128 x 64.
  const Row rows[] = {
      {"1024 x 768", 1024, 768, true, false, 4, {{512, 512}, {512, 512}, {512, 256}, {512, 256}}},
      {"1024 x 768 square", 1024, 768, true, true, 4,
       {{512, 512}, {512, 512}, {512, 512}, {512, 512}}},
      {"800 x 600", 800, 600, true, false, 7, {{512, 512}, {512, 512}}},
      {"100 x 30 tiled", 100, 30, true, false, 1, {{128, 64}}},
      {"100 x 30 tiled square", 100, 30, true, true, 1, {{128, 128}}},
      {"100 x 30", 100, 30, false, false, 0, {{128, 32}}},
      {"100 x 30 square", 100, 30, false, true, 0, {{128, 128}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    this->fake = std::make_unique<test::FakeDirect3D>();
    // Caps must be set before open, because the window reads them when it creates the device.
    if (row.square) this->fake->adapter.caps.TextureCaps = D3DPTEXTURECAPS_SQUAREONLY;
    this->open();
    std::vector<uint32_t> pixels(size_t(row.width) * row.height, rgba(1, 2, 3, 255));
    typename TestFixture::Picture picture;
    ASSERT_TRUE(picture.makePictureFromArray(pixels.data(), row.width, row.height, true, false,
                                             row.tiled, nullptr));
    EXPECT_EQ(picture.tileCount, row.tiles);
    ASSERT_EQ(picture.textureCount, int(row.sizes.size()));
    for (size_t i = 0; i < row.sizes.size(); ++i) {
      EXPECT_EQ(picture.textureWidths[i], row.sizes[i].first) << i;
      EXPECT_EQ(picture.textureHeights[i], row.sizes[i].second) << i;
      // makePictureFromArray is called with high quality and no alpha, which the format test shows
      // selects X8R8G8B8.
      EXPECT_EQ(picture.textureFormats[i], int(D3DFMT_X8R8G8B8));
    }
    // The same pixels again make no texture.
    this->fake->clearCalls();
    // Feeding the same array and size a second time reuses the textures already made; counting
    // CreateTexture calls since clearCalls proves none is created.
    ASSERT_TRUE(picture.makePictureFromArray(pixels.data(), row.width, row.height, true, false,
                                             row.tiled, nullptr));
    EXPECT_EQ(this->fake->countOf("CreateTexture"), 0);
    picture.freePicture();
    // Releasing the window at the end of each row frees its device objects before the next row
    // replaces the fake.
    this->window.reset();
  }
}

TYPED_TEST(KGraphicD3DTest, TheFormatFollowsQualityAlphaAndTheAdapter) {
  struct Row {
    const char* name;
    bool hiQuality, hasAlpha, binaryAlpha, withoutA8R8G8B8, withR8G8B8;
    D3DFORMAT chosen;
  };
  // Without high quality the result is 16-bit: R5G6B5 when opaque, A4R4G4B4 with alpha, A1R5G5B5
  // when binary alpha is set. High quality picks 32-bit formats, or R8G8B8 once the adapter offers
  // it. When A8R8G8B8 is missing, high-quality alpha drops to A4R4G4B4.
  const Row rows[] = {
      {"plain", false, false, false, false, false, D3DFMT_R5G6B5},
      {"high quality", true, false, false, false, false, D3DFMT_X8R8G8B8},
      {"high quality with 24-bit textures", true, false, false, false, true, D3DFMT_R8G8B8},
      {"alpha", false, true, false, false, false, D3DFMT_A4R4G4B4},
      {"binary alpha", false, true, true, false, false, D3DFMT_A1R5G5B5},
      {"high quality alpha", true, true, false, false, false, D3DFMT_A8R8G8B8},
      {"no 32-bit alpha", true, true, false, true, false, D3DFMT_A4R4G4B4},
  };
  // The alphas 255, 0, 9 and 255 include a partial value, so only setBinaryAlpha, not the pixels,
  // can select the one-bit format.
  const uint32_t pixels[4] = {rgba(1, 2, 3, 255), rgba(1, 2, 3, 0), rgba(1, 2, 3, 9),
                              rgba(1, 2, 3, 255)};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    this->fake = std::make_unique<test::FakeDirect3D>();
    // The adapter's format lists are edited before open so that the device sees them when formats
    // are chosen.
    if (row.withoutA8R8G8B8) this->fake->adapter.textureFormats.erase(D3DFMT_A8R8G8B8);
    if (row.withR8G8B8) this->fake->adapter.textureFormats.insert(D3DFMT_R8G8B8);
    this->open();
    typename TestFixture::Picture picture;
    picture.setBinaryAlpha(row.binaryAlpha);
    ASSERT_TRUE(
        picture.makePictureFromArray(pixels, 2, 2, row.hiQuality, row.hasAlpha, false, nullptr));
    EXPECT_EQ(picture.textureFormats[0], int(row.chosen));
    picture.freePicture();
    this->window.reset();
  }

  // A file without an alpha channel is stored without alpha, whatever was asked.
  this->open();
  KPixelBuffer opaque;
  // A 2 x 2 opaque buffer handed over as new[]. Encoding it as PNG gives a file without an alpha
  // channel.
  opaque.set(2, 2, false, new uint32_t[4]{pixels[0], pixels[0], pixels[0], pixels[0]});
  const std::string png = test::encodeToBytes(K_IMAGE_PNG, opaque);
  typename TestFixture::Picture picture;
  // Alpha is requested here (the second bool is true), yet the result is R5G6B5, the same format
  // as the plain opaque row above.
  ASSERT_TRUE(picture.loadPictureFromMemory("opaque.png",
                                            reinterpret_cast<const uint8_t*>(png.data()),
                                            int(png.size()), false, true, false, 0, nullptr));
  EXPECT_EQ(picture.textureFormats[0], int(D3DFMT_R5G6B5));
}

TYPED_TEST(KGraphicD3DTest, MipmapsHalveThePictureLevelByLevel) {
  this->open();
  // 300 x 200 needs a 512 x 512 texture because both sides round up to 512.
  std::vector<uint32_t> pixels(300 * 200, rgba(255, 255, 255, 255));
  typename TestFixture::Picture picture;
  picture.enableMipmaps(true);
  ASSERT_TRUE(picture.makePictureFromArray(pixels.data(), 300, 200, true, true, false, nullptr));
  auto* texture = picture.textures[0];
  EXPECT_EQ(picture.textureWidths[0], 512);
  EXPECT_EQ(picture.textureHeights[0], 512);
  // Each level's picture is the previous one halved with truncation: 75 / 2 gives 37 and 50 / 2
  // gives 25.
  const int fed[4][2] = {{300, 200}, {150, 100}, {75, 50}, {37, 25}};
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE(level);
    typename TypeParam::SurfaceDesc desc{};
    ASSERT_EQ(texture->GetLevelDesc(UINT(level), &desc), D3D_OK);
    EXPECT_EQ(desc.Width, UINT(512 >> level));
    const int w = fed[level][0], h = fed[level][1];
    // The last fed texel of each level is white, and the texels just past it to the right and
    // below stay zero. Each level therefore holds only the scaled picture, not the padding.
    EXPECT_EQ(this->word(this->texel(texture, w - 1, h - 1, level)), 0xFFFFFFFFu);
    EXPECT_EQ(this->word(this->texel(texture, w, 0, level)), 0u);
    EXPECT_EQ(this->word(this->texel(texture, 0, h, level)), 0u);
  }
  typename TypeParam::SurfaceDesc beyond{};
  // The chain stops at level 3: 512, 256, 128, 64 is four levels, so asking for level 4 fails.
  EXPECT_TRUE(failed(texture->GetLevelDesc(4, &beyond))) << "four levels: 512 down to 64";
}

TYPED_TEST(KGraphicD3DTest, LoadsKeepTheirSizesAndGuardTheirInput) {
  this->open();
  typename TestFixture::Picture picture;
  std::vector<uint32_t> small(10 * 10, rgba(9, 9, 9, 255)), large(100 * 100, rgba(7, 7, 7, 255));

  // An unknown step touches nothing.
  ASSERT_TRUE(picture.makePictureFromArray(small.data(), 10, 10, false, false, false, nullptr));
  auto* kept = picture.textures[0];
  // Step 3 is not a known step. The call fails before touching anything, so the texture pointer
  // and the width stay as the array made them.
  EXPECT_FALSE(picture.loadPictureFromMemory("x.png", nullptr, 0, false, false, false, 3,
                                             nullptr));
  EXPECT_EQ(picture.textures[0], kept);
  EXPECT_EQ(picture.getWidth(), 10);

  // The kept copy takes each array's size.
  ASSERT_TRUE(picture.makePictureFromArray(large.data(), 100, 100, false, false, false, nullptr));
  // Changed after the make call. The reload shows this red pixel, so it reads the caller's array
  // again rather than a copy taken when the picture was made.
  large[0] = rgba(0xFF, 0, 0, 255);
  ASSERT_TRUE(picture.reloadPictureFromArray());
  // Low quality without alpha gives R5G6B5, where pure red packs to 0xF800.
  EXPECT_EQ(this->word(this->texel(picture.textures[0], 0, 0)), 0xF800u) << "read again";

  // A load from memory forgets the array.
  KPixelBuffer file;
  // new uint32_t[16]() value-initialises the buffer, so the file is 4 x 4 of zero pixels.
  file.set(4, 4, false, new uint32_t[16]());
  const std::string png = test::encodeToBytes(K_IMAGE_PNG, file);
  const auto* bytes = reinterpret_cast<const uint8_t*>(png.data());
  ASSERT_TRUE(picture.loadPictureFromMemory("f.png", bytes, int(png.size()), false, false, false,
                                            0, nullptr));
  // After a load from memory no array is remembered, so a reload from array has nothing to read
  // and fails.
  EXPECT_FALSE(picture.reloadPictureFromArray());
  EXPECT_EQ(picture.getWidth(), 4);

  // A mask of another size is refused.
  KPixelBuffer otherSize;
  otherSize.set(2, 2, false, new uint32_t[4]());
  const std::string mask = test::encodeToBytes(K_IMAGE_PNG, otherSize);
  // A 2 x 2 mask against a 4 x 4 picture is refused. The picture is left with no textures at all,
  // so the earlier 4 x 4 textures are gone as well.
  EXPECT_FALSE(picture.loadPictureWithMaskFromMemory(
      "f.png", bytes, int(png.size()), "m.png", reinterpret_cast<const uint8_t*>(mask.data()),
      int(mask.size()), false, false, 0, nullptr));
  EXPECT_EQ(picture.textureCount, 0);

  // Tiles naming a texture beyond the seventh are dropped, the rest cut to the picture.
  KPictureTile tiles[3];
  // This tile refers to texture index 9, beyond the seven allowed, so it is dropped.
  tiles[0] = {0, 0, 64, 64, 9, 0, 0};
  // Its right edge of 400 lies past the 10-wide picture and is cut back to 10, as the check on x2
  // shows.
  tiles[1] = {0, 0, 400, 10, 0, 0, 0};
  ASSERT_TRUE(picture.makePictureFromArray(small.data(), 10, 10, false, false, true, tiles));
  EXPECT_EQ(picture.tileCount, 1);
  EXPECT_EQ(picture.textureCount, 1);
  EXPECT_EQ(picture.tiles[0].x2, 10);
}

TYPED_TEST(KGraphicD3DTest, GrabbingTheBackBufferMakesAGameSizedPicture) {
  this->open();
  // Clears the back buffer to pure red, with the colour in ARGB order, before the grab.
  this->window->device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00FF0000, 1, 0);
  typename TestFixture::Picture picture;
  ASSERT_TRUE(picture.grabBackBuffer(nullptr, true, nullptr));
  EXPECT_EQ(picture.getWidth(), 1024);
  EXPECT_EQ(picture.getHeight(), 768);
  // A tiled grab of the 1024 x 768 game area splits the same way as a tiled 1024 x 768 array: four
  // tiles.
  EXPECT_EQ(picture.tileCount, 4);
  EXPECT_EQ(picture.textureFormats[0], int(D3DFMT_X8R8G8B8));
  // Texel bytes in memory order are blue, green, red, then the unused X byte, which the grab fills
  // with 0xFF.
  EXPECT_EQ(this->texel(picture.textures[0], 5, 5), (std::vector<uint8_t>{0, 0, 0xFF, 0xFF}));
  // The untiled grab replaces the four textures with a single one.
  ASSERT_TRUE(picture.grabBackBuffer(nullptr, false, nullptr));
  EXPECT_EQ(picture.textureCount, 1);

  // The window's clean-up frees its back end's pictures before the device goes.
  this->window.reset();
  // The window's clean-up reaches pictures still alive on the stack, leaving them with no count
  // and null pointers.
  EXPECT_EQ(picture.textureCount, 0);
  EXPECT_EQ(picture.textures[0], nullptr);
}


// ---- Drawing ----

TYPED_TEST(KGraphicD3DTest, APlainBlitCoversItsPixelsWithExactTexels) {
  this->open();
  typename TestFixture::Picture picture;
  // A 64 x 64 opaque picture with alpha; its texture is exactly 64 x 64, so u and v run from 0 to
  // 1.
  this->make(picture, 64, 64);
  this->fake->clearCalls();
  // Drawn at (10, 20). World positions come out half a pixel up and to the left, with y negated: x
  // runs from 9.5 to 73.5 and y from -19.5 to -83.5.
  picture.blitRect(0, 0, 64, 64, 10, 20, false, false);
  ASSERT_EQ(this->fake->draws().size(), 1u);
  const test::FakeD3DDraw& draw = this->fake->draws()[0];
  EXPECT_EQ(draw.type, D3DPT_TRIANGLESTRIP);
  EXPECT_EQ(draw.primitives, 2u);
  EXPECT_EQ(draw.fvf, kD3DVertexFormat);
  EXPECT_NE(draw.texture0, nullptr);
  EXPECT_EQ(draw.renderStates.at(D3DRS_ALPHABLENDENABLE), 0u) << "a plain blit is opaque";
  const std::vector<DrawnVertex> v = verticesOf(draw);
  // Strip order is top-left, top-right, bottom-left, bottom-right, and each row gives world x,
  // world y, u, v.
  const float expected[4][4] = {
      {9.5f, -19.5f, 0, 0}, {73.5f, -19.5f, 1, 0}, {9.5f, -83.5f, 0, 1}, {73.5f, -83.5f, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(inWorld(draw, v[size_t(i)]), std::make_pair(expected[i][0], expected[i][1]));
    EXPECT_EQ(v[size_t(i)].u, expected[i][2]);
    EXPECT_EQ(v[size_t(i)].v, expected[i][3]);
    // With the default blit colour every vertex is opaque white, so the texture's colours pass
    // through unchanged.
    EXPECT_EQ(v[size_t(i)].colour, 0xFFFFFFFFu);
  }

  // Flips exchange the edges, not the texels.
  this->fake->clearCalls();
  // The flipped alpha blit reuses the same texture coordinates. Its first vertex, which carries u
  // 0, now sits at the bottom-right corner.
  picture.blitAlphaRectF(0, 0, 64, 64, 10, 20, true, true);
  const std::vector<DrawnVertex> flipped = verticesOf(this->fake->draws().at(0));
  EXPECT_EQ(inWorld(this->fake->draws()[0], flipped[0]), std::make_pair(73.5f, -83.5f));
  EXPECT_EQ(flipped[0].u, 0);
  EXPECT_EQ(this->fake->draws()[0].renderStates.at(D3DRS_ALPHABLENDENABLE), 1u);
}

TYPED_TEST(KGraphicD3DTest, TransformedBlitsZoomAndTurnAboutTheirPivot) {
  this->open();
  typename TestFixture::Picture picture;
  this->make(picture, 64, 32);
  struct Row {
    const char* name;
    float angle, zoom, alpha, cx;
    // Where the picture's top-left and bottom-right corners land on the screen.
    float topLeft[2], bottomRight[2];
  };
  // Destination (100, 50); the pivot is (dx + 32 + cx, dy + 16).
  const Row rows[] = {
      {"as blitRect", 0, 1, 1, 0, {99.5f, 49.5f}, {163.5f, 81.5f}},
      {"zoomed about the centre", 0, 2, 1, 0, {67.5f, 33.5f}, {195.5f, 97.5f}},
      {"zoomed about a moved pivot", 0, 2, 1, 10, {57.5f, 33.5f}, {185.5f, 97.5f}},
      {"a quarter turn counter-clockwise", 90, 1, 1, 0, {115.5f, 97.5f}, {147.5f, 33.5f}},
      {"zoom 0", 0, 0, 1, 0, {}, {}},
      {"negative zoom", 0, -1, 1, 0, {}, {}},
      {"alpha 0", 0, 1, 0, 0, {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    this->fake->clearCalls();
    picture.blitAlphaRectFxF(0, 0, 64, 32, 100, 50, row.angle, row.zoom, row.alpha, false, false,
                             row.cx, 0);
    // Any row whose zoom or alpha is not above zero is skipped without a draw, and the negated
    // tests catch NaN too.
    if (!(row.zoom > 0) || !(row.alpha > 0)) {
      EXPECT_TRUE(this->fake->draws().empty());
      continue;
    }
    ASSERT_EQ(this->fake->draws().size(), 1u);
    const test::FakeD3DDraw& draw = this->fake->draws()[0];
    const std::vector<DrawnVertex> v = verticesOf(draw);
    // v[0] and v[3] are the corners drawn for the source top-left and bottom-right. World y is
    // negated back to screen y for the comparison.
    auto [x1, y1] = inWorld(draw, v[0]);
    auto [x2, y2] = inWorld(draw, v[3]);
    EXPECT_NEAR(x1, row.topLeft[0], 1e-3);
    EXPECT_NEAR(-y1, row.topLeft[1], 1e-3);
    EXPECT_NEAR(x2, row.bottomRight[0], 1e-3);
    EXPECT_NEAR(-y2, row.bottomRight[1], 1e-3);
  }

  // The opaque form draws too, and without blending; the next plain blit sets the identity.
  this->fake->clearCalls();
  // blitRectFx is the opaque form and sets a rotating world transform. The plain blit drawn after
  // it must put back the identity, or it would inherit the 45-degree turn.
  picture.blitRectFx(0, 0, 64, 32, 100, 50, 45, 1, false, false, 0, 0);
  picture.blitRect(0, 0, 64, 32, 100, 50, false, false);
  ASSERT_EQ(this->fake->draws().size(), 2u);
  EXPECT_EQ(this->fake->draws()[1].world.m[3][0], 0) << "the identity world";
  EXPECT_EQ(this->fake->draws()[1].world.m[0][0], 1);
}

TYPED_TEST(KGraphicD3DTest, ATiledPictureIsAssembledFromEachTexelOnce) {
  this->open();
  typename TestFixture::Picture picture;
  // 800 x 600 tiled gives seven tiles in two 512 x 512 textures, as the sizing test found.
  this->make(picture, 800, 600, true);
  ASSERT_EQ(picture.tileCount, 7);
  this->fake->clearCalls();
  picture.blitRect(0, 0, 800, 600, 0, 0, false, false);
  ASSERT_EQ(this->fake->draws().size(), 5u);
  // Texels drawn per texture, and the screen area covered.
  std::map<const void*, std::vector<int>> drawn;
  float area = 0;
  for (const test::FakeD3DDraw& draw : this->fake->draws()) {
    std::vector<int>& texels = drawn[draw.texture0];
    // Every texture gets a 512 x 512 grid of counters, one per texel, indexed by row and column.
    texels.resize(512 * 512);
    const std::vector<DrawnVertex> v = verticesOf(draw);
    // Texture coordinates times 512, rounded, recover the texel range each draw samples, from its
    // first to its last corner.
    const int u1 = int(std::lround(v[0].u * 512)), u2 = int(std::lround(v[3].u * 512));
    const int t1 = int(std::lround(v[0].v * 512)), t2 = int(std::lround(v[3].v * 512));
    for (int y = t1; y < t2; ++y)
      for (int x = u1; x < u2; ++x) ++texels[size_t(y * 512 + x)];
    auto [x1, y1] = inWorld(draw, v[0]);
    auto [x2, y2] = inWorld(draw, v[3]);
    // Screen width equals texel width, one texel per pixel, so nothing is stretched at tile seams.
    EXPECT_EQ(x2 - x1, float(u2 - u1)) << "a texel per pixel";
    // v[0] is the top corner, and world y is the negated screen y, so y1 - y2 is the positive
    // height.
    area += (x2 - x1) * (y1 - y2);
  }
  // The summed areas equal the picture's area exactly. With no texel counter above 1, this means
  // no pixel is drawn twice and none is missed.
  EXPECT_EQ(area, 800.0f * 600.0f) << "each picture pixel once";
  EXPECT_EQ(drawn.size(), 2u);
  for (const auto& [texture, texels] : drawn)
    EXPECT_LE(*std::max_element(texels.begin(), texels.end()), 1) << "no texel twice";
}

TYPED_TEST(KGraphicD3DTest, BlendModesFactorsAndTheBlitColour) {
  this->open();
  typename TestFixture::Picture picture;
  this->make(picture, 8, 8);
  struct Row {
    const char* name;
    std::function<void(typename TestFixture::Picture&)> set;
    DWORD source, destination;
  };
  // Each row applies its setting to a fresh picture, so nothing carries over from a previous row.
  // Mode 7 leaves the factors of the mode before it in place, and unknown factors fall back to the
  // additive pair.
  const Row rows[] = {
      {"default", [](auto&) {}, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
      {"additive", [](auto& p) { p.setAlphaMode(0); }, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
      {"premultiplied", [](auto& p) { p.setAlphaMode(2); }, D3DBLEND_ONE, D3DBLEND_INVSRCALPHA},
      {"darken", [](auto& p) { p.setAlphaMode(3); }, D3DBLEND_ZERO, D3DBLEND_INVSRCALPHA},
      {"multiply", [](auto& p) { p.setAlphaMode(5); }, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR},
      {"mode 7 keeps the factors",
       [](auto& p) {
         p.setAlphaMode(2);
         p.setAlphaMode(7);
       },
       D3DBLEND_ONE, D3DBLEND_INVSRCALPHA},
      {"factors 4, 1 as mode 0", [](auto& p) { p.setBlendFactors(4, 1); }, D3DBLEND_SRCALPHA,
       D3DBLEND_ONE},
      {"unknown factors", [](auto& p) { p.setBlendFactors(11, -1); }, D3DBLEND_SRCALPHA,
       D3DBLEND_ONE},
      {"destination colours", [](auto& p) { p.setBlendFactors(2, 7); }, D3DBLEND_DESTCOLOR,
       D3DBLEND_INVDESTALPHA},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    typename TestFixture::Picture fresh;
    // A new picture per row is required because the picture under test keeps its own mode and
    // factors.
    this->make(fresh, 8, 8);
    row.set(fresh);
    this->fake->clearCalls();
    fresh.blitAlphaRect(0, 0, 8, 8, 0, 0, false, false);
    ASSERT_EQ(this->fake->draws().size(), 1u);
    EXPECT_EQ(this->fake->draws()[0].renderStates.at(D3DRS_SRCBLEND), row.source);
    EXPECT_EQ(this->fake->draws()[0].renderStates.at(D3DRS_DESTBLEND), row.destination);
  }

  // Channels are held to 0..1, so none carries into its neighbour.
  picture.setBlitColor(2, -1, 0.5f, 1);
  EXPECT_EQ(std::vector<float>(picture.getBlitColor(), picture.getBlitColor() + 4),
            (std::vector<float>{1, 0, 0.5f, 1}));
  this->fake->clearCalls();
  picture.blitAlphaRectFx(0, 0, 8, 8, 0, 0, 0, 1, 0.5f, false, false, 0, 0);
  // Packed as ARGB: alpha is blit alpha 1 times the call's 0.5, and 0.5 × 255 truncates to 0x7F.
  // Red 1 gives 0xFF, green 0 gives 0x00 and blue 0.5 gives 0x7F.
  EXPECT_EQ(verticesOf(this->fake->draws().at(0))[0].colour, 0x7FFF007Fu);
}

TYPED_TEST(KGraphicD3DTest, TheSamePictureDrawnAgainSetsNoStateAgain) {
  this->open();
  typename TestFixture::Picture picture, other;
  this->make(picture, 8, 8);
  this->make(other, 8, 8);
  // Quality and wrap settings change the sampler states, which the counts below include.
  picture.setTextureQuality(true);
  picture.setTextureWrap(1);
  this->fake->clearCalls();
  picture.blitAlphaRect(0, 0, 8, 8, 0, 0, false, false);
  // Counts are taken after the first blit and then compared after the second; equal counts mean
  // nothing was set again.
  const int texturesSet = this->fake->countOf("SetTexture");
  const int statesSet = this->fake->countOf("SetRenderState");
  EXPECT_EQ(texturesSet, 1);
  EXPECT_EQ(statesSet, 3) << "blending on and both factors";
  // Direct3D 9 sets filtering and addressing through sampler states, while the other version uses
  // texture stage states, so the counted call name depends on the Api.
  const std::string filtering = std::is_same_v<TypeParam, D3D9Api> ? "SetSamplerState"
                                                                   : "SetTextureStageState";
  const int samplerSet = this->fake->countOf(filtering);
  EXPECT_EQ(samplerSet, 5) << "three filters and two address modes";
  picture.blitAlphaRect(0, 0, 8, 8, 20, 0, false, false);
  EXPECT_EQ(this->fake->countOf("SetTexture"), texturesSet);
  EXPECT_EQ(this->fake->countOf("SetRenderState"), statesSet);
  EXPECT_EQ(this->fake->countOf(filtering), samplerSet);
  EXPECT_EQ(this->fake->countOf("DrawPrimitiveUP"), 2);

  // Another picture binds its texture and its own filter and addressing.
  other.blitAlphaRect(0, 0, 8, 8, 0, 0, false, false);
  EXPECT_EQ(this->fake->countOf("SetTexture"), texturesSet + 1);
  // The other picture has its own default filter and addressing, so its blit sets all five again.
  // It shares the blend state, so no render state is set.
  EXPECT_EQ(this->fake->countOf(filtering), samplerSet + 5);
  EXPECT_EQ(this->fake->countOf("SetRenderState"), statesSet);

  // A picture freed while bound is unbound, so a later texture at its address is bound anew.
  other.freePicture();
  // Freeing a picture whose texture is bound sets stage 0 to null. A texture created later at the
  // same address therefore cannot be mistaken for the bound one.
  EXPECT_EQ(this->fake->callsOf("SetTexture").back(), "0 null");
  this->make(other, 8, 8);
  this->fake->clearCalls();
  other.blitAlphaRect(0, 0, 8, 8, 0, 0, false, false);
  EXPECT_EQ(this->fake->countOf("SetTexture"), 1);
}

TYPED_TEST(KGraphicD3DTest, UntexturedPrimitivesBlendWithThePicturesFactors) {
  this->open();
  typename TestFixture::Picture picture;
  this->make(picture, 8, 8);
  // The additive mode on this picture's blit is what the primitives below inherit: their
  // destination factor is D3DBLEND_ONE.
  picture.setAlphaMode(0);
  picture.blitAlphaRect(0, 0, 8, 8, 0, 0, false, false);
  struct Row {
    const char* name;
    std::function<void()> draw;
    D3DPRIMITIVETYPE type;
    std::vector<std::pair<float, float>> corners;
  };
  // Primitive vertices carry y negated but no half-pixel shift, unlike blits. The quad's corners
  // are reordered into strip order, with the third and fourth given points swapped.
  const Row rows[] = {
      {"point", [&] { picture.drawPoint(3, 4, 1, 0, 0, 1); }, D3DPT_POINTLIST, {{3, -4}}},
      {"line", [&] { picture.drawLine(1, 2, 3, 4, 1, 0, 0, 1); }, D3DPT_LINELIST,
       {{1, -2}, {3, -4}}},
      {"rectangle", [&] { picture.drawRect(1, 2, 3, 4, 1, 0, 0, 1); }, D3DPT_TRIANGLESTRIP,
       {{1, -2}, {3, -2}, {1, -4}, {3, -4}}},
      {"quad", [&] { picture.drawQuad(0, 0, 10, 0, 12, 8, 2, 8, 1, 0, 0, 1); },
       D3DPT_TRIANGLESTRIP, {{0, 0}, {10, 0}, {2, -8}, {12, -8}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    this->fake->clearCalls();
    row.draw();
    ASSERT_EQ(this->fake->draws().size(), 1u);
    const test::FakeD3DDraw& draw = this->fake->draws()[0];
    EXPECT_EQ(draw.type, row.type);
    EXPECT_EQ(draw.texture0, nullptr);
    EXPECT_EQ(draw.renderStates.at(D3DRS_DESTBLEND), D3DBLEND_ONE);
    const std::vector<DrawnVertex> v = verticesOf(draw);
    ASSERT_EQ(v.size(), row.corners.size());
    for (size_t i = 0; i < v.size(); ++i) {
      EXPECT_EQ(std::make_pair(v[i].x, v[i].y), row.corners[i]) << i;
      // Red 1, green 0, blue 0 and alpha 1 pack to ARGB 0xFFFF0000.
      EXPECT_EQ(v[i].colour, 0xFFFF0000u);
    }
  }
}

TYPED_TEST(KGraphicD3DTest, AMaskedBlitUsesTheSecondStageAndTurnsItOff) {
  this->open();
  typename TestFixture::Picture picture, mask;
  this->make(picture, 16, 16);
  this->make(mask, 32, 32);
  this->fake->clearCalls();
  // With a null mask the call returns before drawing anything.
  picture.blitRectWithMask(0, 0, 16, 16, nullptr, 0, 0, 16, 16, 0, 0, 16, 16, false, false);
  EXPECT_TRUE(this->fake->draws().empty()) << "no mask, nothing drawn";

  // The destination rectangle is (10, 20)-(26, 36) with a horizontal flip. The mask's rectangle
  // (0, 0)-(16, 16) covers half of the mask's 32 x 32 texture.
  picture.blitRectWithMask(0, 0, 16, 16, &mask, 0, 0, 16, 16, 10, 20, 26, 36, true, false);
  ASSERT_EQ(this->fake->draws().size(), 1u);
  const test::FakeD3DDraw& draw = this->fake->draws()[0];
  // 32 bytes per vertex: three position floats, a colour and two pairs of texture coordinates.
  EXPECT_EQ(draw.stride, 32u);
  EXPECT_EQ(draw.fvf, D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX2);
  float first[8];
  // Read as floats: x, y, z, colour bits, picture u and v, mask u and v. Indices 6 and 7 are
  // therefore the mask's coordinates.
  std::memcpy(first, draw.vertices.data(), sizeof first);
  EXPECT_EQ(first[0], 25.5f) << "flipped: the right edge first";
  EXPECT_EQ(first[1], -19.5f);
  EXPECT_EQ(first[6], 0.0f) << "mask u over its own texture";
  float last[8];
  std::memcpy(last, draw.vertices.data() + 3 * 32, sizeof last);
  // The mask's coordinates end at 16 / 32 = 0.5 in both directions.
  EXPECT_EQ(last[6], 0.5f);
  EXPECT_EQ(last[7], 0.5f);
  // Once the draw is done, stage 1's colour and alpha operations are disabled and its texture is
  // unbound. Later single-texture draws are then unaffected by the mask.
  EXPECT_EQ(this->fake->textureStageState(1, D3DTSS_COLOROP), DWORD(D3DTOP_DISABLE));
  EXPECT_EQ(this->fake->textureStageState(1, D3DTSS_ALPHAOP), DWORD(D3DTOP_DISABLE));
  EXPECT_EQ(this->fake->callsOf("SetTexture").back(), "1 null");
}

TYPED_TEST(KGraphicD3DTest, ATiledArbitraryQuadCoversThePictureOncePerTile) {
  this->open();
  typename TestFixture::Picture picture;
  this->make(picture, 800, 600, true);
  this->fake->clearCalls();
  // The whole picture onto itself at half size.
  picture.blitArbitraryQuad(0, 0, 800, 0, 800, 600, 0, 600, 0, 0, 400, 0, 400, 300, 0, 300);
  ASSERT_FALSE(this->fake->draws().empty());
  float area = 0;
  for (const test::FakeD3DDraw& draw : this->fake->draws()) {
    // An arbitrary quad is drawn as triangle lists. Each draw's first three vertices are taken as
    // one triangle, and the cross product halved gives its area.
    ASSERT_EQ(draw.type, D3DPT_TRIANGLELIST);
    const std::vector<DrawnVertex> v = verticesOf(draw);
    area += std::fabs((v[1].x - v[0].x) * (v[2].y - v[0].y) -
                      (v[2].x - v[0].x) * (v[1].y - v[0].y)) /
            2;
    for (const DrawnVertex& corner : v) {
      // The destination spans 0 to 400, and shifted by half a pixel this gives -0.5 to 399.5.
      // Every vertex must land inside that range.
      EXPECT_GE(corner.x, -0.5f - 1e-3f);
      EXPECT_LE(corner.x, 399.5f + 1e-3f);
    }
  }
  // The one-pixel strips of the layout are skipped: a little less than the whole.
  EXPECT_NEAR(area, 400.0f * 300.0f, 400.0f * 300.0f * 0.01f);

  // While the device is lost nothing is drawn and the window is told to reset it.
  this->fake->clearCalls();
  // The fake's cooperative level is forced to report a lost device.
  this->fake->cooperativeLevels = {D3DERR_DEVICELOST};
  picture.blitRect(0, 0, 10, 10, 0, 0, false, false);
  EXPECT_TRUE(this->fake->draws().empty());
  EXPECT_TRUE(this->window->resetting);
  // Cleared by hand so that the window does not go on to reset the device during tear-down.
  this->window->resetting = false;
}


// ---- Render targets ----

// The device's viewport as x, y, width, height.
std::vector<DWORD> viewportOf(const test::FakeDirect3D& fake) {
  // Turns the fake's current viewport into a vector so that it can be compared with a braced list.
  const D3DVIEWPORT v = fake.viewport();
  return {v.X, v.Y, v.Width, v.Height};
}

int linesOf(const test::LogCapture& log, const std::string& line) {
  // Counts exact matches, which lets tests check that a message was logged a set number of times.
  return int(std::count(log.messages().begin(), log.messages().end(), line));
}

TYPED_TEST(KGraphicD3DTest, RenderTargetTexturesFitTheDevice) {
  struct Row {
    const char* name;
    int width, height;
    bool square, hiQuality, fourBitTargets;
    float textureWidth, textureHeight;
    D3DFORMAT format;
  };
  // Target textures round each side up to a power of two, 300 x 200 giving 512 x 256, or both up
  // to 512 under square-only caps. Without high quality A4R4G4B4 is used only where the adapter
  // lists it as a render-target format; otherwise A8R8G8B8 is used.
  const Row rows[] = {
      {"300 x 200", 300, 200, false, true, false, 512, 256, D3DFMT_A8R8G8B8},
      {"300 x 200 square", 300, 200, true, true, false, 512, 512, D3DFMT_A8R8G8B8},
      {"40 x 40", 40, 40, false, true, false, 64, 64, D3DFMT_A8R8G8B8},
      {"16-bit", 40, 40, false, false, true, 64, 64, D3DFMT_A4R4G4B4},
      {"16-bit where no 16-bit format with alpha is a target", 40, 40, false, false, false, 64,
       64, D3DFMT_A8R8G8B8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    this->fake = std::make_unique<test::FakeDirect3D>();
    if (row.square) this->fake->adapter.caps.TextureCaps = D3DPTEXTURECAPS_SQUAREONLY;
    // Adding to the render-target format list must happen before open, like the caps.
    if (row.fourBitTargets) this->fake->adapter.renderTargetFormats.insert(D3DFMT_A4R4G4B4);
    this->open();
    typename TestFixture::Picture target;
    this->fake->clearCalls();
    ASSERT_TRUE(target.makeRenderTarget(row.width, row.height, row.hiQuality, true, true));
    EXPECT_EQ(target.textureWidths[0], row.textureWidth);
    EXPECT_EQ(target.textureHeights[0], row.textureHeight);
    EXPECT_EQ(target.textureFormats[0], int(row.format));
    EXPECT_EQ(target.getWidth(), float(row.width));
    // A new target is marked to be cleared on its first begin.
    EXPECT_TRUE(target.clearPending);
    EXPECT_NE(target.depthSurface, nullptr) << "the window has a depth buffer";
    // The fake logs CreateTexture as width, height, levels, usage, format, pool. The expected
    // string has one level, usage 1 and pool 0.
    EXPECT_EQ(this->fake->callsOf("CreateTexture").at(0),
              std::to_string(int(row.textureWidth)) + " " + std::to_string(int(row.textureHeight)) +
                  " 1 1 " + std::to_string(int(row.format)) + " 0")
        << "a render target in the default pool";
    // The depth surface matches the texture's size, not the requested size, and uses D16.
    EXPECT_EQ(this->fake->callsOf("CreateDepthStencilSurface").at(0),
              std::to_string(int(row.textureWidth)) + " " +
                  std::to_string(int(row.textureHeight)) + " " +
                  std::to_string(int(D3DFMT_D16)));
    target.freePicture();
    this->window.reset();
  }

  // No depth format at all: the target is refused and holds nothing.
  this->fake = std::make_unique<test::FakeDirect3D>();
  this->open();
  // Cleared after open, so the window's own device keeps its depth buffer and only the target's
  // depth surface fails.
  this->fake->adapter.depthFormats.clear();
  typename TestFixture::Picture refused;
  EXPECT_FALSE(refused.makeRenderTarget(64, 64, true, true, true));
  // After the failure the picture holds no texture.
  EXPECT_EQ(refused.textures[0], nullptr);
  EXPECT_TRUE(this->log.contains(std::string(TypeParam::kLogPrefix) +
                                 ": CreateDepthStencilSurface returned 0x8876086A while creating "
                                 "render target depth buffer, ERROR"));
}

TYPED_TEST(KGraphicD3DTest, TargetsNestAndGiveBackWhatTheyInterrupted) {
  this->open();
  using Picture = typename TestFixture::Picture;
  Picture targets[5];
  // Different widths let each viewport show which target is current.
  const int widths[5] = {300, 200, 100, 90, 80};
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(targets[i].makeRenderTarget(widths[i], 50, true, true, false));
  const std::vector<DWORD> screen = {0, 0, 1024, 768};
  Picture& a = targets[0];
  Picture& b = targets[1];

  // The first begin clears to transparent black whatever the screen's clear colour.
  this->window->setClearColor(1, 0, 0, 1);
  this->fake->clearCalls();
  a.beginRenderToTarget();
  // One Clear on the first begin, to transparent black, even though the screen's clear colour is
  // now red.
  EXPECT_EQ(this->fake->callsOf("Clear"), std::vector<std::string>{"0 1 0 1 0"});
  // The viewport matches the target's requested 300 x 50, not its 512-wide texture. The texture's
  // width goes into the window's viewTextureWidth instead.
  EXPECT_EQ(viewportOf(*this->fake), (std::vector<DWORD>{0, 0, 300, 50}));
  EXPECT_TRUE(this->window->renderingToTarget);
  EXPECT_EQ(this->window->viewTextureWidth, 512);

  // B inside A: ending B goes on in A, with A's viewport and view.
  b.beginRenderToTarget();
  EXPECT_EQ(viewportOf(*this->fake), (std::vector<DWORD>{0, 0, 200, 50}));
  b.endRenderToTarget();
  EXPECT_EQ(viewportOf(*this->fake), (std::vector<DWORD>{0, 0, 300, 50}));
  EXPECT_EQ(this->window->viewWidth, 300);
  EXPECT_TRUE(this->window->renderingToTarget);
  // B is new, so its begin cleared it. Resuming A after B's end clears nothing, so the total is
  // two.
  EXPECT_EQ(this->fake->countOf("Clear"), 2) << "A resumed without a clear; B cleared once";

  // A clip ended inside the target gives back the target's viewport, not the screen's.
  this->window->setClipRect(true, 10, 10, 50, 40);
  // A clip (10, 10)-(50, 40) inside a target becomes viewport x 10, y 10, width 40, height 30.
  EXPECT_EQ(viewportOf(*this->fake), (std::vector<DWORD>{10, 10, 40, 30}));
  this->window->setClipRect(false, 0, 0, 0, 0);
  EXPECT_EQ(viewportOf(*this->fake), (std::vector<DWORD>{0, 0, 300, 50}));
  a.endRenderToTarget();
  EXPECT_EQ(viewportOf(*this->fake), screen);
  EXPECT_FALSE(this->window->renderingToTarget);
  EXPECT_EQ(this->window->viewWidth, 1024);

  // Nesting is four deep: a fifth begin drops the outermost.
  for (Picture& target : targets) target.beginRenderToTarget();
  // Each end resumes the target begun before it.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Ends run from the fifth target back, each restoring the width of the one before it (90, 100,
    // 200). The fourth end returns to the screen because targets[0] was pushed out of the
    // four-deep stack.
    targets[4 - i].endRenderToTarget();
    if (i < 3)
      EXPECT_EQ(viewportOf(*this->fake)[2], DWORD(widths[3 - i]));
    else
      EXPECT_EQ(viewportOf(*this->fake), screen) << "the first target was dropped";
  }

  // A picture that is not a target neither begins nor ends anything.
  Picture plain;
  this->make(plain, 8, 8);
  this->fake->clearCalls();
  // A plain picture's begin and end set no viewport, and it never reports a lost target.
  plain.beginRenderToTarget();
  plain.endRenderToTarget();
  EXPECT_EQ(this->fake->countOf("SetViewport"), 0);
  EXPECT_FALSE(plain.isRenderTargetLost());
}

TYPED_TEST(KGraphicD3DTest, TheFrameEndEndsTargetsLeftOpen) {
  this->open();
  typename TestFixture::Picture a, b;
  ASSERT_TRUE(a.makeRenderTarget(100, 100, true, true, false));
  ASSERT_TRUE(b.makeRenderTarget(50, 50, true, true, false));
  a.beginRenderToTarget();
  b.beginRenderToTarget();
  // Flipping with targets still open ends each one and logs once per target, which makes two
  // lines. Afterwards the screen is current again and a new scene is begun.
  this->window->flipBackBuffer(false);
  EXPECT_EQ(linesOf(this->log, std::string(TypeParam::kLogPrefix) + ": missing endRenderToTarget"),
            2);
  EXPECT_FALSE(this->window->renderingToTarget);
  EXPECT_EQ(viewportOf(*this->fake), (std::vector<DWORD>{0, 0, 1024, 768}));
  EXPECT_TRUE(this->fake->inScene()) << "the next frame is open";
  // A target deleted while drawn into ends first; nothing is left to end later.
  {
    typename TestFixture::Picture doomed;
    ASSERT_TRUE(doomed.makeRenderTarget(20, 20, true, true, false));
    // Leaving the block destroys a target while it is current. Its destruction ends the target, so
    // the next flip logs nothing more.
    doomed.beginRenderToTarget();
  }
  EXPECT_FALSE(this->window->renderingToTarget);
  this->window->flipBackBuffer(false);
  EXPECT_EQ(linesOf(this->log, std::string(TypeParam::kLogPrefix) + ": missing endRenderToTarget"),
            2);
}

TYPED_TEST(KGraphicD3DTest, TargetsComeBackAfterAResetAndSayTheirContentsWentOnce) {
  this->open();
  typename TestFixture::Picture target, plain;
  ASSERT_TRUE(target.makeRenderTarget(100, 100, true, true, true));
  this->make(plain, 8, 8);
  EXPECT_FALSE(target.isRenderTargetLost()) << "a new target has lost nothing";
  target.beginRenderToTarget();
  target.endRenderToTarget();
  // Two resets of the device: switching vertical sync off and on again.
  this->window->setMaxFrameRate(-1);
  this->window->setMaxFrameRate(0);
  EXPECT_EQ(this->fake->countOf("Reset"), 2);
  EXPECT_NE(target.textures[0], nullptr);
  EXPECT_NE(target.renderSurface, nullptr);
  EXPECT_TRUE(target.clearPending);
  EXPECT_EQ(target.textureWidths[0], 128);
  // The loss is reported only once: the first call returns true and the second false.
  EXPECT_TRUE(target.isRenderTargetLost());
  EXPECT_FALSE(target.isRenderTargetLost());
  EXPECT_FALSE(plain.isRenderTargetLost());
  EXPECT_NE(plain.textures[0], nullptr) << "managed textures survive";
}

TYPED_TEST(KGraphicD3DTest, FilePicturesAreFlushedForATargetThatDoesNotFit) {
  test::TempFolder folder;
  KPixelBuffer image;
  // A 256 x 256 picture of zeros, handed over as new[] and encoded as PNG into a file that the
  // pictures reload from.
  image.set(256, 256, true, new uint32_t[256 * 256]());
  const std::string file = folder.write("p.png", test::encodeToBytes(K_IMAGE_PNG, image));
  const std::string prefix = std::string(TypeParam::kLogPrefix) + ": ";
  struct Row {
    const char* name;
    // With this budget, use stands at base plus four pictures' worth. The target itself needs room
    // of its own, so for example a budget of two plus the one added below must drop two file
    // pictures before the target fits.
    int budgetPictures;  // the budget holds this many pictures besides what the device has
    bool otherFailure;
    bool made;
    int flushed;
    std::string logged;
  };
  const Row rows[] = {
      {"freeing the second suffices", 2, false, true, 2,
       "render target created after flushing 2 textures"},
      {"freeing the first suffices", 3, false, true, 1,
       "render target created after flushing 1 texture"},
      {"nothing is enough", 0, false, false, 3,
       "CreateSurface (render target) returned 0x8876017C after flushing managed textures, "
       "size 256x256, pixel format 21, ERROR"},
      {"another failure", 3, true, false, 0,
       "CreateSurface returned 0x8876086A for a render target, size 256x256, pixel format 21, "
       "ERROR"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    this->fake = std::make_unique<test::FakeDirect3D>();
    this->open();
    // base is the memory already in use on the new device before any picture is loaded.
    const uint64_t base =
        this->fake->videoMemoryBudget - this->window->device->GetAvailableTextureMem();
    typename TestFixture::Picture pictures[3], fromArray;
    for (auto& picture : pictures)
      ASSERT_TRUE(picture.loadPicture(file.c_str(), true, true, true, 0, nullptr));
    this->make(fromArray, 256, 256);
    // Three file pictures and one array picture, all 256 x 256, share the growth evenly, so each
    // is a quarter of it.
    const uint64_t each = (this->fake->videoMemoryBudget -
                           this->window->device->GetAvailableTextureMem() - base) /
                          4;
    // The budget is lowered after loading, so the pictures already made stay and only the target's
    // creation meets the limit.
    this->fake->videoMemoryBudget = base + each * uint64_t(row.budgetPictures);
    // What is not a file picture stays: only three pictures count.
    this->fake->videoMemoryBudget += each;
    // Makes CreateTexture fail with D3DERR_NOTAVAILABLE, so that the target fails without any
    // flushing.
    if (row.otherFailure) this->fake->failCall("CreateTexture", 1, D3DERR_NOTAVAILABLE);
    this->fake->clearCalls();
    typename TestFixture::Picture target;
    EXPECT_EQ(target.makeRenderTarget(256, 256, true, true, false), row.made);
    EXPECT_EQ(linesOf(this->log, prefix + row.logged), 1);
    // Each flushed picture is loaded again from its file, into the managed pool.
    int reloads = 0;
    for (const std::string& call : this->fake->callsOf("CreateTexture"))
      reloads += call.size() > 2 && call.compare(call.size() - 2, 2, " 1") == 0;
    EXPECT_EQ(reloads, row.flushed);
    for (auto& picture : pictures) {
      EXPECT_NE(picture.textures[0], nullptr);
      // The pictures were loaded tiled, and the reload keeps them as one tile each, just as they
      // were.
      EXPECT_EQ(picture.tileCount, 1) << "loaded again as tiled as before";
    }
    EXPECT_NE(fromArray.textures[0], nullptr) << "pictures without a file are never flushed";
    for (auto& picture : pictures) picture.freePicture();
    fromArray.freePicture();
    target.freePicture();
    this->window.reset();
  }
}

}  // namespace
