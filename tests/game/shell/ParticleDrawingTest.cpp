// Particles drawn for real through the framework's Graphics over OpenGL, read back.
#include "framework/graphics/Graphics.h"
#include "game/shell/MP_Device_WRAP.h"
#include "game/shell/ParticleStartup.h"
#include "platform/PlatformCurrentFolder.h"
#include "platform/PlatformFiles.h"
#include "platform/particles/MP_Manager.h"
#include "tests/support/GLWindowTest.h"
#include "tests/support/TempFolder.h"
#include "tools/particles/ParticleDemoData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Fixture for tests that draw on a real OpenGL window. SetUp writes the demo particle data into a
// temporary program folder and makes that the program folder, so the particle library loads from
// it. TearDown empties the particle manager and drops the override before the base fixture ends,
// so the next test starts with no emitters.
class ParticleDrawing : public test::GLWindowTest {
 protected:
  void SetUp() override {
    test::GLWindowTest::SetUp();
    // When the base fixture has skipped the test, no demo data is written and the test body does
    // not run.
    if (IsSkipped()) return;
    std::string error;
    ASSERT_TRUE(tools::WriteParticleDemoData(program.path(), &error)) << error;
    platform::setProgramFolderOverride(program.path());
  }
  void TearDown() override {
    MP_Manager::GetInstance().Destroy();
    platform::setProgramFolderOverride("");
    test::GLWindowTest::TearDown();
  }

  // Pixels in the square of that half side around the point that are not black.
  int LitPixelsAround(int cx, int cy, int half) {
    // For half 6 the loop scans a 13 x 13 square, 169 pixels, centred on (cx, cy). The mask
    // ignores the top byte, so only the low 24 bits decide whether a pixel is lit.
    int lit = 0;
    for (int y = cy - half; y <= cy + half; ++y)
      for (int x = cx - half; x <= cx + half; ++x)
        if ((pixel(x, y) & 0xFFFFFF) != 0) ++lit;
    return lit;
  }

  test::TempFolder program;
};

TEST_F(ParticleDrawing, ARunningHelpParticlesCopyLightsPixelsAroundItsPosition) {
  Voro::MP_Device_WRAP device(gameWidth, gameHeight, nullptr);
  Voro::StartParticleLibrary(gameWidth, gameHeight);
  MP_Manager& manager = MP_Manager::GetInstance();
  const int original = manager.FindEmitterByName("help_particles");
  ASSERT_NE(original, 0);
  // The duplicate gets its own handle and leaves the loaded emitter as it was; the handle is
  // turned into the emitter pointer straight away.
  MP_Emitter* copy = manager.GetEmitter(manager.DuplicateEmitter(original));
  ASSERT_NE(copy, nullptr);
  copy->SetPosition({80, 60, 0});
  // State 1 is the running state, the same one startup gives the first emitter.
  copy->SetState(1);
  // Thirty updates of 15 let particles spawn and spread before anything is drawn.
  for (int i = 0; i < 30; ++i) copy->Update(15);

  clear(0, 0, 0);
  Voro::Graphics g;
  {
    // Particle draws go through g only while the scope lives; the draw-mode check at the end
    // expects it back at 0 once the scope has closed.
    Voro::ParticleGraphicsScope scope(&g);
    copy->Render();
  }
  EXPECT_GT(LitPixelsAround(80, 60, 6), 40);
  // The 61 x 61 square must hold more lit pixels than the 13 x 13 one, so the particles spread
  // past the centre. The far square at (250, 180) must stay black.
  EXPECT_GT(LitPixelsAround(80, 60, 30), LitPixelsAround(80, 60, 6));
  EXPECT_EQ(LitPixelsAround(250, 180, 20), 0);
  EXPECT_EQ(g.GetDrawMode(), 0);
}

}  // namespace
