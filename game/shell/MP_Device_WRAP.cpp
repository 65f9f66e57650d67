/*
 * Registers the one particle drawing device in gParticleDevice and lets it make MP_Atlas_WRAP
 * pages. ParticleGraphicsScope lends the device a Graphics for a span of code, then puts back the
 * previous Graphics and the lent Graphics' draw mode.
 */
#include "game/shell/MP_Device_WRAP.h"

#include "framework/graphics/Graphics.h"
#include "game/shell/MP_Atlas_WRAP.h"

namespace Voro {

MP_Device_WRAP* gParticleDevice = nullptr;

MP_Device_WRAP::MP_Device_WRAP(int width, int height, CGameApp* app)
    : MP_Device(width, height), app(app) {
  gParticleDevice = this;
}

MP_Device_WRAP::~MP_Device_WRAP() {
  // Clears the global only if no later device has taken it over.
  if (gParticleDevice == this) gParticleDevice = nullptr;
}

void MP_Device_WRAP::BeginScene() {
  if (!graphics) return;
  graphics->SetColor(Color(0, 0, 0));
  graphics->FillRect(0, 0, width, height);
}

MP_Atlas* MP_Device_WRAP::NewAtlas(int atlasWidth, int atlasHeight, const std::string& file) {
  return new MP_Atlas_WRAP(atlasWidth, atlasHeight, file);
}

ParticleGraphicsScope::ParticleGraphicsScope(Graphics* g) : graphics(g) {
  if (!gParticleDevice) return;
  previous = gParticleDevice->GetGraphics();
  if (graphics) drawMode = graphics->GetDrawMode();
  gParticleDevice->SetGraphics(graphics);
}

ParticleGraphicsScope::~ParticleGraphicsScope() {
  if (!gParticleDevice) return;
  if (graphics) graphics->SetDrawMode(drawMode);
  gParticleDevice->SetGraphics(previous);
}

}  // namespace Voro
