// What the scene-object and zone tests share: the game application over a temporary
// program folder with a board double on screen (a "walking" level), fake sounds, and
// pictures, animations and sounds written by the test; drawing goes to a recording
// Graphics. The camera and the scene's globals are reset afterwards.
#pragma once

#include "framework/app/SoundManager.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/MeshAnimation.h"
#include "tests/game/shell/GameAppFixture.h"
#include "tests/support/FakeSound.h"
#include "tests/support/RecordingGraphics.h"
#include "tests/support/scene/BoardDouble.h"

#include <algorithm>
#include <string>
#include <vector>

namespace scenetest {

class SceneFixture : public GameAppFixture {
 protected:
  SceneFixture() {
    GameAppInstance = &app;
    app.widgetManager = new Voro::WidgetManager(&app);
    app.soundManager = new Voro::SoundManager;
    app.width = 1024;
    app.height = 768;
    SetBoardMaker(LevelTypeWalking, [](const std::string& path) -> CBaseBoard* {
      return new test::BoardDouble(path, LevelTypeWalking);
    });
    folder.write("data/levels/scene.xml", "<level level_type=\"walking\"/>");
    app.LoadLevel("data/levels/scene.xml");
    board = static_cast<test::BoardDouble*>(app.GetBoard());
  }
  ~SceneFixture() override {
    ClearBoardMakers();
    FreeAnimationCache();
    GameAppInstance = nullptr;
    CameraScaleX = CameraScaleY = 1;
    CameraAnchorX = 512;
    CameraAnchorY = 384;
    CameraOffsetX = CameraOffsetY = 0;
    DrawnPixelArea = 0;
    MouseX = MouseY = 0;
  }

  // A PNG of that size, every pixel the same (0xAABBGGRR as the codecs hold it).
  void picture(const std::string& file, int width, int height, uint32_t pixel = 0xFFFFFFFFu) {
    writeImage(file, K_IMAGE_PNG, width, height, true,
               std::vector<uint32_t>(size_t(width) * height, pixel));
  }
  // A sound file the fake sound device can play, under either slash direction.
  void sound(const std::string& file) {
    folder.write(file, "ogg");
    sounds.files.insert(file);
    sounds.files.insert(backslashed(file));
  }
  static std::string backslashed(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  }
  // An animation of key frames "x y ..." at 100 frames per second, without a mesh.
  void animation(const std::string& file, const std::vector<std::string>& frames) {
    std::string text = std::to_string(frames.size() - 1) + "\n100\n";
    for (const std::string& frame : frames) text += frame + "\n";
    folder.write(file, text);
  }
  // How many times the sound played, from any channel that loaded it.
  int plays(const std::string& file) const {
    int count = 0;
    for (const auto& made : sounds.made)
      if (backslashed(made->loadedPath) == backslashed(file)) count += made->plays;
    return count;
  }
  static void updates(CDrawableObject& object, int count, bool hovered = false) {
    for (int i = 0; i < count; ++i) object.Update(hovered);
  }

  test::FakeSounds sounds;
  test::BoardDouble* board = nullptr;
};

}  // namespace scenetest
