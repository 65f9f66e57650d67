/*
 * Exercises the shared MP_Manager instance through its public calls: loading .ptc text written to
 * a temporary folder, walking and finding handles, copying, timer updates, atlas packing and
 * teardown. Each test starts with Init, given a fake platform whose clock is the fixture's tick
 * and a log sink that collects reports. Each test ends with Destroy, since the instance outlives
 * every test and must be left empty for the next one. Atlas pages are expected to be made through
 * the fixture's RecordingDevice, and the device's log shows every load and release.
 */
#include "platform/particles/MP_Manager.h"

#include "tests/platform/particles/ParticleTestDoubles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager.Init(new test::FakeParticlePlatform(&tick), 1, 0, 2, 64, 64, 1, 1.0f, 0.1f, 1);
    // Reports go into the fixture's vector, so tests can check the exact messages.
    manager.SetLogSink([this](const std::string& message) { reports.push_back(message); });
  }
  // Destroy empties the shared instance, so handles start from 1 again in the next test.
  void TearDown() override { manager.Destroy(); }

  void Load(const std::string& name, const std::string& text) {
    // ASSERT_TRUE in a helper ends only the helper, not the calling test.
    ASSERT_TRUE(manager.LoadEmitterFile(folder.write(name, text).c_str()));
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // Handles are walked from FirstEmitterId through NextEmitterId until 0 marks the end.
    for (int h = manager.FirstEmitterId(); h != 0; h = manager.NextEmitterId(h))
      names.push_back(manager.GetEmitter(h)->GetEmitterName());
    return names;
  }

  MP_Manager& manager = MP_Manager::GetInstance();
  test::RecordingDevice device;
  test::TempFolder folder;
  uint32_t tick = 1000;
  std::vector<std::string> reports;
};

