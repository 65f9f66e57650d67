// The particle system's drawing device for the game: it holds the Graphics that
// particles are drawn into and makes the atlas pages (MP_Atlas_WRAP).
#pragma once

#include "platform/particles/MP_Adapters.h"

#include <string>

class CGameApp;

namespace Voro {

class Graphics;

class MP_Device_WRAP : public MP_Device {
 public:
  // Becomes gParticleDevice until it is destroyed.
  MP_Device_WRAP(int width, int height, CGameApp* app);
  ~MP_Device_WRAP() override;

  // Null: particles are not drawn.
  void SetGraphics(Graphics* g) { graphics = g; }
  Graphics* GetGraphics() const { return graphics; }

  // Fills the device's screen rectangle with black.
  void BeginScene() override;
  MP_Atlas* NewAtlas(int atlasWidth, int atlasHeight, const std::string& file) override;

 private:
  [[maybe_unused]] CGameApp* app;  // not owned
  Graphics* graphics = nullptr;  // not owned
};

// The one device, null while there is none.
extern MP_Device_WRAP* gParticleDevice;

// Particles rendered while this lives go into g. On leaving, the device gets back the
// Graphics it had before (so it never keeps one that its owner is about to delete) and
// g gets back the draw mode the particles' blend modes changed.
class ParticleGraphicsScope {
 public:
  explicit ParticleGraphicsScope(Graphics* g);
  ~ParticleGraphicsScope();
  ParticleGraphicsScope(const ParticleGraphicsScope&) = delete;
  ParticleGraphicsScope& operator=(const ParticleGraphicsScope&) = delete;

 private:
  Graphics* graphics;
  Graphics* previous = nullptr;
  int drawMode = 0;
};

}  // namespace Voro
