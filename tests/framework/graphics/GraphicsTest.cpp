/*
 * Tests Graphics against the RecordingRenderer, which records each call made on the window, the
 * pictures and the renderer, with its arguments, instead of drawing, so tests check exact
 * coordinates, colours and call counts. The fixture opens a 1024 x 768 game window as the screen
 * and ends any active render target on teardown. Helpers build VoroImages filled with one pixel
 * value, pick recorded calls by object and name, and pull out the last quad an image drew. Tests
 * cover the state stack and clipping, lines and polygons, render targets, the world matrix and
 * each image drawing form.
 */
#include "framework/graphics/Graphics.h"

#include "framework/graphics/VoroImage.h"
#include "tests/support/GraphicsChecks.h"
#include "tests/support/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using test::expectRect;
using Voro::Color;
using Voro::Graphics;
using Voro::Rect;
using Voro::TriVertex;
using Voro::VoroImage;

// Compares element by element within 1e-4, since colours arrive as fractions such as 0.2 and
// positions as floats; the sizes must match first.
void expectArgs(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4) << i;
}

// A 1024 x 768 game window of the recording renderer is the screen.
class GraphicsTest : public ::testing::Test {
 protected:
  GraphicsTest() : window(createKWindow(K_RENDERER_OPENGL, false)) {
    window->createGameWindow(1024, 768, 32, true, "test", 0);
  }
  ~GraphicsTest() override { Voro::EndActiveRenderTarget(); }

  // An image of that size with an uploaded picture.
  std::unique_ptr<VoroImage> image(int width, int height) {
    std::unique_ptr<VoroImage> made(new VoroImage);
    std::vector<uint32_t> pixels(size_t(width * height), 0xFF808080u);
    made->SetBits(pixels.data(), width, height);
    // Creating the picture here fixes its pointer, so calls filtered by it later find this same
    // object.
    made->GetPicture();
    return made;
  }
  // Calls made on one object, in order.
  std::vector<test::RecordedCall> callsOn(const void* object, const std::string& name = "") const {
    std::vector<test::RecordedCall> out;
    for (const auto& call : renderer.calls())
      if (call.object == object && (name.empty() || call.name == name)) out.push_back(call);
    return out;
  }
  std::vector<double> lastQuad(VoroImage& drawn) const {
    // A blitArbitraryQuad carries the source corners first, eight values, then the eight
    // destination values.
    auto quads = callsOn(drawn.GetPicture(), "blitArbitraryQuad");
    return quads.empty() ? std::vector<double>{} : quads.back().args;
  }
  // The destination corners of the last quad drawn with the image.
  std::vector<double> lastCorners(VoroImage& drawn) const {
    std::vector<double> quad = lastQuad(drawn);
    // Anything other than 16 values, including no quad at all, is returned unchanged, so the
    // comparison fails on size.
    return quad.size() == 16 ? std::vector<double>(quad.begin() + 8, quad.end()) : quad;
  }
  // Counts only primitives; state calls such as setBlitColor are not included.
  size_t drawCalls() const {
    return renderer.count("drawLine") + renderer.count("drawRect") +
           renderer.count("blitArbitraryQuad") + renderer.count("blitColoredTriangle");
  }

  test::RecordingRenderer renderer;
  std::unique_ptr<KWindow> window;
};

// ---- state and clipping ----

TEST_F(GraphicsTest, ScreenContextStartsWithTheGameScreenAndDefaults) {
  Graphics g;
  expectRect(g.clip, {0, 0, 1024, 768});
  EXPECT_EQ(*g.GetColor(), Color(0, 0, 0, 255));
  EXPECT_TRUE(g.GetSmoothing());
  EXPECT_FALSE(g.GetColorizeImages());
  EXPECT_EQ(g.GetDrawMode(), 0);
  EXPECT_EQ(g.destImage, nullptr);
  EXPECT_NE(g.drawImage, nullptr);
  ASSERT_EQ(renderer.count("allocateBuffer"), 1u);
  // Creating the screen context asks for one buffer, with the arguments 500 and 0.
  expectArgs(renderer.callsNamed("allocateBuffer")[0].args, {500, 0});
}

