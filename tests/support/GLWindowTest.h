// A fixture for tests that draw through the OpenGL back end and read the pixels back:
// it opens a windowed OpenGL game window (skipping the test when there is no display),
// and reads the back buffer in game coordinates before anything is presented.
#pragma once

#include "engine/gl/KWindowGL.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace test {

// The back buffer of the current OpenGL window, before it is presented: one pixel at a
// game position, or the whole game area top row first (alpha always 255).
uint32_t backBufferPixel(int x, int y, int gameHeight);
std::vector<uint32_t> backBufferPixels(int gameWidth, int gameHeight);

class GLWindowTest : public ::testing::Test {
 protected:
  // The game size; a fixture may override before SetUp runs.
  int gameWidth = 320;
  int gameHeight = 240;
  // OpenGL extensions the window treats as missing (to reach the fallbacks).
  std::string missingExtensions;

  void SetUp() override;
  void TearDown() override;

  KWindowGL& window() { return *window_; }
  // Clears the back buffer to a colour and resets the view.
  void clear(float r, float g, float b, float a = 1);
  // One pixel of the back buffer at a game position (alpha always 255).
  uint32_t pixel(int x, int y);
  // The game area of the back buffer, top row first.
  std::vector<uint32_t> pixels();

 private:
  std::unique_ptr<KWindowGL> window_;
};

}  // namespace test
