#include "tests/support/RecordingText.h"

#include "engine/KRenderer.h"
#include "engine/KTextFace.h"

namespace test {

namespace {
void freeSharedTextBatch() {
  delete SharedTextBatch;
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

}  // namespace test
