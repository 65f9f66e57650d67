/*
 * Drives the sound manager against fake sounds that record loads, plays, deletion and playing
 * state, advancing the manager one Update at a time. It covers throttled, delayed and chained
 * plays, falling back to other file names, reusing a slot by name, clamping volumes, the warnings
 * for bad ids, and the shared master volumes. The fake's file list decides which paths load. A
 * test's paths must be on that list unless it is testing the failing case.
 */
#include "framework/app/SoundManager.h"

#include "tests/support/FakeSound.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Voro::MusicSoundBase;
using Voro::SoundManager;

class SoundManagerTest : public ::testing::Test {
 protected:
  // Only these paths exist for the fake loader; any other path fails to load.
  void SetUp() override { sounds.files = {"click", "bell.wav", "sounds/click.wav"}; }

  // Loads a sample that exists into the slot and answers its record.
  test::FakeSoundRecord* load(int id, const std::string& path) {
    // Fails the test if loading fails; the record is then looked up by the same path that was
    // loaded.
    EXPECT_TRUE(manager.LoadSample(id, std::wstring(path.begin(), path.end()), 60));
    return sounds.loaded(path);
  }
  void updates(int count) {
    for (int i = 0; i < count; ++i) manager.Update();
  }

  test::FakeSounds sounds;
  SoundManager manager;
};

TEST_F(SoundManagerTest, ThrottledPlayRestartsOnlyAfterMoreThanTheGivenUpdates) {
  test::FakeSoundRecord* click = load(3, "click");
  std::vector<int> playedAt;
  for (int update = 0; update < 34; ++update) {
    const int before = click->plays;
    manager.PlaySampleThrottled(3, 10);
    if (click->plays != before) playedAt.push_back(update);
    manager.Update();
  }
  // With a throttle of 10, a restart needs more than 10 updates since the last play, so the plays
  // come 11 updates apart.
  EXPECT_EQ(playedAt, (std::vector<int>{0, 11, 22, 33}));
}

TEST_F(SoundManagerTest, DelayedPlayStartsOnTheUpdateAfterItsDelay) {
  for (int delay : {0, 3}) {
    SCOPED_TRACE(delay);
    test::FakeSoundRecord* click = load(3, "click");
    manager.PlaySampleDelayed(3, delay);
    updates(delay);
    // A delay of n holds the play through n updates and starts it on update n + 1, only once; a
    // delay of 0 therefore plays on the first update.
    EXPECT_EQ(click->plays, 0);
    manager.Update();
    EXPECT_EQ(click->plays, 1);
    updates(5);
    EXPECT_EQ(click->plays, 1);
  }
}

TEST_F(SoundManagerTest, ChainedPlayStartsTheNextSampleAfterTheFirstStopped) {
  // delay -> updates after the first stopped until the next starts
  const std::pair<int, int> cases[] = {{1, 1}, {3, 3}, {0, 1}, {-2, 1}};
  // As the cases show, delays below 1 behave as a delay of 1.
  for (auto [delay, updatesAfterStop] : cases) {
    SCOPED_TRACE(delay);
    test::FakeSoundRecord* first = load(1, "click");
    test::FakeSoundRecord* next = load(2, "bell.wav");
    manager.PlaySampleChained(1, 2, delay);
    EXPECT_EQ(first->plays, 1);
    updates(5);  // still sounding: the countdown waits
    EXPECT_EQ(next->plays, 0);
    // Stopping the fake by hand starts the countdown; until then the chained play waits, however
    // many updates pass.
    first->playing = false;
    updates(updatesAfterStop - 1);
    EXPECT_EQ(next->plays, 0);
    manager.Update();
    EXPECT_EQ(next->plays, 1);
    updates(5);
    EXPECT_EQ(next->plays, 1);
  }
}

TEST_F(SoundManagerTest, ReleasingTheFirstSampleOfAChainDropsTheChainedPlay) {
  test::FakeSoundRecord* first = load(1, "click");
  test::FakeSoundRecord* next = load(2, "bell.wav");
  manager.PlaySampleChained(1, 2, 1);
  manager.ReleaseSample(1);
  EXPECT_TRUE(first->deleted);
  updates(3);  // would ask the deleted sound whether it plays
  EXPECT_EQ(next->plays, 0);
}