TEST_F(GraphicsTest, PopStateRestoresTheLastSavedStateAndIgnoresAnEmptyStack) {
  Graphics g;
  g.SetColor(Color(1, 2, 3, 4));
  g.TranslateF(5, 6);
  // Popping an empty stack leaves the colour and translation as they were.
  g.PopState();
  EXPECT_EQ(*g.GetColor(), Color(1, 2, 3, 4));
  EXPECT_EQ(g.transX, 5);

  g.PushState();
  g.SetColor(Color(9, 9, 9));
  g.Translate(1, 1);
  g.SetClipRect(0, 0, 10, 10);
  // After a push, a pop restores colour, translation and clip together; the next pop finds the
  // stack empty again.
  g.PopState();
  EXPECT_EQ(*g.GetColor(), Color(1, 2, 3, 4));
  EXPECT_EQ(g.transY, 6);
  expectRect(g.clip, {0, 0, 1024, 768});
  g.PopState();
  EXPECT_EQ(g.transX, 5);
}

TEST_F(GraphicsTest, ClipOutsideTheTargetIsEmptyAndDrawsNothing) {
  Graphics g;
  g.SetColor(Color(255, 255, 255));
  // x 2000 lies past the 1024-wide screen, so the intersection is empty and every draw is dropped
  // before reaching the renderer.
  g.SetClipRect(2000, 100, 50, 50);
  expectRect(g.clip, {0, 0, 0, 0});
  g.FillRect(0, 0, 100, 100);
  g.DrawLine(0, 0, 100, 100);
  g.DrawRect(10, 10, 5, 5);
  EXPECT_EQ(drawCalls(), 0u);
}

TEST_F(GraphicsTest, ClipRectsAreTranslatedAndTruncatedButLinesKeepTheFraction) {
  Graphics g;
  g.SetColor(Color(255, 0, 0));
  g.TranslateF(10.7f, 0);
  g.SetClipRect(0, 0, 5, 5);
  // The translation 10.7 is truncated to 10 for clip rectangles, and ClipRect intersects: 12, 1
  // with width 100 meets the x range 10 to 15, leaving 12, 1, 3, 4.
  expectRect(g.clip, {10, 0, 5, 5});
  g.ClipRect(2, 1, 100, 100);
  expectRect(g.clip, {12, 1, 3, 4});

  g.ClearClipRect();
  g.DrawLine(0, 0, 5, 0);
  ASSERT_EQ(renderer.count("drawLine"), 1u);
  // Line ends keep the fraction, 10.7 and 15.7, followed by the colour as fractions 1, 0, 0, 1.
  expectArgs(renderer.callsNamed("drawLine")[0].args, {10.7, 0, 15.7, 0, 1, 0, 0, 1});
}

TEST_F(GraphicsTest, LinesAreClippedToTheClipRectangle) {
  struct Case {
    int x1, y1, x2, y2;
    std::vector<double> drawn;  // empty: nothing drawn
  } cases[] = {
      {-10, 5, 10, 5, {0, 5, 7, 5}},
      {10, 5, -10, 5, {0, 5, 7, 5}},
      {3, -5, 3, 20, {3, 0, 3, 7}},
      {-4, -4, 12, 12, {0, 0, 7, 7}},
      {2, 2, 5, 6, {2, 2, 5, 6}},
      {10, 1, 20, 1, {}},
      {-9, 1, -1, 1, {}},
      {1, -5, 5, -1, {}},
      {1, 9, 5, 12, {}},
  };
  Graphics g;
  g.SetColor(Color(255, 255, 255));
  // The clip spans 0 to 7 on both axes, so clipped ends stop at 7. Lines are cut to it, reversed
  // ends come back left to right, and a line wholly outside draws nothing.
  g.SetClipRect(0, 0, 8, 8);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    renderer.clear();
    g.DrawLine(c.x1, c.y1, c.x2, c.y2);
    auto lines = renderer.callsNamed("drawLine");
    if (c.drawn.empty()) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), 1u);
      expectArgs({lines[0].args.begin(), lines[0].args.begin() + 4}, c.drawn);
    }
  }
}

