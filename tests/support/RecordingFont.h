// A framework font over a face the test gives it (a RecordingFace, usually), with metrics
// the test sets. Header-only: it needs the framework, which not every suite links.
#pragma once

#include "framework/graphics/VoroFont.h"

namespace test {

class RecordingFont : public Voro::VoroFont {
 public:
  // Takes the face.
  explicit RecordingFont(KTextFace* textFace, int fontAscent = 12) {
    face.reset(textFace);
    ascent = fontAscent;
  }
};

}  // namespace test
