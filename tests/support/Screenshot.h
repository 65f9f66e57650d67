// The X display's picture as xwd(1) dumps it, as pixels 0x00RRGGBB.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct Screenshot {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;

  // Runs xwd on the display the tests run under, through the file; empty when that fails.
  static Screenshot take(const std::string& file);
  // The picture of an xwd file's bytes; empty when they are not a true-colour picture.
  static Screenshot parse(const std::string& bytes);

  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

}  // namespace test
