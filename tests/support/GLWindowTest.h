// A fixture for tests that draw through the OpenGL back end and read the pixels back:
// it opens a windowed OpenGL game window (skipping the test when there is no display),
// and reads the back buffer in game coordinates before anything is presented.
#pragma once

#include "engine/KWindowGL.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace test {

// Pixels read back are bytes R, G, B, A in memory (0xAABBGGRR read as a number).
constexpr uint32_t rgba(int r, int g, int b, int a = 255) {
  return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

class GLWindowTest : public ::testing::Test {
 protected:
  // The game size; a fixture may override before SetUp runs.
  int gameWidth = 320;
  int gameHeight = 240;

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