TEST_F(GraphicsTest, ColourWithoutAlphaDrawsNoPrimitive) {
  Graphics g;
  g.SetColor(Color(255, 255, 255, 0));
  const int triangle[3][2] = {{0, 0}, {10, 0}, {0, 10}};
  renderer.clear();
  g.FillRect(0, 0, 10, 10);
  g.DrawLine(0, 0, 10, 10);
  g.DrawRect(0, 0, 10, 10);
  g.PolyFill(triangle, 3);
  EXPECT_EQ(drawCalls(), 0u);
  // Not even state calls are recorded: a colour with zero alpha returns before touching the
  // renderer.
  EXPECT_TRUE(renderer.calls().empty());
}

TEST_F(GraphicsTest, RectanglesFillTheClippedAreaAndOutlineWithFourLines) {
  Graphics g;
  g.SetColor(Color(255, 0, 0, 51));
  g.Translate(5, 5);
  g.SetClipRect(0, 0, 20, 20);
  g.FillRect(-10, 10, 100, 5);
  ASSERT_EQ(renderer.count("drawRect"), 1u);
  // Alpha 51 becomes 0.2. The fill from -10, 10 translated by 5 to -5, 15 is clipped to x 5 to 25
  // and y 15 to 20; drawRect takes the two corners.
  expectArgs(renderer.callsNamed("drawRect")[0].args, {5, 15, 25, 20, 1, 0, 0, 0.2});

  g.ClearClipRect();
  g.DrawRect(0, 0, 4, 2);
  auto lines = renderer.callsNamed("drawLine");
  ASSERT_EQ(lines.size(), 4u);
  // A 4 x 2 outline at 5, 5 runs from 5 to 9 and 5 to 7, drawn as four lines.
  expectArgs({lines[0].args.begin(), lines[0].args.begin() + 4}, {5, 5, 9, 5});
  expectArgs({lines[1].args.begin(), lines[1].args.begin() + 4}, {9, 5, 9, 7});
  // Clipping orders each line's ends left to right, then top to bottom.
  expectArgs({lines[2].args.begin(), lines[2].args.begin() + 4}, {5, 7, 9, 7});
  expectArgs({lines[3].args.begin(), lines[3].args.begin() + 4}, {5, 5, 5, 7});
}

TEST_F(GraphicsTest, ClearRectFillsBlackAndKeepsTheColour) {
  Graphics g;
  g.SetColor(Color(10, 20, 30, 40));
  g.ClearRect(0, 0, 3, 3);
  ASSERT_EQ(renderer.count("drawRect"), 1u);
  // The clear draws opaque black, and the set colour comes back unchanged afterwards.
  expectArgs(renderer.callsNamed("drawRect")[0].args, {0, 0, 3, 3, 0, 0, 0, 1});
  EXPECT_EQ(*g.GetColor(), Color(10, 20, 30, 40));
}

TEST_F(GraphicsTest, PolygonUnderATranslationIsFilledOnceAtTheTranslatedPlace) {
  Graphics g;
  g.SetColor(Color(0, 255, 0));
  g.Translate(10, 20);
  const int triangle[3][2] = {{0, 0}, {4, 0}, {0, 4}};
  renderer.clear();
  g.PolyFill(triangle, 3);
  auto lines = renderer.callsNamed("drawLine");
  ASSERT_EQ(lines.size(), 4u);
  // The triangle is filled row by row as horizontal lines, each one pixel shorter: 14, 13, 12, 11
  // wide at y 20 to 23 after the 10, 20 translation.
  const std::vector<std::vector<double>> spans = {
      {10, 20, 14, 20}, {10, 21, 13, 21}, {10, 22, 12, 22}, {10, 23, 11, 23}};
  for (size_t i = 0; i < spans.size(); ++i)
    expectArgs({lines[i].args.begin(), lines[i].args.begin() + 4}, spans[i]);
  auto colour = renderer.callsNamed("setBlitColor");
  ASSERT_EQ(colour.size(), 1u);
  // One blit colour of white and alpha mode 1 are set for the whole polygon.
  expectArgs(colour[0].args, {1, 1, 1, 1});
  expectArgs(renderer.callsNamed("setAlphaMode")[0].args, {1});
}

