/*
 * Checks that each CursorShape selects its own SDL cursor and that selecting a shape again reuses
 * the cursor made earlier. A monochrome bitmap cursor is reported as the Custom shape, and
 * destroying it returns to the arrow. The fixture skips every test when initVideo fails, since SDL
 * cursors need video.
 */
#include "platform/PlatformCursor.h"

#include "platform/PlatformWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using platform::CursorShape;

class PlatformCursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!platform::initVideo()) GTEST_SKIP() << "no display";
  }
};

// All eleven shapes, None included, must give distinct non-null SDL cursors. Hand was second in
// the list, and selecting it again must return that same cursor (seen[1]), not a new one.
TEST_F(PlatformCursorTest, EachShapeSelectsItsOwnSystemCursorMadeOnce) {
  std::vector<SDL_Cursor*> seen;
  for (CursorShape shape :
       {CursorShape::Arrow, CursorShape::Hand, CursorShape::IBeam, CursorShape::No,
        CursorShape::SizeAll, CursorShape::SizeNESW, CursorShape::SizeNS, CursorShape::SizeNWSE,
        CursorShape::SizeWE, CursorShape::Wait, CursorShape::None}) {
    platform::setCursorShape(shape);
    EXPECT_EQ(platform::currentCursorShape(), shape);
    SDL_Cursor* cursor = SDL_GetCursor();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), cursor), 0) << int(shape);
    seen.push_back(cursor);
  }
  platform::setCursorShape(CursorShape::Hand);
  EXPECT_EQ(SDL_GetCursor(), seen[1]);
}

TEST_F(PlatformCursorTest, BitmapCursorIsSetAndFallsBackToTheArrowWhenDestroyed) {
  // Both masks are 8 x 8 at one bit per pixel, which makes eight bytes each.
  const uint8_t colour[8 * 8 / 8] = {0x00, 0x3C, 0x3C, 0x3C, 0x3C, 0x3C, 0x3C, 0x00};
  const uint8_t mask[8 * 8 / 8] = {0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E};
  platform::setCursorShape(CursorShape::Arrow);
  SDL_Cursor* arrow = SDL_GetCursor();
  platform::SystemCursor* cursor = platform::createMonochromeCursor(colour, mask, 8, 8, 3, 4);
  ASSERT_NE(cursor, nullptr);
  platform::setCustomCursor(cursor);
  EXPECT_EQ(platform::currentCursorShape(), CursorShape::Custom);
  EXPECT_NE(SDL_GetCursor(), arrow);
  // Destroying the cursor in use switches back to the arrow. It is the same SDL cursor object as
  // before, not a new one.
  platform::destroySystemCursor(cursor);
  EXPECT_EQ(platform::currentCursorShape(), CursorShape::Arrow);
  EXPECT_EQ(SDL_GetCursor(), arrow);
}

}  // namespace
