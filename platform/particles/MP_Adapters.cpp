/*
 * Keeps the most recently constructed MP_Device as the current one, and checks texture names.
 */
#include "platform/particles/MP_Adapters.h"

namespace {

MP_Device* currentDevice = nullptr;

}  // namespace

MP_Device::MP_Device(int width, int height) : width(width), height(height) {
  currentDevice = this;
}

MP_Device::~MP_Device() {
  if (currentDevice == this) currentDevice = nullptr;
}

MP_Device* MP_Device::GetCurrent() { return currentDevice; }

bool MP_IsPlainTextureName(const std::string& name) {
  if (name.find_first_of("/\\") != std::string::npos) return false;
  if (name.find("..") != std::string::npos) return false;
  const size_t dot = name.rfind('.');
  // The dot must come after the first character, with exactly three characters following it: a.png
  // passes, but .png and x.jpeg fail.
  return dot != std::string::npos && dot > 0 && name.size() - dot == 4;
}
