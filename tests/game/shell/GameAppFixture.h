// A CGameApp over a small data folder made by the test: the folder is current and is the
// program folder, pictures go to the recording renderer, "settings.xml" lies in the
// folder's "user" subfolder, and the game's global containers are emptied afterwards.
#pragma once

#include "engine/KPixelBuffer.h"
#include "framework/graphics/StringUtils.h"
#include "framework/graphics/VoroImage.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/PassLevelHints.h"
#include "platform/PlatformCurrentFolder.h"
#include "platform/PlatformFiles.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/shell/GameGlobalsReset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class GameAppFixture : public ::testing::Test {
 protected:
  GameAppFixture() : oldFolder(platform::currentFolder()) {
    platform::setCurrentFolder(folder.path());
    platform::setProgramFolderOverride(folder.path());
    app.SetSettingsFolder(Voro::ToWide(folder.path() + "/user/"));
  }
  ~GameAppFixture() override {
    test::resetGameGlobals();
    platform::setProgramFolderOverride("");
    platform::setCurrentFolder(oldFolder);
  }

  // Writes an encoded picture (pixels as the codecs hold them) and lets the recording
  // renderer take it at its size under either slash direction.
  void writeImage(const std::string& file, int type, int width, int height, bool hasAlpha,
                  const std::vector<uint32_t>& pixels) {
    test::writeDeclaredPicture(folder, renderer, file, type, width, height, hasAlpha, pixels);
  }
  // A 2 x 1 PNG of two opaque pixels.
  void writeOpaquePng(const std::string& file) {
    writeImage(file, K_IMAGE_PNG, 2, 1, true, {0xFF0000FFu, 0xFF00FF00u});
  }

  test::TempFolder folder;
  std::string oldFolder;
  test::RecordingRenderer renderer;
  CGameApp app;
};