TEST_F(GraphicsTest, PolygonIsCutByTheClipRectangle) {
  Graphics g;
  g.SetColor(Color(0, 255, 0));
  g.SetClipRect(2, 1, 100, 2);
  const int square[4][2] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}};
  renderer.clear();
  g.PolyFill(square, 4);
  auto lines = renderer.callsNamed("drawLine");
  ASSERT_EQ(lines.size(), 2u);
  // The clip keeps rows 1 and 2 only, each from the clip's left edge 2 to the square's right edge
  // 6.
  expectArgs({lines[0].args.begin(), lines[0].args.begin() + 4}, {2, 1, 6, 1});
  expectArgs({lines[1].args.begin(), lines[1].args.begin() + 4}, {2, 2, 6, 2});
}

// ---- render targets and the window ----

TEST_F(GraphicsTest, DrawingSwitchesTheRenderTargetBetweenImageAndScreen) {
  VoroImage target;
  ASSERT_TRUE(target.GetPicture()->makeRenderTarget(64, 32, 0, true, false));
  Graphics onImage(&target);
  Graphics onScreen;
  onImage.SetColor(Color(255, 255, 255));
  onScreen.SetColor(Color(255, 255, 255));
  // On an image context, ClearClipRect resets the clip to the target's own 64 x 32.
  onImage.ClearClipRect();
  expectRect(onImage.clip, {0, 0, 64, 32});

  renderer.clear();
  onImage.FillRect(0, 0, 4, 4);
  onImage.DrawLine(0, 0, 4, 4);
  EXPECT_EQ(Voro::ActiveRenderTarget, &target);
  onScreen.FillRect(0, 0, 4, 4);
  EXPECT_EQ(Voro::ActiveRenderTarget, nullptr);
  onScreen.FillRect(0, 0, 4, 4);

  std::vector<std::string> targetCalls;
  for (const auto& call : callsOn(target.GetPicture()))
    if (call.name.find("RenderToTarget") != std::string::npos) targetCalls.push_back(call.name);
  // The image fill and line share one begin, and the first screen draw ends it; the second screen
  // fill adds no target call.
  EXPECT_EQ(targetCalls, (std::vector<std::string>{"beginRenderToTarget", "endRenderToTarget"}));
  EXPECT_TRUE(renderer.targetStack().empty());
}

TEST_F(GraphicsTest, DeletedRenderTargetIsEndedAndNotTouchedAgain) {
  auto target = std::make_unique<VoroImage>();
  ASSERT_TRUE(target->GetPicture()->makeRenderTarget(16, 16, 0, true, false));
  {
    Graphics onImage(target.get());
    onImage.SetColor(Color(255, 255, 255));
    onImage.FillRect(0, 0, 4, 4);
  }
  ASSERT_EQ(renderer.targetStack().size(), 1u);
  // Destroying the image while it is the active target ends rendering to it and clears
  // ActiveRenderTarget.
  target.reset();
  EXPECT_TRUE(renderer.targetStack().empty());
  EXPECT_EQ(Voro::ActiveRenderTarget, nullptr);
  Graphics onScreen;
  onScreen.SetColor(Color(255, 255, 255));
  onScreen.FillRect(0, 0, 4, 4);  // must not reach the freed picture
  // The one endRenderToTarget is the call made when the image was destroyed, none after it.
  EXPECT_EQ(renderer.count("endRenderToTarget"), 1u);
}

