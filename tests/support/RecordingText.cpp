/*
 * Frees the text faces' shared batch when each fixture ends, and records rather than draws what a
 * face is asked to draw. RecordingTextTest's destructor body runs before its renderer member is
 * destroyed, so the batch goes first. NoRendererTextTest saves RendererKind and sets it to -1, and
 * it frees any leftover batch on both setup and teardown before restoring the kind. Each
 * RecordingFace draw method builds a Drawn through record, which also copies the face's current
 * colour, alpha mode and line spacing.
 */
#include "tests/support/RecordingText.h"

#include "engine/KRenderer.h"
#include "engine/KTextFace.h"

namespace test {

namespace {
void freeSharedTextBatch() {
  delete SharedTextBatch;
  // Nulling the pointer makes a second free, such as the one in NoRendererTextTest's destructor,
  // delete nothing.
  SharedTextBatch = nullptr;
}
}  // namespace

RecordingTextTest::~RecordingTextTest() { freeSharedTextBatch(); }

NoRendererTextTest::NoRendererTextTest() : previousKind_(RendererKind) {
  RendererKind = -1;
  freeSharedTextBatch();
}

NoRendererTextTest::~NoRendererTextTest() {
  freeSharedTextBatch();
  RendererKind = previousKind_;
}

std::vector<RecordedCall> RecordingTextTest::glyphBlits() const {
  return renderer.callsNamed("blitAlphaRectZoom");
}

RecordingFace::Drawn RecordingFace::record(const char* how, const void* text, float x,
                                           float y) const {
  Drawn d;
  d.how = how;
  // The text is read as wide characters because getEncoding always reports K_ENCODING_WIDE.
  d.text = static_cast<const wchar_t*>(text);
  d.x = x;
  d.y = y;
  d.red = color_[0];
  d.green = color_[1];
  d.blue = color_[2];
  d.alpha = color_[3];
  d.alphaMode = alphaMode_;
  d.ySpacing = ySpacing_;
  return d;
}

void RecordingFace::drawStringFromLeftF(const void* text, float x, float y, float, float,
                                        KTextEncoding) {
  drawn.push_back(record("string", text, x, y));
}

void RecordingFace::drawMultilineF(const void* text, float left, float top, float right,
                                   float bottom, float, float, float, int, KTextGlyphCallback,
                                   void*, KTextEncoding) {
  Drawn d = record("multiline", text, left, top);
  d.right = right;
  d.bottom = bottom;
  drawn.push_back(d);
}

void RecordingFace::drawParagraph(KTextParagraph paragraph) {
  Drawn d = record("paragraph", paragraph.text, float(paragraph.left), float(paragraph.top));
  d.right = float(paragraph.right);
  d.alignment = paragraph.alignment;
  drawn.push_back(d);
}

// Every code point gets the same box. For example, with advance 6 and height 10 the glyph has
// right 6, bottom 10 and advance 6, and returning true means no character is ever missing.
bool RecordingFace::findGlyph(uint32_t, KTextGlyph* glyph) {
  *glyph = KTextGlyph();
  glyph->right = advance_;
  glyph->bottom = float(height_);
  glyph->advance = advance_;
  return true;
}

}  // namespace test
