/*
 * Tests how StartParticleLibrary brings up the particle library from the program folder that the
 * shared fixture points at. Each test writes files under "particles", starts the library, and then
 * inspects the singleton MP_Manager: its emitters in handle order, their positions and states, the
 * atlas pages and the platform. Every test also checks that the current folder is back where it
 * was before startup. The fixture empties the manager afterwards, so each test sees only its own
 * emitters.
 */
#include "game/shell/ParticleStartup.h"

#include "framework/graphics/VoroImage.h"
#include "tests/game/shell/ParticleGameFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::rgba;

class StartupTest : public test::ParticleGameTest {
 protected:
  // Follows the handle chain from FirstEmitterId through NextEmitterId until it returns 0, which
  // yields the emitter names in the manager's own order.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    MP_Manager& manager = MP_Manager::GetInstance();
    for (int h = manager.FirstEmitterId(); h != 0; h = manager.NextEmitterId(h))
      names.push_back(manager.GetEmitter(h)->GetEmitterName());
    return names;
  }
};

TEST_F(StartupTest, LoadsEveryEmitterFileInNameOrderCentresThemAndRunsTheFirst) {
  program.write("particles/b.ptc", "emitter third\n");
  // "A.PTC" comes before "b.ptc" and its upper-case extension is still read. "notes.txt" is not an
  // emitter file, so the expected order is first, second, third.
  program.write("particles/A.PTC", "emitter first\ntexture dot.png 2 2\nemitter second\n");
  program.write("particles/notes.txt", "emitter never\n");
  writeTexture("dot.png", 1, 1, {rgba(255, 255, 255)});

  Voro::StartParticleLibrary(1024, 768);

  MP_Manager& manager = MP_Manager::GetInstance();
  EXPECT_EQ(Names(), (std::vector<std::string>{"first", "second", "third"}));
  for (int h = 1; h <= 3; ++h) {
    SCOPED_TRACE(h);
    // Each emitter is centred on the 1024 x 768 screen: 1024 / 2 = 512 and 768 / 2 = 384.
    EXPECT_FLOAT_EQ(manager.GetEmitter(h)->GetPosition().x, 512);
    EXPECT_FLOAT_EQ(manager.GetEmitter(h)->GetPosition().y, 384);
    // Only handle 1 is running; the others are left in state 0.
    EXPECT_EQ(manager.GetEmitter(h)->GetState(), h == 1 ? 1 : 0);
  }
  ASSERT_EQ(manager.GetAtlasCount(), 1);
  auto* page = static_cast<Voro::MP_Atlas_WRAP*>(manager.GetAtlas(0));
  EXPECT_EQ(page->GetImage()->GetWidth(), 1024);
  // On a page 1024 pixels wide, index 1025 is row 1, column 1. The 1 x 1 white texture is expected
  // there rather than at index 0.
  EXPECT_EQ(page->GetImage()->GetBits()[1025], rgba(255, 255, 255));
  EXPECT_NE(manager.GetPlatform(), nullptr);
  EXPECT_EQ(platform::currentFolder(), startFolder);
}

TEST_F(StartupTest, WithoutEmitterFilesThereIsNothingToAcquire) {
  program.write("particles/readme.txt", "");
  Voro::StartParticleLibrary(1024, 768);
  EXPECT_EQ(MP_Manager::GetInstance().FirstEmitterId(), 0);
  // Without emitter files there is also no "help_particles" emitter, and the lookup returns 0.
  EXPECT_EQ(MP_Manager::GetInstance().FindEmitterByName("help_particles"), 0);
  EXPECT_EQ(platform::currentFolder(), startFolder);
}

TEST_F(StartupTest, AMissingParticlesFolderLeavesTheFolderAsItWas) {
  Voro::StartParticleLibrary(1024, 768);
  EXPECT_EQ(MP_Manager::GetInstance().FirstEmitterId(), 0);
  EXPECT_EQ(platform::currentFolder(), startFolder);
}

TEST_F(StartupTest, BadLinesOfEmitterFilesGoToTheEngineLog) {
  program.write("particles/bad.ptc", "emitter a\nrate quick\n");
  test::LogCapture capture;
  Voro::StartParticleLibrary(1024, 768);
  EXPECT_TRUE(capture.contains("Particles: bad.ptc:2: \"quick\" is not a number, WARNING"));
  EXPECT_EQ(MP_Manager::GetInstance().FindEmitterByName("a"), 1);
}

}  // namespace
