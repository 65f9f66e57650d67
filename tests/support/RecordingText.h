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

// A fixture for text faces before any renderer exists: no kind is chosen and no shared
// batch is left from earlier tests; whatever the test makes is freed afterwards.
class NoRendererTextTest : public ::testing::Test {
 protected:
  NoRendererTextTest();
  ~NoRendererTextTest() override;

 private:
  int previousKind_;
};

}  // namespace test
