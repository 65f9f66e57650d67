/*
 * Drives one MP_Emitter through fixed 10-millisecond steps and checks its states, its particle
 * counts and the quads it passes to a recording atlas. The fixture gives every emitter a 16 by 32
 * texture rectangle at (16, 32) on a 256 by 256 recording atlas. What Render asks of that atlas is
 * read back through the fixture's log. The expectations treat state 1 as running, 2 as interrupted
 * and 0 as stopped, and loop modes 1, 0 and 2 as looped, once and once-and-hold.
 */
#include "platform/particles/MP_Emitter.h"

#include "tests/platform/particles/ParticleTestDoubles.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Ten particles per 0.1-second cycle, each living 0.2 seconds, standing still.
MP_EmitterDesc TenPerCycle(int loopMode) {
  MP_EmitterDesc desc;
  desc.name = "sparks";
  desc.loopMode = loopMode;
  desc.duration = 0.1f;
  // A rate of 100 per second over a 0.1-second duration gives ten particles per cycle. Speed 0
  // keeps each particle where it was emitted, so counts and positions are exact.
  desc.rate = 100;
  desc.life = 0.2f;
  desc.speed = 0;
  desc.sizeStart = desc.sizeEnd = 4;
  desc.colorStart = 0xFF102030;
  return desc;
}

class EmitterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    texture.file = "spark.png";
    texture.x = 16;
    texture.y = 32;
    texture.width = 16;
    texture.height = 32;
    texture.atlas = &atlas;
  }

  std::unique_ptr<MP_Emitter> Make(const MP_EmitterDesc& desc) {
    // The emitter keeps the texture's address. The texture lives in the fixture, so it outlasts
    // every emitter a test makes.
    return std::make_unique<MP_Emitter>(1, std::make_shared<const MP_EmitterDesc>(desc),
                                        &texture);
  }

  // Whole seconds' worth of 10-millisecond updates.
  static void Run(MP_Emitter& emitter, double seconds) {
    // Adding 0.5 before truncation rounds to whole steps, so 0.05 s is five steps and 0.03 s is
    // three. At rate 100 each step makes one particle, which gives the counts of 5 and 3 used
    // below.
    for (int i = 0; i < int(seconds * 100 + 0.5); ++i) emitter.Update(10);
  }

  float QuadCentreX(size_t quad) const {
    const MP_Quad& q = log.quads[quad];
    // Corners 0 and 1 form the top edge, so their mean x is the particle's x.
    return (q.corners[0].x + q.corners[1].x) / 2;
  }

  test::AtlasLog log;
  test::RecordingAtlas atlas{256, 256, log};
  MP_Texture texture;
};

TEST_F(EmitterTest, EachLoopModeEndsItsCycleAsPromised) {
  struct Case {
    int loopMode;
    int stateAfterCycle;
    bool particlesAfterCycle;
  };
  // Looped runs on; once stops when its particles are gone; once-and-hold stays
  // running but empty, so code restarting stopped emitters does not replay it.
  const Case cases[] = {{1, 1, true}, {0, 0, false}, {2, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loopMode);
    auto emitter = Make(TenPerCycle(c.loopMode));
    emitter->SetState(1);
    Run(*emitter, 0.05);
    // Five 10-millisecond steps at 100 per second give five particles.
    EXPECT_EQ(emitter->GetParticleCount(), 5);
    // One second spans several 0.1-second cycles and far outlasts the 0.2-second life, so only
    // looped mode still has particles.
    Run(*emitter, 1.0);
    EXPECT_EQ(emitter->GetState(), c.stateAfterCycle);
    EXPECT_EQ(emitter->GetParticleCount() > 0, c.particlesAfterCycle);
    emitter->SetState(1);
    Run(*emitter, 0.05);
    // Setting state 1 again makes particles in modes 1 and 0, but not in hold mode.
    EXPECT_EQ(emitter->GetParticleCount() > 0, c.loopMode != 2);
  }
}

TEST_F(EmitterTest, LoopModeCanBeChangedAfterMaking) {
  auto emitter = Make(TenPerCycle(1));
  emitter->SetLoopMode(0);
  // The out-of-range mode 7 leaves the earlier mode 0 in place.
  emitter->SetLoopMode(7);
  EXPECT_EQ(emitter->GetLoopMode(), 0);
  emitter->SetState(1);
  Run(*emitter, 0.5);
  EXPECT_EQ(emitter->GetState(), 0);
}

