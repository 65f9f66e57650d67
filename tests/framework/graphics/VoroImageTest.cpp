/*
 * Tests image loading against a recording renderer that logs each picture call. It checks which
 * file Load picks among extensions and alpha companions, when decoded bytes are uploaded and
 * freed, the pixels read back with a companion, the cel rectangles of grids and animations, wrap
 * modes and copies. It also checks AnimInfo frame timing and that a movie loads nothing.
 */
#include "framework/graphics/VoroImage.h"

#include "engine/KPixelBuffer.h"
#include "tests/support/GraphicsChecks.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

using test::expectRect;
using test::pixelsOf;
using test::rgba;
using Voro::AnimInfo;
using Voro::Rect;
using Voro::VoroImage;

// Copies each byte into one wide character, which keeps ASCII paths as they are.
std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Files are named by full paths inside a temporary folder.
class VoroImageTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return folder.file(name); }
  std::wstring widePath(const std::string& name) const { return wide(path(name)); }
  // A PNG the codecs really decode; the recording picture takes its size from the name.
  void writePng(const std::string& name, int width, int height,
                const std::vector<uint32_t>& pixels) {
    folder.write(name, test::encodedPicture(K_IMAGE_PNG, width, height, true, pixels));
    renderer.setPictureSize(path(name), width, height);
  }
  // A file whose contents do not matter: only the recording picture sees it.
  void writeStub(const std::string& name) {
    folder.write(name, "stub");
    // Every stub reports 8 by 4, the size the load tests expect.
    renderer.setPictureSize(path(name), 8, 4);
  }
  // The names (colour|alpha) given to the picture's loads.
  std::vector<std::string> loadNames() const {
    std::vector<std::string> names;
    for (const auto& call : renderer.calls())
      if (call.name.rfind("loadPicture", 0) == 0) names.push_back(call.text);
    return names;
  }
  // The modes of the picture's loads from memory.
  std::vector<int> loadModes() const {
    std::vector<int> modes;
    for (const auto& call : renderer.calls())
      if (call.name.rfind("loadPicture", 0) == 0) modes.push_back(int(call.args.back()));
    return modes;
  }

  test::RecordingRenderer renderer;
  test::TempFolder folder;
};

TEST_F(VoroImageTest, LoadTriesThePathAsGivenThenTheExtensionsInOrder) {
  struct Case {
    std::string path;
    std::vector<std::string> files;
    std::string read;
  } cases[] = {
      {"c0/b", {"c0/b.png", "c0/b.jpg"}, "c0/b.jpg"},
      {"c1/b", {"c1/b.bmp", "c1/b.tga"}, "c1/b.tga"},
      {"c2/b", {"c2/b.bmp", "c2/b.j2k"}, "c2/b.bmp"},
      {"c3/b.png", {"c3/b.png", "c3/b.png.jpg"}, "c3/b.png"},
      {"c4/b.png", {"c4/b.png.png"}, "c4/b.png.png"},
  };
  // The path as given wins if it exists; otherwise an extension is appended to the whole name, so
  // "b.png" finds "b.png.png". The cases try .jpg before .png, .tga before .bmp and .bmp before
  // .j2k.
  for (const Case& c : cases) {
    for (const std::string& file : c.files) writeStub(file);
    renderer.clear();
    VoroImage image;
    EXPECT_TRUE(image.Load(widePath(c.path), false)) << c.read;
    EXPECT_EQ(loadNames(), std::vector<std::string>{path(c.read)});
    EXPECT_EQ(loadModes(), std::vector<int>{1});  // decoded now, uploaded on first use
    EXPECT_EQ(image.GetWidth(), 8);
    EXPECT_EQ(image.GetHeight(), 4);
  }
}

TEST_F(VoroImageTest, LoadWithoutAnyFileFailsAndTouchesNoPicture) {
  VoroImage image;
  EXPECT_FALSE(image.Load(widePath("missing/b"), true));
  EXPECT_FALSE(image.LoadA(path("missing/b.png"), false));
  EXPECT_TRUE(loadNames().empty());
  EXPECT_EQ(image.GetWidth(), 0);
}