TEST_F(GraphicsTest, EveryDrawGivesTheWindowTheClipAndTheWorldMatrix) {
  auto* recording = static_cast<test::RecordingWindow*>(window.get());
  Graphics g;
  g.SetColor(Color(255, 255, 255));
  g.Translate(3, 4);
  g.SetClipRect(0, 0, 10, 20);
  Voro::WorldTransform shift;
  shift.Translate(7, 8);
  g.PushWorldTransform(shift);
  g.PushWorldTransform(shift);
  g.FillRect(0, 0, 1, 1);
  EXPECT_TRUE(recording->clipEnabled);
  EXPECT_FLOAT_EQ(recording->clip[0], 3);
  EXPECT_FLOAT_EQ(recording->clip[1], 4);
  // The window gets the clip as two corners after the 3, 4 translation: 3, 4 to 13, 24.
  EXPECT_FLOAT_EQ(recording->clip[2], 13);
  EXPECT_FLOAT_EQ(recording->clip[3], 24);
  // Row vectors: the translation sits in the last row, and two pushes add up.
  EXPECT_FLOAT_EQ(recording->worldMatrix.at(3, 0), 14);
  EXPECT_FLOAT_EQ(recording->worldMatrix.at(3, 1), 16);

  g.PopWorldTransform();
  g.PopWorldTransform();
  // A third pop on an empty stack is ignored, and the matrix translation is back to 0.
  g.PopWorldTransform();
  g.FillRect(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(recording->worldMatrix.at(3, 0), 0);
}

// ---- image drawing ----

TEST_F(GraphicsTest, ImageCornersLandAtThePositionPlusTheTranslation) {
  auto picture = image(4, 4);
  Graphics g;
  g.Translate(5, 5);
  g.DrawImage(picture.get(), 10, 20);
  // The whole 4 x 4 source lands at 10, 20 plus the 5, 5 translation, that is 15, 25 to 19, 29.
  expectArgs(lastQuad(*picture), {0, 0, 4, 0, 4, 4, 0, 4, 15, 25, 19, 25, 19, 29, 15, 29});
}

TEST_F(GraphicsTest, OddSidesPlaceTheImageHalfAPixelLeftAndUp) {
  auto picture = image(5, 3);
  Graphics g;
  g.DrawImage(picture.get(), 0, 0);
  // With odd sides of 5 x 3 the destination shifts by half a pixel, from -0.5, -0.5 to 4.5, 2.5.
  expectArgs(lastCorners(*picture), {-0.5, -0.5, 4.5, -0.5, 4.5, 2.5, -0.5, 2.5});
}

TEST_F(GraphicsTest, SourcePastTheImageEdgeIsClampedAndNotScaled) {
  auto picture = image(4, 4);
  Graphics g;
  g.DrawImageMatrixRect(picture.get(), Voro::Matrix3(), Rect(2, 0, 12, 4), Rect(), 0, 0);
  // The source from x 2, width 12, is clamped to x 2 to 4 of the 4-wide image; the destination
  // stays 2 x 4 and is centred on 0, 0 by the identity matrix, giving -1, -2 to 1, 2.
  expectArgs(lastQuad(*picture), {2, 0, 4, 0, 4, 4, 2, 4, -1, -2, 1, -2, 1, 2, -1, 2});
  // A source starting at x 4 is wholly past the edge, so no second quad is drawn.
  g.DrawImageSrc(picture.get(), 0, 0, Rect(4, 0, 4, 4));  // nothing left inside
  EXPECT_EQ(callsOn(picture->GetPicture(), "blitArbitraryQuad").size(), 1u);
}

TEST_F(GraphicsTest, StretchedAndMirroredImagesFillTheirDestination) {
  auto picture = image(4, 2);
  Graphics g;
  g.DrawImageStretched(picture.get(), 10, 10, 8, 6);
  expectArgs(lastCorners(*picture), {10, 10, 18, 10, 18, 16, 10, 16});
  // Mirrored: the source's left edge lands on the right, in the same place.
  g.DrawImageMirror(picture.get(), 10, 10, true);
  expectArgs(lastCorners(*picture), {14, 10, 10, 10, 10, 12, 14, 12});
  g.DrawImageFRect(picture.get(), Voro::FRect(1.5, 2.5, 2, 1), Voro::FRect(0, 0, 4, 2));
  // The destination rectangle keeps its fractions: 1.5, 2.5 sized 2 x 1.
  expectArgs(lastCorners(*picture), {1.5, 2.5, 3.5, 2.5, 3.5, 3.5, 1.5, 3.5});
}

TEST_F(GraphicsTest, RotationTurnsAboutTheCentreOrTheGivenCorner) {
  auto picture = image(4, 2);
  Graphics g;
  // Positive angles turn counter-clockwise on the screen.
  g.DrawImageRotated(picture.get(), 0, 0, 90, nullptr);
  // Turned 90 degrees about the centre 2, 1, the 4 x 2 image covers x 1 to 3 and y -1 to 3.
  expectArgs(lastCorners(*picture), {1, 3, 1, -1, 3, -1, 3, 3});
  g.DrawImageRotatedAt(picture.get(), 0, 0, 90, 0, 0, nullptr);
  // Turned about the corner 0, 0 instead, it ends up above that point, from y -4 to 0.
  expectArgs(lastCorners(*picture), {0, 0, 0, -4, 2, -4, 2, 0});
}

TEST_F(GraphicsTest, CelsAndTransformsPickTheirSourceAndPlacement) {
  auto picture = image(8, 4);
  picture->SetCols(4);
  Graphics g;
  g.DrawImageCel(picture.get(), 0, 0, 2, 0);
  // SetCols(4) cuts the 8-wide image into cels 2 wide, so cel 2 is source x 4 to 6, drawn at 0, 0.
  expectArgs(lastQuad(*picture), {4, 0, 6, 0, 6, 4, 4, 4, 0, 0, 2, 0, 2, 4, 0, 4});
  // A transform adds no centring: the middle of the image is at (x, y).
  Voro::Transform t;
  g.DrawImageTransform(picture.get(), t, 100, 50);
  // The identity transform centres the 8 x 4 image on 100, 50: x 96 to 104 and y 48 to 52.
  expectArgs(lastCorners(*picture), {96, 48, 104, 48, 104, 52, 96, 52});
}

TEST_F(GraphicsTest, ImageStateFollowsColorizeDrawModeAndSmoothing) {
  auto picture = image(2, 2);
  KGraphic* p = picture->GetPicture();
  Graphics g;
  g.SetColor(Color(255, 0, 51, 255));
  g.DrawImage(picture.get(), 0, 0);
  // Without colorizing, the blit colour stays white whatever SetColor set; draw mode 0 gives alpha
  // mode 1, and smoothing gives texture quality 1.
  expectArgs(callsOn(p, "setBlitColor").back().args, {1, 1, 1, 1});
  expectArgs(callsOn(p, "setAlphaMode").back().args, {1});
  expectArgs(callsOn(p, "setTextureQuality").back().args, {1});

  g.SetColorizeImages(true);
  g.SetDrawMode(1);
  picture->SetNoSmoothing(true);
  g.DrawImage(picture.get(), 0, 0);
  // Colorizing passes the colour as fractions, 255, 0, 51 giving 1, 0, 0.2; draw mode 1 gives
  // alpha mode 0, and SetNoSmoothing gives quality 0.
  expectArgs(callsOn(p, "setBlitColor").back().args, {1, 0, 0.2, 1});
  expectArgs(callsOn(p, "setAlphaMode").back().args, {0});
  expectArgs(callsOn(p, "setTextureQuality").back().args, {0});
}

TEST_F(GraphicsTest, NinePartBoxKeepsItsCornersUnscaled) {
  auto picture = image(30, 30);
  // Not tiled, so the box is drawn as triangles rather than quads.
  static_cast<test::RecordingGraphic*>(picture->GetPicture())->tiled = false;
  Graphics g;
  g.Translate(1, 2);
  g.DrawImageBox(Rect(0, 0, 30, 30), Rect(0, 0, 100, 40), picture.get());
  auto triangles = renderer.callsNamed("blitColoredTriangle");
  // A 30 x 30 source cuts into nine 10-pixel parts, two triangles each, all inside one batch. In
  // the 100 x 40 destination, the corners stay 10 x 10 and the middle is stretched to 80 x 20.
  ASSERT_EQ(triangles.size(), 18u);
  // Texture corners in pixels, then x, y of each corner.
  auto corners = [](const test::RecordedCall& call) {
    const auto& a = call.args;
    return std::vector<double>{a[0], a[1], a[2],  a[3],  a[4],  a[5],
                               a[6], a[7], a[13], a[14], a[20], a[21]};
  };
  expectArgs(corners(triangles[0]), {0, 0, 10, 0, 0, 10, 1, 2, 11, 2, 1, 12});
  expectArgs(corners(triangles[1]), {0, 10, 10, 0, 10, 10, 1, 12, 11, 2, 11, 12});
  expectArgs(corners(triangles[17]), {20, 30, 30, 20, 30, 30, 91, 42, 101, 32, 101, 42});
  // Triangle 8 is the middle part: source 10 to 20, destination 11 to 91 and 12 to 32 after the 1,
  // 2 translation.
  expectArgs(corners(triangles[8]), {10, 10, 20, 10, 10, 20, 11, 12, 91, 12, 11, 32});
  EXPECT_EQ(renderer.count("beginBatch"), 1u);
  EXPECT_EQ(renderer.count("endBatch"), 1u);
}

TEST_F(GraphicsTest, TrianglesWhoseCornersAreAllTransparentAreSkipped) {
  auto picture = image(10, 10);
  auto* p = static_cast<test::RecordingGraphic*>(picture->GetPicture());
  Graphics g;
  const TriVertex triangles[2][3] = {
      {{0, 0, 0, 0, 0x00FFFFFF}, {1, 0, 1, 0, 0x00FFFFFF}, {0, 1, 0, 1, 0x00FFFFFF}},
      {{0, 0, 0, 0, 0x33FF0000}, {5, 0, 1, 0, 0x0000FF00}, {0, 5, 0, 1, 0x000000FF}},
  };
  p->tiled = false;
  g.DrawTrianglesTex(picture.get(), triangles, 2);
  auto drawn = renderer.callsNamed("blitColoredTriangle");
  // The first triangle has zero alpha at all three corners and is skipped, so only the second is
  // drawn.
  ASSERT_EQ(drawn.size(), 1u);
  expectArgs(drawn[0].args,
             {0, 0, 10, 0, 0, 10, 0, 0, 0, 1, 1, 0, 0, 5, 0, 0, 1, 0, 1, 0, 0, 5, 0, 1, 0, 0, 1});
  // The blit colour takes its alpha from the first corner: 0x33 is 51, and 51 / 255 = 0.2.
  expectArgs(callsOn(p, "setBlitColor").back().args, {1, 1, 1, 0.2});

  // A tiled picture draws each triangle as a quad in the first corner's colour.
  p->tiled = true;
  renderer.clear();
  g.DrawTrianglesTex(picture.get(), triangles, 2);
  auto quads = renderer.callsNamed("blitArbitraryQuad");
  ASSERT_EQ(quads.size(), 1u);
  // The quad repeats the third corner as its fourth, with source corners in pixels and then the
  // destination.
  expectArgs(quads[0].args, {0, 0, 10, 0, 0, 10, 0, 10, 0, 0, 5, 0, 0, 5, 0, 5});
  expectArgs(callsOn(p, "setBlitColor").back().args, {1, 0, 0, 0.2});
}

TEST_F(GraphicsTest, SingleTexturedTriangleIgnoresTheTranslationAndAlpha) {
  auto picture = image(10, 20);
  Graphics g;
  g.Translate(100, 100);
  g.DrawTriangleTex(picture.get(), {1, 2, 0, 0, 0x00FF0000}, {3, 4, 1, 0, 0x8000FF00},
                    {5, 6, 1, 1, 0xFF0000FF});
  auto drawn = renderer.callsNamed("blitColoredTriangle");
  ASSERT_EQ(drawn.size(), 1u);
  // The vertex positions 1, 2 and 3, 4 and 5, 6 arrive untranslated, despite the 100, 100
  // translation.
  expectArgs(drawn[0].args,
             {0, 0, 10, 0, 10, 20, 1, 2, 0, 1, 1, 0, 0, 3, 4, 0, 1, 0, 1, 0, 5, 6, 0, 1, 0, 0, 1});
}

TEST_F(GraphicsTest, ImageWithoutPictureDrawsNothing) {
  Graphics g;
  Voro::VoroMovie movie;
  // A movie with no picture and null images give no primitive call.
  g.DrawImage(&movie, 0, 0);
  g.DrawImage(nullptr, 0, 0);
  g.DrawImageBoxFull(Rect(0, 0, 10, 10), nullptr);
  g.DrawImageRotated(nullptr, 0, 0, 45, nullptr);
  EXPECT_EQ(drawCalls(), 0u);
}

}  // namespace