TEST_F(ManagerTest, HandlesFollowTheOrderEmittersWereMadeAndZeroEndsThem) {
  EXPECT_EQ(manager.FirstEmitterId(), 0);
  Load("a.ptc", "emitter first\nemitter second\n");
  Load("b.ptc", "emitter third\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"first", "second", "third"}));
  // Handles are 1 to 3 in load order. 0, 4, the handle after the last one, and a negative handle
  // all give null or 0.
  EXPECT_EQ(manager.GetEmitter(2)->GetHandle(), 2);
  EXPECT_EQ(manager.GetEmitter(0), nullptr);
  EXPECT_EQ(manager.GetEmitter(4), nullptr);
  EXPECT_EQ(manager.NextEmitterId(3), 0);
  EXPECT_EQ(manager.NextEmitterId(-1), 0);
}

TEST_F(ManagerTest, NamesAreFoundExactly) {
  Load("a.ptc", "emitter Spark\nemitter spark\n");
  // Lookup is case-sensitive, and a null name finds nothing.
  EXPECT_EQ(manager.FindEmitterByName("spark"), 2);
  EXPECT_EQ(manager.FindEmitterByName("Spark"), 1);
  EXPECT_EQ(manager.FindEmitterByName("SPARK"), 0);
  EXPECT_EQ(manager.FindEmitterByName(nullptr), 0);
}

TEST_F(ManagerTest, CopiesGetNewHandlesAndRunIndependently) {
  Load("a.ptc", "emitter spark\nrate 100\nlife 10\nspeed 0\n");
  const int original = manager.FindEmitterByName("spark");
  manager.GetEmitter(original)->SetState(1);
  // 50 ms at rate 100 gives the original five particles before the copy is made.
  manager.GetEmitter(original)->Update(50);
  const int copy = manager.DuplicateEmitter(original);
  EXPECT_EQ(copy, 2);
  EXPECT_EQ(manager.DuplicateEmitter(99), 0);
  // The name still finds the original, so every copy is made from it.
  EXPECT_EQ(manager.FindEmitterByName("spark"), original);
  MP_Emitter* made = manager.GetEmitter(copy);
  EXPECT_EQ(made->GetState(), 0);
  EXPECT_EQ(made->GetParticleCount(), 0);
  made->SetState(1);
  made->Update(20);
  manager.GetEmitter(original)->SetState(0);
  // After 20 ms the copy has two particles. Stopping the original does not touch the copy.
  EXPECT_EQ(made->GetParticleCount(), 2);
  EXPECT_EQ(made->GetState(), 1);
}

TEST_F(ManagerTest, TimerAdvancesByTheTicksSinceTheLastCallAcrossTheWrap) {
  Load("a.ptc", "emitter spark\nrate 100\nlife 100\nspeed 0\nmax 2000\n");
  MP_Emitter* emitter = manager.GetEmitter(1);
  emitter->SetState(1);
  tick = 0xFFFFFFF0u;
  manager.UpdateByTimer();  // the first call only starts the clock
  EXPECT_EQ(emitter->GetParticleCount(), 0);
  // Unsigned subtraction gives 0x10 minus 0xFFFFFFF0 as 0x20, which is 32 ms. At rate 100 that
  // makes 3 particles.
  tick = 0x10;  // 32 ms later, across the wrap
  manager.UpdateByTimer();
  EXPECT_EQ(emitter->GetParticleCount(), 3);
  tick += 100;
  manager.UpdateByTimer();
  // 100 ms more at rate 100 adds ten particles, giving 13.
  EXPECT_EQ(emitter->GetParticleCount(), 13);
}

TEST_F(ManagerTest, StopAllStopsEveryEmitter) {
  Load("a.ptc", "emitter a\nemitter b\n");
  manager.GetEmitter(1)->SetState(1);
  manager.GetEmitter(2)->SetState(1);
  manager.StopAll();
  EXPECT_EQ(manager.GetEmitter(1)->GetState(), 0);
  EXPECT_EQ(manager.GetEmitter(2)->GetState(), 0);
}

TEST_F(ManagerTest, AtlasPagesTakeEachTextureFileOnceInRowsAndGrowWhenFull) {
  Load("a.ptc",
       "emitter a\ntexture one.png 40 20\n"
       "emitter b\ntexture two.png 30 10\n"
       "emitter c\ntexture one.png 40 20\n"
       "emitter d\ntexture three.png 64 50\n");
  // one.png appears twice but is loaded once, so three files fill two pages.
  manager.RefreshAtlas();
  EXPECT_EQ(manager.GetAtlasCount(), 2);
  ASSERT_EQ(device.log.loads.size(), 3u);
  const MP_TextureRequest& one = device.log.loads[0];
  EXPECT_EQ(one.file, "one.png");
  EXPECT_EQ(one.x, 0);
  EXPECT_EQ(one.y, 0);
  EXPECT_EQ(one.width, 40);
  EXPECT_EQ(one.height, 20);
  EXPECT_EQ(one.data, nullptr);
  EXPECT_EQ(device.log.loads[1].file, "two.png");
  EXPECT_EQ(device.log.loads[1].x, 0);  // 40 + 30 is wider than the page: a new row
  EXPECT_EQ(device.log.loads[1].y, 20);
  EXPECT_EQ(device.log.loads[2].file, "three.png");
  EXPECT_EQ(device.log.loads[2].y, 0);  // 30 + 50 is higher than the page: a new page

  manager.RefreshAtlas();  // placed textures are not loaded again
  EXPECT_EQ(device.log.loads.size(), 3u);
  EXPECT_EQ(device.atlasesMade, 2);
}

TEST_F(ManagerTest, WithoutADeviceNothingIsPlacedOrDrawn) {
  Load("a.ptc", "emitter a\ntexture one.png 4 4\nrate 100\n");
  { test::RecordingDevice passing; }  // destroying the current device leaves none
  EXPECT_EQ(MP_Device::GetCurrent(), nullptr);
  manager.RefreshAtlas();
  EXPECT_EQ(manager.GetAtlasCount(), 0);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), "no device to make atlas pages with");
  MP_Emitter* emitter = manager.GetEmitter(1);
  emitter->SetState(1);
  // With no device, particles are still simulated; only drawing is skipped.
  emitter->Update(100);
  emitter->Render();
  EXPECT_GT(emitter->GetParticleCount(), 0);
  EXPECT_TRUE(device.log.quads.empty());
}

TEST_F(ManagerTest, UnreadableFilesAreReportedAndAddNothing) {
  EXPECT_FALSE(manager.LoadEmitterFile(folder.file("missing.ptc").c_str()));
  // The folder path names a directory, not a file, so loading fails.
  EXPECT_FALSE(manager.LoadEmitterFile(folder.path().c_str()));
  EXPECT_EQ(manager.FirstEmitterId(), 0);
  // Each failed load adds exactly one report.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[0].find("missing.ptc"), std::string::npos);
}

TEST_F(ManagerTest, BadLinesOfAFileReachTheLog) {
  Load("bad.ptc", "emitter a\nrate many\n");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("bad.ptc:2:"), std::string::npos) << reports[0];
}

TEST_F(ManagerTest, DestroyLeavesAManagerAsNew) {
  Load("a.ptc", "emitter a\ntexture one.png 4 4\n");
  manager.RefreshAtlas();
  manager.Destroy();
  // Destroy released the one page made for one.png.
  EXPECT_EQ(device.log.releases, 1);
  EXPECT_EQ(manager.FirstEmitterId(), 0);
  EXPECT_EQ(manager.GetAtlasCount(), 0);
  EXPECT_EQ(manager.GetPlatform(), nullptr);
  // The manager accepts loads again after Destroy and numbers handles from 1.
  Load("a.ptc", "emitter b\n");
  EXPECT_EQ(manager.FindEmitterByName("b"), 1);
}

}  // namespace
