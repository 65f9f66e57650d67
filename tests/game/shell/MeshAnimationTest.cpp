#include "game/shell/MeshAnimation.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroImage.h"
#include "game/shell/GameGlobals.h"
#include "platform/PlatformFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Voro::Vector2;

// Two key frames moving right, one triangle whose vertices move by 0.5 screen units.
const char* const kTwoFrameMesh =
    "1\r\n"
    "\n"
    "30\n"
    "0 0 10\n"
    "1 0.5 -10 2 3 0.5\n"
    "1\n"
    "0 0\n"
    "1 0\n"
    "0 1 7\n"  // not two words: 0, 0
    "0 0\n0.5 0\n0 0.5\n"
    "0.5 0.5\n1 0.5\n0.5 1\n";

AnimationData Parse(const std::string& text) {
  AnimationData data;
  MeshAnimation::ParseAnmText(text, data);
  return data;
}

// Ten key frames at 15 fps without a mesh.
std::string TenFrames() {
  std::string text = "9\n15\n";
  for (int i = 0; i < 10; ++i) text += std::to_string(i) + " 0\n";
  return text;
}

class MeshAnimationTest : public ::testing::Test {
 protected:
  ~MeshAnimationTest() override {
    FreeAnimationCache();
    CameraScaleX = CameraScaleY = 1.0f;
  }
  // Writes the text file and answers its path.
  std::string anm(const std::string& name, const std::string& text) const { return folder.write(name, text); }
  std::string twinOf(const std::string& path) const { return path.substr(0, path.size() - 3) + "bnm"; }
  bool exists(const std::string& path) const { return std::filesystem::exists(path); }
  // A new run of the game: nothing cached.
  void newRun() const { FreeAnimationCache(); }

  test::TempFolder folder;
};

