// What the benchmark measures the engine against: the same work done with the libraries
// alone (OpenGL, libpng, libjpeg-turbo), the way a small program of its own would do it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// One textured quad: where it goes on the screen and which texels it shows (0..1).
struct Quad {
  float x, y, w, h;
  float u1, v1, u2, v2;
};

// Draws in the engine's window with OpenGL alone, leaving the engine's state as it was.
class BareDrawing {
 public:
  BareDrawing(int screenWidth, int screenHeight, const std::vector<uint32_t>& texture,
              int textureSide);
  ~BareDrawing();

  // The quads from one vertex buffer, in one draw call, blended.
  void drawQuads(const std::vector<Quad>& quads);
  // A texture made from RGBA bytes of the picture's own size, then deleted.
  static void makeTexture(const uint32_t* pixels, int width, int height);

 private:
  int screenWidth, screenHeight;
  unsigned int texture = 0;
  unsigned int buffer = 0;
  std::vector<float> vertices;
};

// Decodes to RGBA pixels; false when the library refuses the data.
bool decodePngBare(const std::string& data, std::vector<uint32_t>& pixels);
bool decodeJpegBare(const std::string& data, std::vector<uint32_t>& pixels);

}  // namespace bench
