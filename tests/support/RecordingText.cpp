#include "tests/support/RecordingText.h"

#include "engine/KTextFace.h"

namespace test {

RecordingTextTest::~RecordingTextTest() {
  delete SharedTextBatch;
  SharedTextBatch = nullptr;
}

std::vector<RecordedCall> RecordingTextTest::glyphBlits() const {
  return renderer.callsNamed("blitAlphaRectZoom");
}

}  // namespace test
