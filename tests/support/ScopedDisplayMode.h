// Gives the display a mode of the test's choosing for the life of the object.
#pragma once

#include "platform/PlatformWindow.h"

namespace test {

class ScopedDisplayMode {
 public:
  ScopedDisplayMode(int width, int height, int bits = 32, int refreshRate = 60)
      : mode_{width, height, bits, refreshRate} {
    platform::setDisplayModeOverride(&mode_);
  }
  ~ScopedDisplayMode() { platform::setDisplayModeOverride(nullptr); }
  ScopedDisplayMode(const ScopedDisplayMode&) = delete;
  ScopedDisplayMode& operator=(const ScopedDisplayMode&) = delete;

 private:
  platform::DisplayMode mode_;
};

}  // namespace test
