// What the scene-object and zone tests share: the game application over a temporary
// program folder with a board double on screen (a "walking" level), fake sounds, a
// recording Graphics, and pictures, animations and sounds written by the test. The camera
// and the scene's globals are reset afterwards.
#pragma once

#include "framework/app/SoundManager.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "game/scene/CDrawableObject.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/MeshAnimation.h"
#include "tests/game/shell/GameAppFixture.h"
#include "tests/support/BoardDouble.h"
#include "tests/support/FakeSound.h"

#include <algorithm>
#include <string>
#include <vector>

namespace scenetest {

// One image drawn, with the state it was drawn in.
struct DrawnImage {
  std::string call;  // "transform", "transformWhole", "frect" or "triangles"
  Voro::VoroImage* image = nullptr;
  Voro::Rect source;     // the source cell of a transform draw
  Voro::FRect dest;      // the destination of an frect draw
  Voro::FRect frectSource;
  Voro::Matrix3 matrix;  // the transform of a transform draw
  Voro::Color color;
  int drawMode = 0;
  bool colorize = false;
  bool smoothing = false;
  // Where the transform puts the cell's centre.
  Voro::Vector2 centre() const { return matrix.TransformPoint(Voro::Vector2(0, 0)); }
};

// A Graphics that keeps its state and records the images drawn instead of drawing them.
class DrawRecorder : public Voro::Graphics {
 public:
  void DrawImageTransformSrc(Voro::VoroImage* image, Voro::Transform& transform, const Voro::Rect& src,
                             float x, float y) override {
    DrawnImage drawn = Now("transform", image);
    drawn.source = src;
    drawn.matrix = transform.GetMatrix();
    drawn.matrix.Translate(x, y);
    drawn.matrix.Translate(transX, transY);
    images.push_back(drawn);
  }
  void DrawImageTransform(Voro::VoroImage* image, Voro::Transform& transform, float x, float y) override {
    DrawnImage drawn = Now("transformWhole", image);
    drawn.matrix = transform.GetMatrix();
    drawn.matrix.Translate(x, y);
    images.push_back(drawn);
  }
  void DrawImageFRect(Voro::VoroImage* image, const Voro::FRect& dest, const Voro::FRect& src) override {
    DrawnImage drawn = Now("frect", image);
    drawn.dest = dest;
    drawn.frectSource = src;
    images.push_back(drawn);
  }
  void DrawTrianglesTex(Voro::VoroImage* image, const Voro::TriVertex triangles[][3], int count) override {
    DrawnImage drawn = Now("triangles", image);
    drawn.color = Voro::Color::ColorFromRGBAlpha(int(triangles[0][0].color & 0xFFFFFF),
                                                 int(triangles[0][0].color >> 24));
    images.push_back(drawn);
  }

  std::vector<DrawnImage> images;

 private:
  DrawnImage Now(const char* call, Voro::VoroImage* image) {
    DrawnImage drawn;
    drawn.call = call;
    drawn.image = image;
    drawn.color = color;
    drawn.drawMode = drawMode;
    drawn.colorize = colorizeImages;
    drawn.smoothing = smoothing;
    return drawn;
  }
};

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
