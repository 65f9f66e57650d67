/*
 * A gtest fixture opens a windowed OpenGL game window in SetUp, or skips the test when video
 * cannot start, and clears it to black. The back buffer is read with glReadPixels, which counts
 * rows from the bottom, and the readers flip the rows so callers use game coordinates with y going
 * down. The missing-extension list is applied before the window is created and reset in TearDown.
 */
#include "tests/support/GLWindowTest.h"

#include "engine/KRenderer.h"
#include "platform/PlatformWindow.h"

#include <GL/gl.h>

namespace test {

void GLWindowTest::SetUp() {
  if (!platform::initVideo()) GTEST_SKIP() << "no display (run under xvfb-run)";
  // This must come before the window is created so the window sees the reduced extension set.
  setMissingGLExtensions(missingExtensions);
  window_.reset(static_cast<KWindowGL*>(createKWindow(K_RENDERER_OPENGL, true)));
  ASSERT_TRUE(window_);
  ASSERT_TRUE(window_->createGameWindow(gameWidth, gameHeight, -1, true, "test", 0));
  clear(0, 0, 0);
}

void GLWindowTest::TearDown() {
  window_.reset();
  // Resets the list so a later test does not inherit the missing extensions.
  setMissingGLExtensions("");
}

void GLWindowTest::clear(float r, float g, float b, float a) {
  window_->setClearColor(r, g, b, a);
  window_->setWorldView(0, 0, 0, 1, true);
}

uint32_t GLWindowTest::pixel(int x, int y) { return backBufferPixel(x, y, gameHeight); }

std::vector<uint32_t> GLWindowTest::pixels() { return backBufferPixels(gameWidth, gameHeight); }

uint32_t backBufferPixel(int x, int y, int gameHeight) {
  uint8_t rgb[3] = {0, 0, 0};
  // glFinish makes sure all queued drawing has landed before the read.
  glFinish();
  // With an alignment of 1, rows of 3-byte pixels are not padded to 4 bytes, so the buffer holds
  // exactly width * 3 bytes per row.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  // OpenGL rows count from the bottom: with a game height of 240, game y 10 reads GL row 229.
  glReadPixels(x, gameHeight - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  return rgba(rgb[0], rgb[1], rgb[2]);
}

std::vector<uint32_t> backBufferPixels(int width, int height) {
  std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  std::vector<uint32_t> out(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Output row y comes from GL row height-1-y, so the first output row is the top of the game
      // area.
      const uint8_t* p = &rgb[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 3];
      out[size_t(y) * size_t(width) + size_t(x)] = rgba(p[0], p[1], p[2]);
    }
  return out;
}

}  // namespace test