TEST_F(VoroImageTest, AlphaCompanionWithUnderscoreBeforeTheNameWinsOverAfter) {
  struct Case {
    std::vector<std::string> companions;
    std::string alpha;  // the companion loaded as the mask, or "" for none
  } cases[] = {
      {{"_b.png", "b_.png"}, "_b.png"},
      {{"_b.png", "_b.jpg"}, "_b.jpg"},
      {{"b_.tga", "b_.jpg"}, "b_.jpg"},
      {{"b_.png", "_b.bmp"}, "_b.bmp"},
      {{}, ""},
  };
  int n = 0;
  // Each case gets its own folder so earlier companions are not found. '_' before the name beats
  // '_' after it, and .jpg beats .png and .tga.
  for (const Case& c : cases) {
    const std::string dir = "s" + std::to_string(n++) + "/";
    writeStub(dir + "b.png");
    for (const std::string& name : c.companions) writeStub(dir + name);
    renderer.clear();
    VoroImage image;
    EXPECT_TRUE(image.Load(widePath(dir + "b.png"), true));
    const std::string colour = path(dir + "b.png");
    const std::string expected = c.alpha.empty() ? colour : colour + "|" + path(dir + c.alpha);
    EXPECT_EQ(loadNames(), std::vector<std::string>{expected});
  }
}

TEST_F(VoroImageTest, FirstGetPictureUploadsOnceAndFreesTheFileBytes) {
  writePng("p.png", 2, 1, {rgba(1, 2, 3, 255), rgba(4, 5, 6, 255)});
  VoroImage image;
  ASSERT_TRUE(image.Load(widePath("p.png"), false));
  renderer.clear();
  // The second GetPicture loads nothing more: the single load, in mode 2, uploads the bytes read
  // by Load.
  ASSERT_NE(image.GetPicture(), nullptr);
  image.GetPicture();
  EXPECT_EQ(loadModes(), std::vector<int>{2});
  // The bytes went with the upload: the bits can only come from the file again.
  std::remove(folder.file("p.png").c_str());
  EXPECT_EQ(image.GetBits(), nullptr);
}

TEST_F(VoroImageTest, BitsReadBeforeTheUploadSurviveIt) {
  const std::vector<uint32_t> pixels = {rgba(10, 20, 30, 255), rgba(40, 50, 60, 128),
                                        rgba(70, 80, 90, 0), rgba(1, 2, 3, 4)};
  writePng("p.png", 2, 2, pixels);
  VoroImage image;
  ASSERT_TRUE(image.Load(widePath("p.png"), false));
  uint32_t* bits = image.GetBits();
  ASSERT_EQ(pixelsOf(image), pixels);
  renderer.clear();
  // Because GetBits already decoded the pixels, the picture is made once from that array, with no
  // load from file bytes, and the pointer and pixels stay the same.
  image.GetPicture();
  image.GetPicture();
  EXPECT_EQ(renderer.count("makePictureFromArray"), 1u);
  EXPECT_TRUE(loadModes().empty());
  EXPECT_EQ(image.GetBits(), bits);
  EXPECT_EQ(pixelsOf(image), pixels);
}

TEST_F(VoroImageTest, BitsTakeTheAlphaCompanionsLowByteAsAlpha) {
  writePng("a/c.png", 2, 1, {rgba(200, 100, 50, 255), rgba(1, 2, 3, 255)});
  writePng("a/_c.png", 2, 1, {rgba(128, 128, 128, 255), rgba(7, 7, 7, 255)});
  VoroImage image;
  ASSERT_TRUE(image.Load(widePath("a/c.png"), true));
  // Each pixel keeps its colour and takes its alpha from the companion: 128 from the first grey
  // pixel, 7 from the second.
  EXPECT_EQ(pixelsOf(image), (std::vector<uint32_t>{rgba(200, 100, 50, 128), rgba(1, 2, 3, 7)}));

  // Only an alpha image: white with its alpha.
  VoroImage alphaOnly;
  alphaOnly.LoadAlpha(widePath("a/c.png"));
  // The alphas 128 and 7 are those of "_c.png", so LoadAlpha given "a/c.png" reads its companion.
  EXPECT_EQ(pixelsOf(alphaOnly),
            (std::vector<uint32_t>{rgba(255, 255, 255, 128), rgba(255, 255, 255, 7)}));
}

TEST_F(VoroImageTest, AlphaCompanionOfAnotherSizeGivesNoBits) {
  writePng("d.png", 2, 1, {rgba(1, 1, 1, 255), rgba(2, 2, 2, 255)});
  writePng("_d.png", 1, 1, {rgba(9, 9, 9, 255)});
  VoroImage image;
  ASSERT_TRUE(image.Load(widePath("d.png"), true));
  // A 1 by 1 companion cannot be merged into a 2 by 1 image, so Load succeeds but GetBits returns
  // null.
  EXPECT_EQ(image.GetBits(), nullptr);
}