TEST_F(EmitterTest, RestartClearsAndRunsANewCycle) {
  auto emitter = Make(TenPerCycle(2));
  // Restart sets the running state by itself, without a SetState call.
  emitter->Restart();
  EXPECT_EQ(emitter->GetState(), 1);
  Run(*emitter, 0.5);
  // By 0.5 s the single cycle and the 0.2-second life are both over.
  EXPECT_EQ(emitter->GetParticleCount(), 0);
  emitter->Restart();
  Run(*emitter, 0.03);
  EXPECT_EQ(emitter->GetParticleCount(), 3);
  emitter->Restart();
  // Restart drops living particles at once, not at the next update.
  EXPECT_EQ(emitter->GetParticleCount(), 0);
  EXPECT_EQ(emitter->GetState(), 1);
}

TEST_F(EmitterTest, InterruptedEmitterMakesNoMoreAndStopsWhenItsParticlesDie) {
  auto emitter = Make(TenPerCycle(1));
  emitter->SetState(1);
  Run(*emitter, 0.3);
  emitter->SetState(2);
  const int living = emitter->GetParticleCount();
  Run(*emitter, 0.05);
  // An interrupted emitter keeps its particles but makes no new ones, so the count falls as they
  // age out. After 0.2 s more every particle has passed its 0.2-second life, and the state drops
  // to 0.
  EXPECT_LT(emitter->GetParticleCount(), living);
  EXPECT_EQ(emitter->GetState(), 2);
  Run(*emitter, 0.2);
  EXPECT_EQ(emitter->GetState(), 0);

  // Nothing to interrupt: a stopped emitter stays stopped, an empty one stops at once.
  emitter->SetState(2);
  EXPECT_EQ(emitter->GetState(), 0);
  emitter->SetState(1);
  // No update has run, so there are no particles yet, and interrupting stops the emitter at once.
  emitter->SetState(2);
  EXPECT_EQ(emitter->GetState(), 0);
}

TEST_F(EmitterTest, StoppingDropsTheParticlesAndDrawsNothing) {
  auto emitter = Make(TenPerCycle(1));
  emitter->SetState(1);
  Run(*emitter, 0.05);
  emitter->SetState(0);
  EXPECT_EQ(emitter->GetParticleCount(), 0);
  Run(*emitter, 0.5);
  emitter->Render();
  // A stopped emitter makes no atlas calls at all: no quads, no flush and no blend mode.
  EXPECT_TRUE(log.quads.empty());
  EXPECT_EQ(log.flushes, 0);
  EXPECT_TRUE(log.blendModes.empty());
}

TEST_F(EmitterTest, RenderSetsTheBlendModeDrawsAQuadPerParticleAndFlushesOnce) {
  MP_EmitterDesc desc = TenPerCycle(1);
  desc.additive = true;
  auto emitter = Make(desc);
  emitter->SetPosition({100, 50, 0});
  emitter->SetState(1);
  Run(*emitter, 0.03);
  // The 0.5 passed to Render reaches the atlas as the intensity of each quad.
  emitter->Render(0.5f);
  ASSERT_EQ(log.quads.size(), 3u);
  EXPECT_EQ(log.flushes, 1);
  ASSERT_EQ(log.blendModes.size(), 1u);
  EXPECT_TRUE(log.blendModes[0]);
  EXPECT_FLOAT_EQ(log.intensities[0], 0.5f);

  // Corners clockwise from the top left around the particle, over the texture's
  // rectangle of the page.
  const MP_Quad& q = log.quads[0];
  // A size of 4 around (100, 50) gives corners from (98, 48) to (102, 52). The UVs are the texture
  // rectangle, 16 to 32 across and 32 to 64 down, divided by the 256-pixel page.
  EXPECT_FLOAT_EQ(q.corners[0].x, 98);
  EXPECT_FLOAT_EQ(q.corners[0].y, 48);
  EXPECT_FLOAT_EQ(q.corners[2].x, 102);
  EXPECT_FLOAT_EQ(q.corners[2].y, 52);
  EXPECT_FLOAT_EQ(q.corners[0].u, 16.0f / 256);
  EXPECT_FLOAT_EQ(q.corners[0].v, 32.0f / 256);
  EXPECT_FLOAT_EQ(q.corners[2].u, 32.0f / 256);
  EXPECT_FLOAT_EQ(q.corners[2].v, 64.0f / 256);
  EXPECT_FLOAT_EQ(q.corners[1].u, q.corners[2].u);
  EXPECT_FLOAT_EQ(q.corners[1].v, q.corners[0].v);
  EXPECT_FLOAT_EQ(q.corners[3].u, q.corners[0].u);
  EXPECT_FLOAT_EQ(q.corners[3].v, q.corners[2].v);
}