TEST_F(SoundManagerTest, MissingFileFallsBackToWavAndKeepsTheGivenName) {
  ASSERT_TRUE(manager.LoadSample(7, L"sounds/click", 55));
  test::FakeSoundRecord* click = sounds.loaded("sounds/click.wav");
  ASSERT_NE(click, nullptr);
  // Loading tries the name as given, then with .ogg, then with .wav, and stops at the first that
  // exists; the slot keeps the name it was given and gets a polyphony of 2.
  EXPECT_EQ(click->loadAttempts,
            (std::vector<std::string>{"sounds/click", "sounds/click.ogg", "sounds/click.wav"}));
  EXPECT_EQ(click->polyphony, 2);
  EXPECT_EQ(manager.GetSampleName(7), "sounds/click");
  EXPECT_EQ(manager.GetBaseVolume(7), 55);
  EXPECT_EQ(manager.GetVolume(7), 55);
}

TEST_F(SoundManagerTest, LoadByNameReusesTheSlotOfTheSamePathAndFailsForMissingFiles) {
  test::LogCapture log;
  // Loading by name fills slots from the top, 255 first; a second request for the same path
  // answers the same slot without making another sound.
  EXPECT_EQ(manager.LoadSampleByName(L"click", 50), 255);
  EXPECT_EQ(manager.LoadSampleByName(L"click", 50), 255);
  EXPECT_EQ(sounds.made.size(), 1u);
  // A failed load answers -1, frees the slot it tried (254) and deletes the sound it made; the
  // failure is logged only once for each name.
  EXPECT_EQ(manager.LoadSampleByName(L"missing", 50), -1);
  EXPECT_TRUE(manager.IsFree(254));
  EXPECT_TRUE(sounds.made.back()->deleted);
  // A sound asked for by name on every play is named once.
  manager.LoadSampleByName(L"missing", 50);
  EXPECT_EQ(std::count(log.messages().begin(), log.messages().end(),
                       std::string("Sound \"missing\" cannot be loaded")),
            1);
}

TEST_F(SoundManagerTest, VolumesAreClampedAndBadIdsOnlyWarn) {
  test::LogCapture log;
  load(4, "click");
  manager.SetVolume(4, 150);
  // Volumes stay within 0 to 100, and changing the current volume leaves the base volume from
  // loading unchanged.
  EXPECT_EQ(manager.GetVolume(4), 100);
  manager.AdjustVolume(4, -300);
  EXPECT_EQ(manager.GetVolume(4), 0);
  EXPECT_EQ(manager.GetBaseVolume(4), 60);

  manager.PlaySample(256);
  EXPECT_TRUE(log.contains("Invalid sample ID."));
  manager.PlaySample(9);
  // An unloaded slot warns only the first time it is played.
  manager.PlaySample(9);
  EXPECT_EQ(std::count(log.messages().begin(), log.messages().end(),
                       std::string("WARNING : No sound instance for specified sample ID.")),
            1);
  EXPECT_FALSE(manager.LoadSample(-1, L"click", 50));
  EXPECT_TRUE(log.contains("LoadSample: WARNING : Invalid sample ID."));
  // An id outside the slot range counts as free.
  EXPECT_TRUE(manager.IsFree(300));
}

TEST(MusicSoundBaseTest, MasterVolumeOutsideRangeWarnsAndChangesNothing) {
  test::LogCapture log;
  // The master volumes are static and shared with every other test, so this test saves them and
  // restores them at the end.
  const int music = MusicSoundBase::GetMusicMasterVolume();
  const int sfx = MusicSoundBase::GetSfxMasterVolume();
  MusicSoundBase::SetMusicVolume(101);
  MusicSoundBase::SetSfxVolume(-1);
  EXPECT_TRUE(log.contains("WARNING : Invalid music volume."));
  EXPECT_TRUE(log.contains("WARNING : Invalid sound volume."));
  EXPECT_EQ(MusicSoundBase::GetMusicMasterVolume(), music);
  EXPECT_EQ(MusicSoundBase::GetSfxMasterVolume(), sfx);

  MusicSoundBase::SetMusicVolume(100);
  MusicSoundBase::SetSfxVolume(0);
  EXPECT_EQ(MusicSoundBase::GetMusicMasterVolume(), 100);
  EXPECT_EQ(MusicSoundBase::GetSfxMasterVolume(), 0);
  MusicSoundBase::SetMusicVolume(music);
  MusicSoundBase::SetSfxVolume(sfx);
}

}  // namespace