TEST_F(VoroImageTest, ChangedBitsAreUploadedBeforeTheNextUse) {
  VoroImage image;
  const uint32_t one[2] = {rgba(1, 0, 0, 255), rgba(0, 1, 0, 255)};
  image.SetBits(one, 2, 1);
  // With purging off the bits outlive the upload, so repeated GetPicture calls make one picture,
  // and Clear leaves the zeroed bits to be uploaded on the next GetPicture.
  image.SetPurgeBits(false);
  image.GetPicture();
  image.GetPicture();
  EXPECT_EQ(renderer.count("makePictureFromArray"), 1u);
  image.Clear();
  EXPECT_EQ(pixelsOf(image), (std::vector<uint32_t>{0, 0}));
  image.GetPicture();
  EXPECT_EQ(renderer.count("makePictureFromArray"), 2u);

  // With purging on, the uploaded bits are freed.
  VoroImage purged;
  purged.SetBits(one, 2, 1);
  purged.GetPicture();
  EXPECT_EQ(purged.GetBits(), nullptr);
}

TEST_F(VoroImageTest, CelRectsFollowTheGrid) {
  VoroImage image;
  image.Create(60, 40);
  image.SetRows(2);
  image.SetCols(3);
  struct Case {
    int index;
    Rect rect;
  } cases[] = {{0, {0, 0, 20, 20}},
               {2, {40, 0, 20, 20}},
               {4, {20, 20, 20, 20}},
               {7, {20, 0, 20, 20}},
               {12, {0, 0, 20, 20}}};
  // A 60 by 40 image in 2 rows and 3 columns has 20 by 20 cels numbered across each row. Index 4
  // is row 1, column 1, at (20,20), and indexes past the 6 cels wrap: 7 to cel 1 and 12 to cel 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    expectRect(image.GetCelRectByIndex(c.index), c.rect);
  }
  expectRect(image.GetCelRect(2, 1), {40, 20, 20, 20});

  // A grid without columns has only its first cel and no width.
  image.SetCols(0);
  EXPECT_EQ(image.GetCelWidth(), 0);
  // With 0 columns every index falls to cel 0, which keeps the row height of 20 but has width 0.
  expectRect(image.GetCelRectByIndex(5), {0, 0, 0, 20});
}

TEST_F(VoroImageTest, AnimationCelsRunDownASingleColumnAndAcrossOtherwise) {
  VoroImage image;
  image.Create(40, 120);
  AnimInfo info;
  info.kind = AnimInfo::Loop;
  info.frameDelay = 10;
  info.Compute(4, 0, 0);
  image.SetAnimInfo(info);
  image.SetRows(4);
  // Four frames of 10 make time 25 frame 2; with one column the frames run down 30-high rows, so
  // it starts at y 60.
  expectRect(image.GetAnimCelRect(25), {0, 60, 40, 30});

  image.Create(160, 30);
  image.SetRows(1);
  image.SetCols(4);
  // In one row of 4 columns, frame 2 is 40 wide and starts at x 80.
  expectRect(image.GetAnimCelRect(25), {80, 0, 40, 30});
}

TEST_F(VoroImageTest, WrapModeAcceptsOnlyClampRepeatAndMirror) {
  VoroImage image;
  image.SetWrapMode(3);
  image.SetWrapMode(-1);
  // Values outside 0 to 2 are ignored without calling the renderer, leaving the default 0.
  EXPECT_EQ(image.GetWrapMode(), 0);
  EXPECT_EQ(renderer.count("setTextureWrap"), 0u);
  image.SetWrapMode(2);
  EXPECT_EQ(image.GetWrapMode(), 2);
  ASSERT_EQ(renderer.count("setTextureWrap"), 1u);
  EXPECT_EQ(renderer.callsNamed("setTextureWrap")[0].args[0], 2);
}

TEST_F(VoroImageTest, CopyHasItsOwnPictureAndItsOwnBits) {
  writePng("e.png", 1, 2, {rgba(5, 6, 7, 255), rgba(8, 9, 10, 255)});
  VoroImage original;
  ASSERT_TRUE(original.Load(widePath("e.png"), false));
  original.SetWrapMode(1);
  original.SetNoSmoothing(true);
  VoroImage copy(original);
  EXPECT_NE(copy.GetPicture(), original.GetPicture());
  EXPECT_EQ(copy.GetWidth(), 1);
  EXPECT_EQ(copy.GetHeight(), 2);
  EXPECT_EQ(copy.GetWrapMode(), 1);
  EXPECT_TRUE(copy.GetNoSmoothing());
  EXPECT_NE(copy.GetBits(), original.GetBits());
  EXPECT_EQ(pixelsOf(copy), pixelsOf(original));
}

// ---- animation timing ----

AnimInfo animation(int kind, float delay, int cels, int firstDelay = 0, int lastDelay = 0) {
  AnimInfo info;
  info.kind = kind;
  info.frameDelay = delay;
  info.Compute(cels, firstDelay, lastDelay);
  return info;
}

