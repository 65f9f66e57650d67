// The Direct3D pictures on the test runtime: the conversion of pixels into every texture
// format, the choice of texture format and size, tiling, mipmaps, loads by step, the kept
// array, and back-buffer grabs. Both versions run every test.
#include "engine/d3d/KGraphicD3D.h"

#include "engine/KInput.h"
#include "engine/d3d/KWindowD3D.h"
#include "tests/support/FakeDirect3D.h"
#include "tests/support/FakeInput.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedDisplayMode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace d3d;

template <class Api>
constexpr KRendererKind kindOf() {
  return std::is_same_v<Api, D3D9Api> ? K_RENDERER_DIRECT3D9 : K_RENDERER_DIRECT3D8;
}

// A source pixel (red in the low byte).
constexpr uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return a << 24 | b << 16 | g << 8 | r;
}

template <class Api>
class KGraphicD3DTest : public ::testing::Test {
 protected:
  using Picture = KGraphicD3DBackend<Api>;

  test::LogCapture log;
  test::FakeInput input;
  test::ScopedDisplayMode display{1920, 1080};
  std::unique_ptr<test::FakeDirect3D> fake = std::make_unique<test::FakeDirect3D>();
  std::unique_ptr<KWindowD3DBackend<Api>> window;

  void TearDown() override {
    window.reset();
    EXPECT_EQ(fake->liveObjects(), 0);
    EXPECT_TRUE(fake->violations().empty()) << fake->violations().front();
    RendererKind = -1;
  }
  void open() {
    window.reset(static_cast<KWindowD3DBackend<Api>*>(createKWindow(kindOf<Api>(), true)));
    ASSERT_TRUE(window->createGameWindow(1024, 768, 32, true, "pictures", 0));
  }
  typename Api::Texture* texture(D3DFORMAT format, UINT width, UINT height) {
    typename Api::Texture* made = nullptr;
    Api::createTexture(window->device, width, height, 1, 0, format, D3DPOOL_MANAGED, &made);
    return made;
  }
  // The bytes of texel x, y of a level.
  static std::vector<uint8_t> texel(typename Api::Texture* texture, int x, int y, int level = 0) {
    D3DSURFACE_DESC desc{};
    texture->GetLevelDesc(UINT(level), &desc);
    const int size = test::fakeD3DBytesPerPixel(desc.Format);
    D3DLOCKED_RECT locked{};
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (failed(texture->LockRect(UINT(level), &locked, nullptr, D3DLOCK_READONLY))) return {};
    std::memcpy(bytes.data(),
                static_cast<uint8_t*>(locked.pBits) + size_t(y) * locked.Pitch + size_t(x) * size,
                bytes.size());
    texture->UnlockRect(UINT(level));
    return bytes;
  }
  static uint32_t word(const std::vector<uint8_t>& bytes) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
    return value;
  }
};

using Versions = ::testing::Types<D3D9Api, D3D8Api>;
class VersionNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, D3D9Api> ? "Direct3D9" : "Direct3D8";
  }
};
TYPED_TEST_SUITE(KGraphicD3DTest, Versions, VersionNames);

TYPED_TEST(KGraphicD3DTest, PixelsArePackedIntoEveryFormat) {
  this->open();
  typename TestFixture::Picture picture;
  const uint32_t source = rgba(255, 128, 0, 255);
  struct Row {
    D3DFORMAT format;
    uint32_t expected;
  };
  const Row rows[] = {
      {D3DFMT_A8R8G8B8, 0xFFFF8000}, {D3DFMT_X8R8G8B8, 0xFFFF8000}, {D3DFMT_R5G6B5, 0xFC00},
      {D3DFMT_X1R5G5B5, 0x7E00},     {D3DFMT_A1R5G5B5, 0xFE00},     {D3DFMT_A4R4G4B4, 0xFF80},
      {D3DFMT_R8G8B8, 0xFF8000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(int(row.format));
    auto* texture = this->texture(row.format, 4, 4);
    ASSERT_NE(texture, nullptr);
    preparePixels<TypeParam>(picture, &source, nullptr, 1, 1, texture, 0, 0, 1, 1, 2, 3, 0);
    EXPECT_EQ(this->word(this->texel(texture, 2, 3)), row.expected);
    EXPECT_EQ(this->word(this->texel(texture, 0, 0)), 0u) << "only the place asked for";
    texture->Release();
  }
  // Three bytes in the order blue, green, red.
  auto* texture = this->texture(D3DFMT_R8G8B8, 4, 4);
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
  auto colourOf = [](int place) { return uint32_t(place + 1) * 0x10; };
  struct Row {
    const char* name;
    std::vector<int> opaque;
    int expected;
  };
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
    for (int i = 0; i < 9; ++i) pixels[i] = rgba(colourOf(i), 0, 0, 0);
    for (int place : row.opaque) pixels[place] = rgba(colourOf(place), 0, 0, 255);
    auto* texture = this->texture(D3DFMT_A8R8G8B8, 4, 4);
    preparePixels<TypeParam>(picture, pixels, nullptr, 3, 3, texture, 1, 1, 2, 2, 0, 0, 0);
    EXPECT_EQ(this->word(this->texel(texture, 0, 0)), colourOf(row.expected) << 16)
        << "the neighbour's colour with the pixel's own zero alpha";
    texture->Release();
  }

  // No bleeding where the format has no alpha; edge pixels only look inside the picture.
  uint32_t column[2] = {rgba(0, 0, 0, 0), rgba(0, 0, 0x80, 255)};
  auto* plain = this->texture(D3DFMT_X8R8G8B8, 4, 4);
  preparePixels<TypeParam>(picture, column, nullptr, 2, 1, plain, 0, 0, 1, 1, 0, 0, 0);
  EXPECT_EQ(this->word(this->texel(plain, 0, 0)), 0u);
  plain->Release();
  auto* edge = this->texture(D3DFMT_A8R8G8B8, 4, 4);
  preparePixels<TypeParam>(picture, column, nullptr, 2, 1, edge, 0, 0, 1, 1, 0, 0, 0);
  EXPECT_EQ(this->word(this->texel(edge, 0, 0)), 0x00000080u) << "its right neighbour's blue";
  edge->Release();
}

