// The application's own hand cursor (cursor kind 2): a white open hand with a black
// outline, 32 x 32, its hot spot on the middle finger at (15, 10).
#pragma once

namespace platform {
struct SystemCursor;
}

namespace Voro {

// Null when no cursor can be made (no display).
platform::SystemCursor* MakeHandCursor();

}  // namespace Voro
