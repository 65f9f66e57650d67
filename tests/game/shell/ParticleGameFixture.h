// What the particle adapter tests share: a recording renderer with a 1024 x 768 window,
// the game's particle device, and a program folder whose "particles/textures" folder
// the test fills. The particle manager is emptied afterwards.
#pragma once

#include "engine/KPixelBuffer.h"
#include "engine/KRenderer.h"
#include "framework/graphics/Graphics.h"
#include "game/shell/MP_Atlas_WRAP.h"
#include "game/shell/MP_Device_WRAP.h"
#include "platform/PlatformCurrentFolder.h"
#include "platform/PlatformFiles.h"
#include "platform/particles/MP_Manager.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace test {

class ParticleGameTest : public ::testing::Test {
 protected:
  ParticleGameTest() : window(createKWindow(K_RENDERER_OPENGL, false)) {
    window->createGameWindow(1024, 768, 32, true, "test", 0);
    platform::setProgramFolderOverride(program.path());
    startFolder = platform::currentFolder();
  }
  ~ParticleGameTest() override {
    MP_Manager::GetInstance().Destroy();
    Voro::ParticleTriangleCount = 0;
    Voro::DrawnParticleCount = 0;
    platform::setCurrentFolder(startFolder);
    platform::setProgramFolderOverride("");
    Voro::EndActiveRenderTarget();
  }

  // A PNG texture of those pixels (bytes R, G, B, A) in the textures folder, which the
  // recording renderer lets the image loader load (by its name in that folder).
  std::string writeTexture(const std::string& name, int width, int height,
                           const std::vector<uint32_t>& pixels) {
    renderer.setPictureSize(name, width, height);
    return program.write("particles/textures/" + name, png(width, height, pixels));
  }
  static std::string png(int width, int height, const std::vector<uint32_t>& pixels) {
    return encodedPicture(K_IMAGE_PNG, width, height, true, pixels);
  }

  RecordingRenderer renderer;
  std::unique_ptr<KWindow> window;
  TempFolder program;
  std::string startFolder;
  Voro::MP_Device_WRAP device{1024, 768, nullptr};
};

}  // namespace test