TYPED_TEST(KGraphicD3DTest, TheColourKeyMatchesBlueGreenRedAndNeighboursIgnoreIt) {
  this->open();
  typename TestFixture::Picture picture;
  picture.setColorKey(true, 0x10, 0x20, 0x30);  // blue, green, red
  const uint32_t keyed = rgba(0x30, 0x20, 0x10, 255), mirrored = rgba(0x10, 0x20, 0x30, 255);
  // keyed | mirrored, over a transparent pixel below the keyed one.
  const uint32_t pixels[4] = {keyed, mirrored, rgba(0, 0, 0, 0), rgba(0x55, 0, 0, 255)};
  auto* texture = this->texture(D3DFMT_A8R8G8B8, 4, 4);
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
  const uint32_t pixels[2] = {rgba(200, 100, 50, 255), rgba(10, 20, 30, 0)};
  const uint32_t mask[2] = {rgba(255, 0, 255, 255), rgba(0, 0x80, 0, 0)};
  auto* texture = this->texture(D3DFMT_A8R8G8B8, 4, 4);
  preparePixels<TypeParam>(picture, pixels, mask, 2, 1, texture, 0, 0, 2, 1, 0, 0, 0);
  EXPECT_EQ(this->word(this->texel(texture, 0, 0)) >> 24, 0u) << "mask green 0";
  EXPECT_EQ(this->word(this->texel(texture, 1, 0)), 0x800A141Eu);
  texture->Release();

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
      EXPECT_EQ(picture.textureFormats[i], int(D3DFMT_R8G8B8));
    }
    // The same pixels again make no texture.
    this->fake->clearCalls();
    ASSERT_TRUE(picture.makePictureFromArray(pixels.data(), row.width, row.height, true, false,
                                             row.tiled, nullptr));
    EXPECT_EQ(this->fake->countOf("CreateTexture"), 0);
    picture.freePicture();
    this->window.reset();
  }
}

TYPED_TEST(KGraphicD3DTest, TheFormatFollowsQualityAlphaAndTheAdapter) {
  struct Row {
    const char* name;
    bool hiQuality, hasAlpha, binaryAlpha, withoutA8R8G8B8;
    D3DFORMAT chosen;
  };
  const Row rows[] = {
      {"plain", false, false, false, false, D3DFMT_R5G6B5},
      {"high quality", true, false, false, false, D3DFMT_R8G8B8},
      {"alpha", false, true, false, false, D3DFMT_A4R4G4B4},
      {"binary alpha", false, true, true, false, D3DFMT_A1R5G5B5},
      {"high quality alpha", true, true, false, false, D3DFMT_A8R8G8B8},
      {"no 32-bit alpha", true, true, false, true, D3DFMT_A4R4G4B4},
  };
  const uint32_t pixels[4] = {rgba(1, 2, 3, 255), rgba(1, 2, 3, 0), rgba(1, 2, 3, 9),
                              rgba(1, 2, 3, 255)};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    this->fake = std::make_unique<test::FakeDirect3D>();
    if (row.withoutA8R8G8B8) this->fake->adapter.textureFormats.erase(D3DFMT_A8R8G8B8);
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
  opaque.set(2, 2, false, new uint32_t[4]{pixels[0], pixels[0], pixels[0], pixels[0]});
  const std::string png = test::encodeToBytes(K_IMAGE_PNG, opaque);
  typename TestFixture::Picture picture;
  ASSERT_TRUE(picture.loadPictureFromMemory("opaque.png",
                                            reinterpret_cast<const uint8_t*>(png.data()),
                                            int(png.size()), false, true, false, 0, nullptr));
  EXPECT_EQ(picture.textureFormats[0], int(D3DFMT_R5G6B5));
}

