// The emitter pool on its own, over a small particle library.
#include "game/shell/EmitterPool.h"

#include "platform/particles/MP_Manager.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// The particle manager is one shared instance. The fixture loads two emitters, spark and smoke,
// into it and destroys them afterwards, so no test sees another's emitters.
class EmitterPoolTest : public ::testing::Test {
 protected:
  EmitterPoolTest() {
    particles.LoadEmitterFile(folder.write("fx.ptc", "emitter spark\nemitter smoke\n").c_str());
  }
  ~EmitterPoolTest() override { particles.Destroy(); }
  test::TempFolder folder;
  MP_Manager& particles = MP_Manager::GetInstance();
  EmitterPool pool;
};

TEST_F(EmitterPoolTest, TwoAcquiresGiveTwoCopiesAndAReleasedOneIsReused) {
  MP_Emitter* first = pool.Acquire("spark");
  MP_Emitter* second = pool.Acquire("spark");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  const int original = particles.FindEmitterByName("spark");
  // Each Acquire hands out a copy with its own handle, never the library's emitter, and under the
  // name asked for.
  EXPECT_NE(first->GetHandle(), original);
  EXPECT_STREQ(first->GetEmitterName(), "spark");

  pool.Release(first);
  pool.Release(first);  // pooled once however often released
  // The pooled spark is lent again only for spark. Once lent it is out of the pool, so the next
  // spark is a new copy.
  EXPECT_EQ(pool.Acquire("smoke") == first, false);
  EXPECT_EQ(pool.Acquire("spark"), first);
  EXPECT_NE(pool.Acquire("spark"), first);
  EXPECT_EQ(pool.Acquire("Spark"), nullptr);  // names match exactly
  EXPECT_EQ(pool.Acquire("rain"), nullptr);
}

TEST_F(EmitterPoolTest, OnlyEmittersLentOutGoBackToThePool) {
  // A null release is ignored.
  pool.Release(nullptr);
  // The library's own emitter was never lent: pooling it would lend it out as a copy.
  MP_Emitter* original = particles.GetEmitter(particles.FindEmitterByName("spark"));
  pool.Release(original);
  MP_Emitter* copy = pool.Acquire("spark");
  EXPECT_NE(copy, original);
  EXPECT_NE(copy, nullptr);
}

TEST_F(EmitterPoolTest, EachTakeBackStartsANewGenerationOfLending) {
  // Each ReleaseAll raises the generation by one and takes back every lent emitter, so the
  // released smoke comes back on the next Acquire.
  const int first = pool.GetGeneration();
  MP_Emitter* smoke = pool.Acquire("smoke");
  pool.ReleaseAll();
  EXPECT_EQ(pool.GetGeneration(), first + 1);
  EXPECT_EQ(pool.Acquire("smoke"), smoke);
  pool.ReleaseAll();
  EXPECT_EQ(pool.GetGeneration(), first + 2);
}

TEST_F(EmitterPoolTest, ReleasingAllStopsThemAndPoolsThem) {
  MP_Emitter* spark = pool.Acquire("spark");
  // ReleaseAll sets the state back to 0 before pooling.
  spark->SetState(1);
  pool.ReleaseAll();
  EXPECT_EQ(spark->GetState(), 0);
  EXPECT_EQ(pool.Acquire("spark"), spark);
}

}  // namespace