TEST_F(MeshAnimationTest, KeyFrameLinesTakeAsManyValuesAsTheyHave) {
  struct Case {
    const char* line;
    float x, y, rotation, scaleX, scaleY, alpha;
  };
  const Case cases[] = {
      {"0.5 0.25", 0.5f, 0.25f, 0, 1, 1, 1},
      {"0 0 90", 0, 0, 270, 1, 1, 1},
      {"0 0 -90", 0, 0, 90, 1, 1, 1},
      {"1 2 0 3", 1, 2, 0, 1, 1, 1},  // a fourth word alone is ignored
      {"1 2 0 3 4", 1, 2, 0, 3, 4, 1},
      {"1 2 0 3 4 0.5", 1, 2, 0, 3, 4, 0.5f},
      {"7", 0, 0, 0, 1, 1, 1},
      {"nan inf", 0, 0, 0, 1, 1, 1},  // no finite number reads 0
      // Numbers outside their fields take the field's default.
      {"1e39 0.5 nan 200 -3 2", 0, 0.5f, 0, 1, -3, 1},
      {"101 -100 3601 0 100 -0.5", 0, -100, 0, 0, 100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const AnimationData data = Parse(std::string("0\n15\n") + c.line + "\n");
    ASSERT_EQ(data.frames.size(), 1u);
    const AnimationFrame& f = data.frames[0];
    EXPECT_FLOAT_EQ(f.x, c.x);
    EXPECT_FLOAT_EQ(f.y, c.y);
    EXPECT_FLOAT_EQ(f.rotation, c.rotation);
    EXPECT_FLOAT_EQ(f.scale_x, c.scaleX);
    EXPECT_FLOAT_EQ(f.scale_y, c.scaleY);
    EXPECT_FLOAT_EQ(f.alpha, c.alpha);
    EXPECT_EQ(data.triangle_count, 0);
  }
}

TEST_F(MeshAnimationTest, TextGivesFramesTextureCoordinatesAndVertices) {
  const AnimationData data = Parse(kTwoFrameMesh);
  EXPECT_FLOAT_EQ(data.fps, 30);
  ASSERT_EQ(data.frames.size(), 2u);
  EXPECT_FLOAT_EQ(data.frames[0].rotation, 350);
  EXPECT_FLOAT_EQ(data.frames[1].rotation, 10);
  EXPECT_EQ(data.triangle_count, 1);
  ASSERT_EQ(data.texture_coords.size(), 3u);
  EXPECT_FLOAT_EQ(data.texture_coords[1].x, 1);
  EXPECT_FLOAT_EQ(data.texture_coords[2].y, 0);
  ASSERT_EQ(data.frames[1].vertices.size(), 3u);
  EXPECT_FLOAT_EQ(data.frames[1].vertices[2].y, 1);

  // The converted mark of earlier versions is skipped; a negative index gives no frames.
  EXPECT_EQ(Parse(std::string("b") + kTwoFrameMesh).frames.size(), 2u);
  EXPECT_TRUE(Parse("-1\n15\n").frames.empty());
}

// A first line of 99999999 once asked for 3.2 GB; a triangle count above 715827882
// overflowed three times itself. Counts are checked against the rest of the file.
TEST_F(MeshAnimationTest, CountsTheFileCannotHoldAreRefused) {
  const struct {
    std::string text;
    size_t frames;
    int triangles;
  } cases[] = {
      {"99999999\n15\n0 0\n", 0, 0},
      {"b7777777\n15\n", 0, 0},
      {"0\n15\n0 0\n715827883\n0 0\n0 0\n0 0\n", 0, 0},
      {"0\n15\n0 0\n2\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0\n", 0, 0},
      // Just enough bytes: the last line needs no line end.
      {"2\n15\n0\n0\n0", 3, 0},
      {"0\n15\n0 0\n1\n0 0\n0 0\n0 0\n0 0\n0 0\n0 0", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    test::LogCapture log;
    AnimationData data;
    data.path = "a.anm";
    EXPECT_EQ(MeshAnimation::ParseAnmText(c.text, data), c.frames != 0);
    EXPECT_EQ(data.frames.size(), c.frames);
    EXPECT_EQ(data.triangle_count, c.triangles);
    EXPECT_EQ(data.texture_coords.size(), 3 * size_t(c.triangles));
    EXPECT_EQ(log.contains("a.anm"), c.frames == 0);
  }
  // A refused text writes no twin: the next run reads the text again.
  const std::string path = anm("huge.anm", "99999999\n15\n");
  EXPECT_EQ(MeshAnimation(path).GetFrameCount(), 0);
  EXPECT_FALSE(exists(twinOf(path)));
}

TEST_F(MeshAnimationTest, FpsOutsideItsFieldTakesTheDefault) {
  for (const auto& [fps, taken] : {std::pair<const char*, float>{"1e30", 15}, {"-15", 15}, {"nan", 0},
                                   {"1000", 1000}, {"0", 0}}) {
    SCOPED_TRACE(fps);
    EXPECT_FLOAT_EQ(Parse(std::string("0\n") + fps + "\n0 0\n").fps, taken);
  }
  // A twin's fps is held to the same field.
  AnimationData data = Parse(TenFrames());
  data.fps = 1e30f;
  AnimationData back;
  EXPECT_FALSE(MeshAnimation::DecodeBnm(MeshAnimation::EncodeBnm(data), back));
}

TEST_F(MeshAnimationTest, WithoutATriangleLineThereIsNoMesh) {
  MeshAnimation still(anm("still.anm", "1\n15\n0 0\n0 0 0 1 1 0.2\n"));
  EXPECT_EQ(still.GetFrameCount(), 2);
  EXPECT_FALSE(still.HasMesh());
  EXPECT_TRUE(still.IsIdentity());  // alpha is not looked at

  MeshAnimation moving(anm("moving.anm", "1\n15\n0 0\n0.1 0\n"));
  EXPECT_FALSE(moving.HasMesh());
  EXPECT_FALSE(moving.IsIdentity());
  EXPECT_FALSE(MeshAnimation(anm("mesh.anm", kTwoFrameMesh)).IsIdentity());
}

TEST_F(MeshAnimationTest, TwinLaysOutItsValuesAsLittleEndianWords) {
  AnimationData data;
  data.fps = 2;
  data.triangle_count = 0;
  data.frames.resize(1);
  data.frames[0].x = 1;
  data.texture_coords.clear();
  const std::string bytes = MeshAnimation::EncodeBnm(data);
  // fps, triangles, frames, x y scale_x scale_y rotation alpha, vertex count, coordinate count
  const std::string expected = std::string("\x00\x00\x00\x40", 4) + std::string("\0\0\0\0", 4) +
                               std::string("\x01\0\0\0", 4) + std::string("\x00\x00\x80\x3f", 4) +
                               std::string("\0\0\0\0", 4) + std::string("\x00\x00\x80\x3f", 4) +
                               std::string("\x00\x00\x80\x3f", 4) + std::string("\0\0\0\0", 4) +
                               std::string("\x00\x00\x80\x3f", 4) + std::string("\0\0\0\0", 4) +
                               std::string("\0\0\0\0", 4);
  EXPECT_EQ(bytes, expected);

  AnimationData back;
  ASSERT_TRUE(MeshAnimation::DecodeBnm(MeshAnimation::EncodeBnm(Parse(kTwoFrameMesh)), back));
  EXPECT_EQ(MeshAnimation::EncodeBnm(back), MeshAnimation::EncodeBnm(Parse(kTwoFrameMesh)));
}

// Overwrites the 32-bit word at the offset.
std::string Patched(std::string bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = char(uint8_t(value >> (8 * i)));
  return bytes;
}
uint32_t FloatBits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  return bits;
}

TEST_F(MeshAnimationTest, TwinsThatDoNotHoldTogetherAreRejected) {
  const std::string good = MeshAnimation::EncodeBnm(Parse(kTwoFrameMesh));
  AnimationData data;
  ASSERT_TRUE(MeshAnimation::DecodeBnm(good, data));
  // Offsets: fps 0, triangles 4, frames 8, first frame 12 (rotation at 28, vertex count at
  // 36), second frame 64, coordinate count 116.
  const std::pair<const char*, std::string> broken[] = {
      {"fps not a number", Patched(good, 0, FloatBits(std::numeric_limits<float>::quiet_NaN()))},
      {"negative triangles", Patched(good, 4, 0xFFFFFFFFu)},
      {"two triangles", Patched(good, 4, 2)},
      {"huge triangles", Patched(good, 4, 0x7FFFFFFFu)},
      {"huge frames", Patched(good, 8, 0x7FFFFFFFu)},
      {"negative frames", Patched(good, 8, 0x80000000u)},
      {"vertex count short", Patched(good, 36, 2)},
      {"vertex count huge", Patched(good, 36, 0x40000000u)},
      {"rotation outside the circle", Patched(good, 28, FloatBits(400))},
      {"infinite x", Patched(good, 12, FloatBits(std::numeric_limits<float>::infinity()))},
      {"coordinate count", Patched(good, 116, 4)},
      {"trailing byte", good + "x"},
  };
  for (const auto& [what, bytes] : broken) {
    SCOPED_TRACE(what);
    AnimationData out;
    EXPECT_FALSE(MeshAnimation::DecodeBnm(bytes, out));
  }
  for (size_t length = 0; length < good.size(); ++length) {
    AnimationData out;
    EXPECT_FALSE(MeshAnimation::DecodeBnm(good.substr(0, length), out)) << length;
  }
}

TEST_F(MeshAnimationTest, FirstRunWritesTheTwinAndLeavesTheTextAlone) {
  const std::string path = anm("data/animations/wave.anm", kTwoFrameMesh);
  {
    MeshAnimation wave(path);
    EXPECT_EQ(wave.GetFrameCount(), 2);
    EXPECT_EQ(wave.GetName(), "wave");
  }
  EXPECT_EQ(folder.read("data/animations/wave.anm"), kTwoFrameMesh);
  ASSERT_TRUE(exists(twinOf(path)));
  EXPECT_EQ(folder.read("data/animations/wave.bnm"), MeshAnimation::EncodeBnm(Parse(kTwoFrameMesh)));
  // The folder holds nothing else: no temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("data/animations")),
                          std::filesystem::directory_iterator()),
            2);

  // Without the twin (a run killed while writing it left only its temporary file) the text
  // is parsed again, the twin written anew and the temporary file taken away.
  std::remove(twinOf(path).c_str());
  folder.write("data/animations/.wave.bnm.tmp-Xy12Zq", "half a twin");
  newRun();
  EXPECT_EQ(MeshAnimation(path).GetFrameCount(), 2);
  EXPECT_TRUE(exists(twinOf(path)));
  EXPECT_FALSE(exists(folder.file("data/animations/.wave.bnm.tmp-Xy12Zq")));
}

