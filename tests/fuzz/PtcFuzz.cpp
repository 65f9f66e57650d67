// A ".ptc" emitter file from the input: the emitters it describes (the first eight) run for a while, moved
// and restarted, and draws its particles into an atlas page that checks each quad.
#include "platform/particles/MP_Emitter.h"
#include "platform/particles/PtcReader.h"
#include "tests/fuzz/FuzzInput.h"

#include <cmath>

namespace {

class CheckingAtlas : public MP_Atlas {
 public:
  CheckingAtlas() : MP_Atlas(1024, 1024, "atlas") {}
  void ReleaseTexture() override {}
  void LoadTexture(const MP_TextureRequest&) override {}
  void ClearRect(const MP_TextureRequest&) override {}
  void FlushQuads() override {}
  void AddParticleQuad(const MP_Quad& quad, float) override {
    for (const MP_Vertex& corner : quad.corners)
      if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) __builtin_trap();
  }
  void SetBlendMode(bool) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CheckingAtlas atlas;
  const std::string text(reinterpret_cast<const char*>(data), size);
  int handle = 0;
  for (const MP_EmitterDesc& desc : ReadPtc(text, "fuzz.ptc", nullptr)) {
    // A few emitters show every path; hundreds of copies would only make runs slow.
    if (handle == 8) break;
    MP_Texture texture;
    texture.width = desc.textureWidth;
    texture.height = desc.textureHeight;
    texture.atlas = &atlas;
    MP_Emitter emitter(++handle, std::make_shared<const MP_EmitterDesc>(desc), &texture);
    emitter.SetPosition(MP_Position{512, 384, 0});
    for (int step = 0; step < 60; ++step) {
      emitter.Update(step % 7 == 0 ? 250.0 : 10.0);
      if (emitter.GetParticleCount() > desc.maxParticles) __builtin_trap();
      if (step == 30) emitter.Move(MP_Position{100, 100, 0}, true);
      emitter.Render();
    }
    emitter.SetState(2);
    emitter.Update(10);
  }
  return 0;
}