TEST(AnimInfo, FramesForEachKindOfAnimation) {
  const AnimInfo once = animation(AnimInfo::Once, 10, 4);
  const AnimInfo loop = animation(AnimInfo::Loop, 10, 4);
  const AnimInfo pingPong = animation(AnimInfo::PingPong, 10, 3);
  const AnimInfo delays = animation(AnimInfo::Loop, 10, 3, 5, 20);
  AnimInfo mapped = animation(AnimInfo::Loop, 10, 3);
  mapped.frameMap = {2, 2, 0};
  // Compute runs again after frameMap is set; steps 0, 1 and 2 then show cels 2, 2 and 0.
  mapped.Compute(3, 0, 0);
  struct Case {
    const char* name;
    const AnimInfo& info;
    int time;
    int frame;
  } cases[] = {
      {"once start", once, 0, 0},
      {"once middle", once, 25, 2},
      {"once end", once, 40, 3},
      {"once long after", once, 1000, 3},
      {"loop wraps", loop, 45, 0},
      {"loop second lap", loop, 75, 3},
      {"ping-pong up", pingPong, 25, 2},
      {"ping-pong down", pingPong, 35, 1},
      {"ping-pong again", pingPong, 40, 0},
      {"first delay", delays, 4, 0},
      {"after first delay", delays, 5, 1},
      {"last delay", delays, 15, 2},
      {"end of last delay", delays, 34, 2},
      {"wrapped delays", delays, 36, 0},
      {"frame map", mapped, 5, 2},
      {"frame map end", mapped, 25, 0},
  };
  // With delays of 10, a once-animation stops on its last frame, a loop of 4 wraps every 40 (75
  // gives 3), and a ping-pong of 3 runs 0,1,2,1 over 40. A first delay of 5 and a last of 20 make
  // frames of 5, 10 and 20, 35 in all, so 34 is frame 2 and 36 wraps to 0.
  for (const Case& c : cases) EXPECT_EQ(c.info.GetFrame(c.time), c.frame) << c.name;
  EXPECT_EQ(pingPong.frameMap, (std::vector<int>{0, 1, 2, 1}));
  EXPECT_EQ(delays.perFrameDelays, (std::vector<int>{5, 10, 20}));
  EXPECT_EQ(delays.totalDuration, 35);
}

TEST(AnimInfo, AnimationWithoutDurationOrDelayShowsTheFirstFrame) {
  AnimInfo neverComputed;
  neverComputed.kind = AnimInfo::Loop;
  neverComputed.frameCount = 4;
  // Without Compute there is no total duration, so GetFrame stays on frame 0.
  EXPECT_EQ(neverComputed.GetFrame(7), 0);
  // A delay below 1 truncates to 0.
  const AnimInfo shortDelay = animation(AnimInfo::Loop, 0.5f, 4);
  EXPECT_EQ(shortDelay.totalDuration, 2);
  EXPECT_EQ(shortDelay.GetFrame(1), 0);
  // A delay of 0 or less becomes 1 when computed.
  EXPECT_EQ(animation(AnimInfo::Loop, 0, 4).GetFrame(2), 2);
}

// ---- movies ----

int destroyedMovies = 0;

struct CountedMovie : Voro::VoroMovie {
  // Counts destructor runs, so the test can see that deleting through a VoroImage pointer reaches
  // this destructor.
  ~CountedMovie() override { ++destroyedMovies; }
};

TEST_F(VoroImageTest, DeletingAMovieThroughAnImagePointerRunsItsDestructor) {
  destroyedMovies = 0;
  VoroImage* image = new CountedMovie;
  delete image;
  EXPECT_EQ(destroyedMovies, 1);
}

TEST_F(VoroImageTest, MovieLoadsNothingAndHasNoPictureOrBits) {
  Voro::VoroMovie movie;
  // Loading a movie succeeds for any path and issues no picture loads.
  EXPECT_TRUE(movie.Load(L"no/such/movie", true));
  EXPECT_TRUE(movie.LoadA("", false));
  EXPECT_TRUE(loadNames().empty());
  movie.SetRows(3);
  movie.SetCols(5);
  // A movie ignores the grid settings and keeps one row and one column.
  EXPECT_EQ(movie.GetRows(), 1);
  EXPECT_EQ(movie.GetCols(), 1);
  const uint32_t pixel = 0;
  movie.SetBits(&pixel, 1, 1);
  EXPECT_EQ(movie.GetPicture(), nullptr);
  EXPECT_EQ(movie.GetBits(), nullptr);
  EXPECT_FALSE(movie.IsPlaying());
  movie.Play();
  EXPECT_TRUE(movie.IsPlaying());
  movie.Stop();
  EXPECT_FALSE(movie.IsPlaying());
}

}  // namespace