// Later runs read the twin while its text is the one it was compiled from; a text edited
// or replaced since, even by an older file, is compiled again.
TEST_F(MeshAnimationTest, TheTwinIsReadOnlyWhileItsTextIsUnchanged) {
  const std::string path = anm("wave.anm", kTwoFrameMesh);
  { MeshAnimation first(path); }
  newRun();
  // A twin of other frames, with the time it was given, proves which file was read.
  folder.write("wave.bnm", MeshAnimation::EncodeBnm(Parse(TenFrames())));
  platform::setModificationTimeNs(twinOf(path), platform::modificationTimeNs(path));
  EXPECT_EQ(MeshAnimation(path).GetFrameCount(), 10);

  const struct {
    const char* what;
    std::string text;
    int64_t timeShift;  // nanoseconds added to the text's time after writing it (an edit is later)
  } rows[] = {
      {"edited", "0\n15\n0 0\n", int64_t(1000000000)},
      {"replaced by an older file", "2\n15\n0 0\n1 0\n2 0\n", -int64_t(3600) * 1000000000},
  };
  int frames = 1;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    anm("wave.anm", row.text);
    platform::setModificationTimeNs(path, platform::modificationTimeNs(path) + row.timeShift);
    newRun();
    EXPECT_EQ(MeshAnimation(path).GetFrameCount(), frames);
    EXPECT_EQ(folder.read("wave.bnm"), MeshAnimation::EncodeBnm(Parse(row.text)));
    newRun();
    EXPECT_EQ(MeshAnimation(path).GetFrameCount(), frames) << "the new twin is read";
    frames += 2;
  }
}