TEST_F(EmitterTest, ColourAndSizeChangeOverTheLife) {
  MP_EmitterDesc desc = TenPerCycle(0);
  desc.rate = 10;
  desc.life = 1;
  desc.sizeStart = 0;
  desc.sizeEnd = 20;
  desc.colorStart = 0xFF000000;
  desc.colorEnd = 0x0080FF40;
  auto emitter = Make(desc);
  emitter->SetState(1);
  emitter->Update(100);  // the whole cycle: one particle, 0 to 0.1 seconds old
  // The particle is now 0.4 to 0.5 s into its 1-second life. Size moves from 0 toward 20, so it is
  // 8 to 10. Alpha falls from FF toward 00, so it is about 153 to 127. Green rises from 00 toward
  // FF, so it is about 102 to 128.
  emitter->Update(400);
  emitter->Render();
  ASSERT_EQ(log.quads.size(), 1u);
  const MP_Quad& q = log.quads[0];
  const float side = q.corners[1].x - q.corners[0].x;
  EXPECT_GE(side, 8);
  EXPECT_LE(side, 10);
  const uint32_t alpha = q.color >> 24, green = (q.color >> 8) & 0xFF;
  EXPECT_GE(alpha, 127u);
  EXPECT_LE(alpha, 153u);
  EXPECT_GE(green, 102u);
  EXPECT_LE(green, 128u);
}

TEST_F(EmitterTest, MoveCarriesTheParticlesAndSetPositionOnlyTheSource) {
  auto emitter = Make(TenPerCycle(1));
  emitter->SetState(1);
  emitter->Update(10);
  // The first particle was made at x 0. SetPosition moves only the source, so the second particle
  // appears at 100.
  emitter->SetPosition({100, 0, 0});
  emitter->Update(10);
  emitter->Render();
  ASSERT_EQ(log.quads.size(), 2u);
  EXPECT_FLOAT_EQ(QuadCentreX(0), 0);
  EXPECT_FLOAT_EQ(QuadCentreX(1), 100);

  log.quads.clear();
  // Moving the emitter from 100 to 150 shifts every living particle by the same 50.
  emitter->Move({150, 0, 0});
  emitter->Render();
  ASSERT_EQ(log.quads.size(), 2u);
  EXPECT_FLOAT_EQ(QuadCentreX(0), 50);
  EXPECT_FLOAT_EQ(QuadCentreX(1), 150);
  EXPECT_FLOAT_EQ(emitter->GetPosition().x, 150);

  // Passing true drops the particles but leaves the emitter running.
  emitter->Move({0, 0, 0}, true);
  EXPECT_EQ(emitter->GetParticleCount(), 0);
  EXPECT_EQ(emitter->GetState(), 1);
}

TEST_F(EmitterTest, ALongStepMakesNoMoreThanTheMaximum) {
  MP_EmitterDesc desc = TenPerCycle(1);
  desc.maxParticles = 7;
  desc.life = 3600;
  auto emitter = Make(desc);
  emitter->SetState(1);
  // 3.6e6 ms is an hour, and a 3600-second life means none die. The count still stops at the
  // maximum of 7.
  emitter->Update(3.6e6);
  EXPECT_EQ(emitter->GetParticleCount(), 7);
}

TEST_F(EmitterTest, CopyKeepsPlaceAndModeButStartsStoppedAndEmpty) {
  auto emitter = Make(TenPerCycle(1));
  emitter->SetPosition({5, 6, 0});
  emitter->SetLoopMode(2);
  emitter->SetState(1);
  Run(*emitter, 0.05);
  // The copy takes the handle it is given and keeps the name, position and loop mode, but not the
  // state or the particles.
  auto copy = emitter->Duplicate(9);
  EXPECT_EQ(copy->GetHandle(), 9);
  EXPECT_STREQ(copy->GetEmitterName(), "sparks");
  EXPECT_EQ(copy->GetState(), 0);
  EXPECT_EQ(copy->GetParticleCount(), 0);
  EXPECT_EQ(copy->GetLoopMode(), 2);
  EXPECT_FLOAT_EQ(copy->GetPosition().y, 6);

  copy->SetState(1);
  Run(*copy, 0.03);
  copy->Render();
  EXPECT_EQ(copy->GetParticleCount(), 3);
  // The original was not updated again, so it still holds its five particles; the two run
  // independently.
  EXPECT_EQ(emitter->GetParticleCount(), 5);
  ASSERT_EQ(log.quads.size(), 3u);
  // The copy draws from the same texture rectangle as the original.
  EXPECT_FLOAT_EQ(log.quads[0].corners[0].u, 16.0f / 256);
}

}  // namespace
