// The demo's particles: the demo particle data is written beside the program, the
// particle system starts as the game starts it (every emitter centred, the first one
// running), and two copies of "help_particles" circle below the pictures, leaving trails.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "demo/Demo.h"
#include "engine/KWindow.h"
#include "framework/graphics/Graphics.h"
#include "game/shell/MP_Device_WRAP.h"
#include "game/shell/ParticleStartup.h"
#include "platform/PlatformFiles.h"
#include "platform/particles/MP_Manager.h"
#include "tools/particles/ParticleDemoData.h"

namespace {

// Held through a shared_ptr by the step's lambda, so it lives as long as the step; the device is
// sized to the demo's 1024 x 768 window.
struct DemoParticles {
  Voro::MP_Device_WRAP device{1024, 768, nullptr};
  Voro::Graphics graphics;
  MP_Emitter* centre = nullptr;
  std::vector<MP_Emitter*> trails;
  int frame = 0;

  // The last owner going destroys the whole particle manager, including the emitters that centre
  // and trails point to, so none of them may be used after this.
  ~DemoParticles() { MP_Manager::GetInstance().Destroy(); }
};

void moveTrails(DemoParticles& demo) {
  // frame goes up by one on each call, so each trail turns by 1/40 radian per frame.
  const float turn = float(demo.frame++) / 40.0f;
  for (size_t i = 0; i < demo.trails.size(); ++i) {
    // Adding pi per index puts the two copies on opposite sides of an ellipse centred at (512,
    // 690) with half-axes 180 and 40: at frame 0 they sit near (692, 690) and (332, 690).
    const float angle = turn + float(i) * 3.14159265f;
    demo.trails[i]->SetPosition({512 + 180 * std::cos(angle), 690 + 40 * std::sin(angle), 0});
  }
}

}  // namespace

DemoStep particleStep() {
  std::string error;
  // Without the data, the step draws nothing and no DemoParticles is made, so its destructor never
  // runs.
  if (!tools::WriteParticleDemoData(platform::programFolder(), &error)) {
    std::printf("particles: no demo data: %s\n", error.c_str());
    return [](KWindow&) {};
  }
  auto demo = std::make_shared<DemoParticles>();
  Voro::StartParticleLibrary(1024, 768);
  MP_Manager& manager = MP_Manager::GetInstance();
  demo->centre = manager.GetEmitter(manager.FirstEmitterId());
  const int original = manager.FindEmitterByName("help_particles");
  // FindEmitterByName gives 0 when the name is not found, and then no copies are made and trails
  // stays empty.
  for (int i = 0; i < 2 && original != 0; ++i) {
    MP_Emitter* copy = manager.GetEmitter(manager.DuplicateEmitter(original));
    copy->SetState(1);
    demo->trails.push_back(copy);
  }
  int count = 0;
  // Counts emitters by following the ids from the first until NextEmitterId gives 0.
  for (int h = manager.FirstEmitterId(); h != 0; h = manager.NextEmitterId(h)) ++count;
  std::printf("particles: %d emitters (with 2 copies) on %d atlas page(s)\n", count,
              manager.GetAtlasCount());
  return [demo](KWindow&) {
    moveTrails(*demo);
    MP_Manager::GetInstance().UpdateByTimer();
    // The scope lasts to the end of the lambda, so both renders below run inside it.
    Voro::ParticleGraphicsScope scope(&demo->graphics);
    // centre is checked for null before it renders.
    if (demo->centre) demo->centre->Render();
    for (MP_Emitter* trail : demo->trails) trail->Render();
  };
}
