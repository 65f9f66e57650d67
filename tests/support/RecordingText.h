// A fixture for text faces drawn into a RecordingRenderer. The text faces' shared batch is
// made by the recording renderer, so the fixture frees it, and forgets it, before the
// renderer goes.
#pragma once

#include <gtest/gtest.h>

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

}  // namespace test