TEST_F(MeshAnimationTest, BrokenTwinIsIgnoredAndWrittenAgainFromTheText) {
  const std::string path = anm("a.anm", kTwoFrameMesh);
  const std::string good = MeshAnimation::EncodeBnm(Parse(kTwoFrameMesh));
  for (const std::string& twin : {good.substr(0, 40), Patched(good, 36, 0x40000000u)}) {
    folder.write("a.bnm", twin);
    newRun();
    MeshAnimation a(path);
    EXPECT_EQ(a.GetFrameCount(), 2);
    EXPECT_EQ(a.GetTriangleCount(), 1);
    EXPECT_EQ(folder.read("a.bnm"), good);
  }
}

TEST_F(MeshAnimationTest, UnreadableTextWritesNoTwin) {
  const std::string path = folder.file("missing.anm");
  MeshAnimation missing(path);
  EXPECT_EQ(missing.GetFrameCount(), 0);
  EXPECT_FALSE(missing.HasMesh());
  EXPECT_FALSE(exists(twinOf(path)));
  missing.Update();  // nothing to play
  EXPECT_EQ(missing.GetCurrentFrame(), 0);
}

TEST_F(MeshAnimationTest, ReadOnlyDataStillLoads) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  const std::string path = anm("ro/a.anm", kTwoFrameMesh);
  chmod(folder.file("ro").c_str(), 0555);
  {
    MeshAnimation a(path);
    EXPECT_EQ(a.GetTriangleCount(), 1);
  }
  chmod(folder.file("ro").c_str(), 0755);
  EXPECT_FALSE(exists(twinOf(path)));
  EXPECT_EQ(folder.read("ro/a.anm"), kTwoFrameMesh);
}

TEST_F(MeshAnimationTest, CacheServesASecondAnimationWithoutTheFiles) {
  const std::string path = anm("c.anm", kTwoFrameMesh);
  MeshAnimation first(path);
  std::remove(path.c_str());
  std::remove(twinOf(path).c_str());
  MeshAnimation second(path);
  EXPECT_EQ(second.GetTriangleCount(), 1);
  // The cache key has "\" for "/": the files are gone, so only the key finds it.
  std::string key = path;
  std::replace(key.begin(), key.end(), '/', '\\');
  EXPECT_TRUE(GetAnimationCache()->Exists(key));
  EXPECT_FALSE(GetAnimationCache()->Exists(path));
}

