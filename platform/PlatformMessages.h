// Window messages shaped like the ones a Windows window procedure receives, so that the
// engine's event code reads as it would there. Values are our own declarations of the
// codes the engine uses.
#pragma once

#include <cstdint>

namespace platform {
struct Window;
}

using HWND = platform::Window*;
using UINT = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

namespace platform {

struct Message {
  HWND window = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

}  // namespace platform
