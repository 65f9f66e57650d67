// A TrueType font from the input: the first byte picks a small pixel height, the rest is
// the font file; the glyphs are rendered and a line measured and drawn.
#include "engine/KTrueText.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepareEngine();
  fuzz::InputReader in(data, size);
  const int height = 1 + in.take<uint8_t>() % 48;
  const std::string path = fuzz::inputFile(in.rest(), in.restSize(), "font.ttf");
  KTrueText face(path.c_str());
  face.setHeightPix(height);
  face.getHeight();
  const char line[] = "Tavorund \xE9\xFF?";
  face.getStringWidth(line, 1.5f, 1.0f, K_ENCODING_8BIT);
  face.drawStringFromLeft(line, 10, 10, 0, K_ENCODING_8BIT);
  return 0;
}
