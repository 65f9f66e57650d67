// A fixture for text faces drawn into a RecordingRenderer. The text faces' shared batch is
// made by the recording renderer, so the fixture frees it, and forgets it, before the
// renderer goes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/KTextFace.h"
#include "tests/support/RecordingRenderer.h"

namespace test {

class RecordingTextTest : public ::testing::Test {
 protected:
  ~RecordingTextTest() override;

  // The glyph blits through the shared batch: (sx1, sy1, sx2, sy2, dx, dy, zoom, alpha,
  // cx, cy) each.
  std::vector<RecordedCall> glyphBlits() const;

  RecordingRenderer renderer;
};

// A fixture for text faces before any renderer exists: no kind is chosen and no shared
// batch is left from earlier tests; whatever the test makes is freed afterwards.
class NoRendererTextTest : public ::testing::Test {
 protected:
  NoRendererTextTest();
  ~NoRendererTextTest() override;

 private:
  int previousKind_;
};

// A text face with a fixed advance per character that records what it is asked to draw
// instead of drawing: measuring and paragraph layout run as in any face.
class RecordingFace : public KTextFace {
 public:
  struct Drawn {
    std::string how;  // "string", "multiline" or "paragraph"
    std::wstring text;
    float x = 0, y = 0;
    float right = 0, bottom = 0;  // the limits of a clipped row or a paragraph
    int alignment = 0;
    float red = 0, green = 0, blue = 0, alpha = 0;
    int alphaMode = 0;
    float ySpacing = 0;
  };

  RecordingFace(float advance, int height) : advance_(advance), height_(height) {}

  KTextEncoding getEncoding() override { return K_ENCODING_WIDE; }
  int getHeight() override { return height_; }
  void drawStringFromLeftF(const void* text, float x, float y, float kerning, float scale,
                           KTextEncoding encoding) override;
  void drawMultilineF(const void* text, float left, float top, float right, float bottom,
                      float dx, float dy, float kerning, int highlightIndex,
                      KTextGlyphCallback callback, void* user, KTextEncoding encoding) override;
  void drawParagraph(KTextParagraph paragraph) override;

  std::vector<Drawn> drawn;

 protected:
  bool prepareGlyphs() override { return true; }
  bool findGlyph(uint32_t codePoint, KTextGlyph* glyph) override;
  KGraphic* getPage(int) override { return nullptr; }

 private:
  Drawn record(const char* how, const void* text, float x, float y) const;

  float advance_;
  int height_;
};

}  // namespace test