TEST_F(MeshAnimationTest, LoopAdvancesByFpsTimesTheStepAndWrapsExactly) {
  for (int loopStart : {0, 3, 50}) {
    SCOPED_TRACE(loopStart);
    MeshAnimation loop(anm("ten.anm", TenFrames()));
    loop.SetLoopStartFrame(loopStart);
    loop.Update();
    EXPECT_NEAR(loop.GetCurrentFrame(), 0.15f, 1e-6);
    int updates = 1;
    while (loop.GetCurrentFrame() >= loop.GetPreviousFrame()) {
      loop.Update();
      ++updates;
    }
    EXPECT_EQ(updates, 67);
    EXPECT_EQ(loop.GetCurrentFrame(), float(std::min(loopStart, 9)));
    EXPECT_FALSE(loop.IsFinished());
  }
}

// Far below frame 0 adding one pass at a time no longer changed the float: the wrap never
// ended.
TEST_F(MeshAnimationTest, ABackwardLoopFarBelowZeroWrapsAtOnce) {
  MeshAnimation back(anm("ten.anm", TenFrames()));
  back.ReverseDirection();
  back.SetSpeed(1e9f);
  for (int update = 0; update < 3; ++update) {
    back.Update();
    EXPECT_GE(back.GetCurrentFrame(), 0);
    EXPECT_LE(back.GetCurrentFrame(), 10);
  }
}

// A speed against the direction never ends a pass: the frame runs off without bound, down
// to no number at all, and the values are still those of the key frames it left.
TEST_F(MeshAnimationTest, AFrameRunOffWithoutBoundKeepsTheKeyFrameValues) {
  for (float speed : {-1e38f, -1e30f}) {
    SCOPED_TRACE(speed);
    MeshAnimation mesh(anm("two.anm", kTwoFrameMesh));
    const Vector2 vertex = mesh.GetBufferVertex(0);
    mesh.SetLooped(false);
    mesh.SetSpeed(speed);
    for (int update = 0; update < 40; ++update) {
      mesh.Update();
      EXPECT_EQ(mesh.GetPosition().x, 0);
      EXPECT_EQ(mesh.GetRotation(), 350);
      EXPECT_EQ(mesh.GetBufferVertex(0).x, vertex.x);
      EXPECT_EQ(mesh.GetBufferVertex(0).y, vertex.y);
    }
    EXPECT_FALSE(mesh.IsFinished());
  }
}

TEST_F(MeshAnimationTest, LoopCountPlaysThatManyPassesThenRests) {
  MeshAnimation twice(anm("ten.anm", TenFrames()));
  twice.SetLooped(false);
  twice.SetLoopCount(2);
  int wraps = 0;
  for (int update = 0; update < 300; ++update) {
    twice.Update();
    if (twice.GetCurrentFrame() + 5 < twice.GetPreviousFrame()) ++wraps;
    EXPECT_EQ(twice.IsFinished(), update >= 133) << update;
  }
  EXPECT_EQ(wraps, 1);
  EXPECT_EQ(twice.GetCurrentFrame(), 9.0f);

  // Backward it rests on frame 0.
  MeshAnimation back(anm("ten.anm", TenFrames()));
  back.SetLooped(false);
  back.SetFrame(1);
  back.ReverseDirection();
  for (int update = 0; update < 20; ++update) back.Update();
  EXPECT_EQ(back.GetCurrentFrame(), 0.0f);
  EXPECT_TRUE(back.IsFinished());
}

