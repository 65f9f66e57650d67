/*
 * Tests MusicManager's fades, slots and warnings with FakeSounds. FakeSounds serves only the
 * listed files and records each sound's volumes, playing and loop state, and deletion. Update
 * moves every fade on by one step, so the tests count updates to reach a volume. LogCapture keeps
 * the warnings, so tests can check both their texts and how often they appear.
 */
#include "framework/app/MusicManager.h"

#include "tests/support/FakeSound.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Voro::MusicManager;
using Voro::MusicSoundBase;

class MusicManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only these two paths load; any other path fails as a missing file.
    sounds.files = {"music/theme.ogg", "music/other.ogg"};
    MusicSoundBase::SetMusicVolume(70);  // a new stream takes the music master volume
  }

  // Loads the theme unforced and fails the test at once if no slot came back.
  int loadTheme() {
    const int id = manager.LoadMusic(L"music/theme.ogg", false);
    EXPECT_GE(id, 0);
    return id;
  }
  void updates(int count) {
    for (int i = 0; i < count; ++i) manager.Update();
  }

  test::FakeSounds sounds;
  MusicManager manager;
};

TEST_F(MusicManagerTest, FadeInReachesTheVolumeAndThenStops) {
  const int id = loadTheme();
  test::FakeSoundRecord* theme = sounds.loaded("music/theme.ogg");
  // Starts looping with a fade of 0.5 per update. The volume is first set to 0 and then rises.
  manager.StartMusic(id, true, 0.5f);
  EXPECT_EQ(theme->volumes, std::vector<int>{0});
  EXPECT_TRUE(theme->playing);
  EXPECT_TRUE(theme->playLoop);
  updates(139);
  // After 139 updates the level is 69.5, read as 69. One more update reaches 70, the music master
  // volume.
  EXPECT_EQ(manager.GetVolume(id), 69);
  manager.Update();
  EXPECT_EQ(manager.GetVolume(id), 70);
  updates(200);
  // The fade ends once the level would pass the volume: 142 fade updates in all.
  EXPECT_EQ(theme->volumes.size(), 1u + 142u);
  EXPECT_EQ(theme->volumes.back(), 70);
}

TEST_F(MusicManagerTest, FadeOutReachesSilenceButKeepsPlaying) {
  const int id = loadTheme();
  test::FakeSoundRecord* theme = sounds.loaded("music/theme.ogg");
  manager.PlayMusic(id);
  // Fading out by 2 per update from 70: 34 updates leave 70 - 68 = 2, and the 35th reaches 0.
  manager.FadeOutMusic(id, 2);
  updates(34);
  EXPECT_EQ(manager.GetVolume(id), 2);
  manager.Update();
  EXPECT_EQ(manager.GetVolume(id), 0);
  updates(100);
  EXPECT_EQ(theme->volumes.size(), 36u);
  EXPECT_EQ(theme->volumes.back(), 0);
  // The fade ends at silence without stopping the stream.
  EXPECT_TRUE(manager.IsPlaying(id));
}

TEST_F(MusicManagerTest, UnloadingAFadingStreamDropsItsFade) {
  const int id = loadTheme();
  test::FakeSoundRecord* first = sounds.loaded("music/theme.ogg");
  manager.StartMusic(id, true, 1.0f);
  manager.Update();
  // Unloading deletes the sound while its fade is still running.
  manager.UnloadMusic(id);
  EXPECT_TRUE(first->deleted);
  updates(3);  // would set the volume of the deleted sound

  // A new sound in the same slot is not touched by the old fade: no volumes are set and it keeps
  // 70.
  ASSERT_TRUE(manager.LoadMusicAt(id, L"music/other.ogg"));
  test::FakeSoundRecord* second = sounds.loaded("music/other.ogg");
  updates(3);
  EXPECT_TRUE(second->volumes.empty());
  EXPECT_EQ(manager.GetVolume(id), 70);
}

TEST_F(MusicManagerTest, LoadingTheSamePathAgainAnswersTheSameSlotUnlessForced) {
  // With 255 reserved, the first slot handed out is 254. A forced load of the same path later
  // takes 253.
  manager.ReserveId(255);
  const int id = loadTheme();
  EXPECT_EQ(id, 254);
  // Unforced, the same path returns the existing slot and makes no second sound.
  EXPECT_EQ(manager.LoadMusic(L"music/theme.ogg", false), id);
  EXPECT_EQ(sounds.made.size(), 1u);
  EXPECT_EQ(manager.LoadMusic(L"music/theme.ogg", true), 253);
  EXPECT_EQ(sounds.made.size(), 2u);
  manager.ReleaseId(255);
  // Once released, 255 is the free slot offered again. A missing file gives -1 and leaves 255
  // empty.
  EXPECT_EQ(manager.GetFreeId(), 255);
  EXPECT_EQ(manager.LoadMusic(L"music/missing.ogg", false), -1);
  EXPECT_EQ(manager.GetSound(255), nullptr);
}

TEST_F(MusicManagerTest, BadRequestsOnlyWarn) {
  test::LogCapture log;
  const int id = loadTheme();
  // The theme was loaded but never played, so fading it out only warns.
  manager.FadeOutMusic(id, 1);
  EXPECT_TRUE(log.contains("SWARNING : Trying to fade out a not playing stream."));
  manager.StartMusic(id, true, -1);
  EXPECT_TRUE(log.contains("WARNING : Invalid fade speed (must be > 0)."));
  // 256 is rejected as an invalid id, while 255 was a usable slot above. Slot 3 is a valid id but
  // holds no sound.
  manager.SetVolume(256, 10);
  EXPECT_TRUE(log.contains("WARNING : Invalid stream ID."));
  manager.SetVolume(3, 10);
  EXPECT_TRUE(log.contains("No sound instance for specified stream ID."));
  // None of the bad calls changed the loaded stream's volume.
  EXPECT_EQ(manager.GetVolume(id), 70);
}

}  // namespace

namespace {

// A track that never loaded is asked after every update: one line names the file, one says
// the slot is empty, however often.
TEST_F(MusicManagerTest, AnUnloadableTrackAndItsEmptySlotAreEachSaidOnce) {
  test::LogCapture log;
  // Slot 5 fails to load three times and is queried 50 times, yet each message appears once.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(manager.LoadMusicAt(5, L"music/missing.ogg"));
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(manager.IsPlaying(5));
  const auto lines = [&](const std::string& text) {
    return std::count(log.messages().begin(), log.messages().end(), text);
  };
  EXPECT_EQ(lines("Music \"music/missing.ogg\" cannot be loaded"), 1);
  EXPECT_EQ(lines("WARNING : No sound instance for specified stream ID."), 1);
  // Loaded and emptied again, the slot is said empty again once.
  ASSERT_TRUE(manager.LoadMusicAt(5, L"music/theme.ogg"));
  manager.UnloadMusic(5);
  manager.IsPlaying(5);
  manager.IsPlaying(5);
  EXPECT_EQ(lines("WARNING : No sound instance for specified stream ID."), 2);
}

}  // namespace