TYPED_TEST(KGraphicD3DTest, MipmapsHalveThePictureLevelByLevel) {
  this->open();
  std::vector<uint32_t> pixels(300 * 200, rgba(255, 255, 255, 255));
  typename TestFixture::Picture picture;
  picture.enableMipmaps(true);
  ASSERT_TRUE(picture.makePictureFromArray(pixels.data(), 300, 200, true, true, false, nullptr));
  auto* texture = picture.textures[0];
  EXPECT_EQ(picture.textureWidths[0], 512);
  EXPECT_EQ(picture.textureHeights[0], 512);
  const int fed[4][2] = {{300, 200}, {150, 100}, {75, 50}, {37, 25}};
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE(level);
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(texture->GetLevelDesc(UINT(level), &desc), D3D_OK);
    EXPECT_EQ(desc.Width, UINT(512 >> level));
    const int w = fed[level][0], h = fed[level][1];
    EXPECT_EQ(this->word(this->texel(texture, w - 1, h - 1, level)), 0xFFFFFFFFu);
    EXPECT_EQ(this->word(this->texel(texture, w, 0, level)), 0u);
    EXPECT_EQ(this->word(this->texel(texture, 0, h, level)), 0u);
  }
  D3DSURFACE_DESC beyond{};
  EXPECT_TRUE(failed(texture->GetLevelDesc(4, &beyond))) << "four levels: 512 down to 64";
}

TYPED_TEST(KGraphicD3DTest, LoadsKeepTheirSizesAndGuardTheirInput) {
  this->open();
  typename TestFixture::Picture picture;
  std::vector<uint32_t> small(10 * 10, rgba(9, 9, 9, 255)), large(100 * 100, rgba(7, 7, 7, 255));

  // An unknown step touches nothing.
  ASSERT_TRUE(picture.makePictureFromArray(small.data(), 10, 10, false, false, false, nullptr));
  auto* kept = picture.textures[0];
  EXPECT_FALSE(picture.loadPictureFromMemory("x.png", nullptr, 0, false, false, false, 3,
                                             nullptr));
  EXPECT_EQ(picture.textures[0], kept);
  EXPECT_EQ(picture.getWidth(), 10);

  // The kept copy takes each array's size.
  ASSERT_TRUE(picture.makePictureFromArray(large.data(), 100, 100, false, false, false, nullptr));
  large[0] = rgba(0xFF, 0, 0, 255);
  ASSERT_TRUE(picture.reloadPictureFromArray());
  EXPECT_EQ(this->word(this->texel(picture.textures[0], 0, 0)), 0xF800u) << "read again";

  // A load from memory forgets the array.
  KPixelBuffer file;
  file.set(4, 4, false, new uint32_t[16]());
  const std::string png = test::encodeToBytes(K_IMAGE_PNG, file);
  const auto* bytes = reinterpret_cast<const uint8_t*>(png.data());
  ASSERT_TRUE(picture.loadPictureFromMemory("f.png", bytes, int(png.size()), false, false, false,
                                            0, nullptr));
  EXPECT_FALSE(picture.reloadPictureFromArray());
  EXPECT_EQ(picture.getWidth(), 4);

  // A mask of another size is refused.
  KPixelBuffer otherSize;
  otherSize.set(2, 2, false, new uint32_t[4]());
  const std::string mask = test::encodeToBytes(K_IMAGE_PNG, otherSize);
  EXPECT_FALSE(picture.loadPictureWithMaskFromMemory(
      "f.png", bytes, int(png.size()), "m.png", reinterpret_cast<const uint8_t*>(mask.data()),
      int(mask.size()), false, false, 0, nullptr));
  EXPECT_EQ(picture.textureCount, 0);

  // Tiles naming a texture beyond the seventh are dropped, the rest cut to the picture.
  KPictureTile tiles[3];
  tiles[0] = {0, 0, 64, 64, 9, 0, 0};
  tiles[1] = {0, 0, 400, 10, 0, 0, 0};
  ASSERT_TRUE(picture.makePictureFromArray(small.data(), 10, 10, false, false, true, tiles));
  EXPECT_EQ(picture.tileCount, 1);
  EXPECT_EQ(picture.textureCount, 1);
  EXPECT_EQ(picture.tiles[0].x2, 10);
}

TYPED_TEST(KGraphicD3DTest, GrabbingTheBackBufferMakesAGameSizedPicture) {
  this->open();
  this->window->device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00FF0000, 1, 0);
  typename TestFixture::Picture picture;
  ASSERT_TRUE(picture.grabBackBuffer(nullptr, true, nullptr));
  EXPECT_EQ(picture.getWidth(), 1024);
  EXPECT_EQ(picture.getHeight(), 768);
  EXPECT_EQ(picture.tileCount, 4);
  EXPECT_EQ(picture.textureFormats[0], int(D3DFMT_R8G8B8));
  EXPECT_EQ(this->texel(picture.textures[0], 5, 5), (std::vector<uint8_t>{0, 0, 0xFF}));
  ASSERT_TRUE(picture.grabBackBuffer(nullptr, false, nullptr));
  EXPECT_EQ(picture.textureCount, 1);

  // The window's clean-up frees its back end's pictures before the device goes.
  this->window.reset();
  EXPECT_EQ(picture.textureCount, 0);
  EXPECT_EQ(picture.textures[0], nullptr);
}

}  // namespace