TEST_F(MeshAnimationTest, OneKeyFrameGivesItsValuesThroughout) {
  MeshAnimation one(anm("one.anm", "0\n15\n0.25 0.5 -45 2 3 0.5\n"));
  for (int update = 0; update < 20; ++update) {
    EXPECT_FLOAT_EQ(one.GetPosition().x, 0.25f);
    EXPECT_FLOAT_EQ(one.GetPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(one.GetRotation(), 45);
    EXPECT_FLOAT_EQ(one.GetScale().x, 2);
    EXPECT_FLOAT_EQ(one.GetScale().y, 3);
    EXPECT_FLOAT_EQ(one.GetAlpha(), 0.5f);
    one.Update();
  }
}

TEST_F(MeshAnimationTest, ValuesMoveBetweenKeyFramesTheShortWay) {
  MeshAnimation a(anm("a.anm", kTwoFrameMesh));
  a.SetFrame(1.25f);
  EXPECT_FLOAT_EQ(a.GetPosition().x, 0.25f);
  EXPECT_FLOAT_EQ(a.GetScale().x, 1.25f);
  EXPECT_FLOAT_EQ(a.GetAlpha(), 0.875f);
  // From 350 to 10 is 20 degrees forward; the result is not wrapped again.
  EXPECT_FLOAT_EQ(a.GetRotation(), 355);
  a.SetFrame(1.5f);
  EXPECT_FLOAT_EQ(a.GetRotation(), 360);

  // Before the first wrap frame 0 has nothing before it.
  a.SetFrame(0.5f);
  EXPECT_FLOAT_EQ(a.GetPosition().x, 0);

  // Backward the values come from the next key frame.
  a.ReverseDirection();
  a.SetFrame(0.25f);
  EXPECT_FLOAT_EQ(a.GetPosition().x, 0.25f);
  EXPECT_EQ(a.GetFrameCount(), 2);
}

TEST_F(MeshAnimationTest, SetFrameAndLoopStartStayInsideTheFrames) {
  MeshAnimation ten(anm("ten.anm", TenFrames()));
  const std::pair<float, float> frames[] = {{-2, 0}, {4.5f, 4.5f}, {10, 9}, {25, 9}};
  for (auto [asked, held] : frames) {
    ten.SetFrame(asked);
    EXPECT_EQ(ten.GetCurrentFrame(), held);
    EXPECT_EQ(ten.GetPreviousFrame(), held);
  }
  ten.GoToLastFrame();
  EXPECT_EQ(ten.GetCurrentFrame(), 9.0f);
}

class MeshDrawingTest : public MeshAnimationTest {
 protected:
  MeshDrawingTest() : window(createKWindow(K_RENDERER_OPENGL, false)) {
    window->createGameWindow(1024, 768, 32, true, "test", 0);
  }
  ~MeshDrawingTest() override { Voro::EndActiveRenderTarget(); }

  test::RecordingRenderer renderer;
  std::unique_ptr<KWindow> window;
};

TEST_F(MeshDrawingTest, MeshDrawsItsTrianglesAtTheirPixelPositions) {
  MeshAnimation mesh(anm("mesh.anm", kTwoFrameMesh));
  ASSERT_TRUE(mesh.HasMesh());
  CameraScaleX = 2;
  mesh.SetPosition(10, 20);
  mesh.SetDrawOffset(1, 2);
  mesh.SetFrame(1.5f);
  mesh.SetColor(Voro::Color(255, 0, 0, 128));
  // Halfway between the key frames: vertex 0 at (0.25, 0.25) screen units, 1 at (0.75, 0.25),
  // 2 at (0.25, 0.75); stored last first.
  const Vector2 expected[] = {{0.25f * 2048 + 11, 0.75f * 768 + 22},
                              {0.75f * 2048 + 11, 0.25f * 768 + 22},
                              {0.25f * 2048 + 11, 0.25f * 768 + 22}};
  for (int n = 0; n < 3; ++n) {
    EXPECT_FLOAT_EQ(mesh.GetBufferVertex(n).x, expected[n].x) << n;
    EXPECT_FLOAT_EQ(mesh.GetBufferVertex(n).y, expected[n].y) << n;
  }
  EXPECT_EQ(mesh.GetBufferVertex(3).x, 0);
  EXPECT_EQ(mesh.GetBufferVertex(-1).x, 0);

  Voro::VoroImage texture;
  std::vector<uint32_t> pixels(100, 0xFFFFFFFFu);
  texture.SetBits(pixels.data(), 10, 10);
  static_cast<test::RecordingGraphic*>(texture.GetPicture())->tiled = false;
  Voro::Graphics g;
  mesh.Draw(&g, &texture);
  const auto drawn = renderer.callsNamed("blitColoredTriangle");
  ASSERT_EQ(drawn.size(), 1u);
  const std::vector<double>& args = drawn[0].args;
  // Source corners in pixels: the coordinates (0, 0), (1, 0) and (0, 0), last first.
  EXPECT_EQ(std::vector<double>(args.begin(), args.begin() + 6), (std::vector<double>{0, 0, 10, 0, 0, 0}));
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(args[6 + 7 * k], expected[k].x, 1e-3) << k;
    EXPECT_NEAR(args[7 + 7 * k], expected[k].y, 1e-3) << k;
    EXPECT_NEAR(args[10 + 7 * k], 1.0, 1e-6) << k;  // red of the tint
    EXPECT_NEAR(args[11 + 7 * k], 0.0, 1e-6) << k;
  }
}

}  // namespace
