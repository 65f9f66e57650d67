// The game's sounds and music, through the application that owns them.
#include "game/shell/CGameApp.h"

#include "framework/app/MusicManager.h"
#include "framework/app/SoundManager.h"
#include "tests/game/shell/GameAppFixture.h"
#include "tests/support/FakeSound.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with fresh sound and music managers, and only the three listed files can load:
// one effect under a forward slash and two music tracks stored with backslashes.
class GameSoundTest : public GameAppFixture {
 protected:
  GameSoundTest() {
    sounds.files = {"sfx/door.ogg", "music\\theme.ogg", "music\\other.ogg"};
    app.soundManager = new Voro::SoundManager;
    app.musicManager = new Voro::MusicManager;
  }
  test::FakeSounds sounds;  // outlives the managers the application deletes
};

// PlayGameSound's result is the channel id, and the true flag sets the loaded sound looping; the
// same id then names the file, reports it as playing and stops it.
TEST_F(GameSoundTest, ASoundPlaysOnTheChannelOfItsFile) {
  const int id = app.PlayGameSound("sfx/door.ogg", true, 60, false);
  ASSERT_GE(id, 0);
  test::FakeSoundRecord* door = sounds.loaded("sfx/door.ogg");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->plays, 1);
  EXPECT_TRUE(door->looping);
  EXPECT_EQ(app.GetSoundFileName(id), "sfx/door.ogg");

  // -2 is neither a channel id nor the -1 that a failed play returns, so the check proves
  // IsGameSoundPlaying wrote the channel.
  int channel = -2;
  EXPECT_TRUE(app.IsGameSoundPlaying("sfx/door.ogg", &channel));
  EXPECT_EQ(channel, id);
  app.StopGameSound(id);
  EXPECT_FALSE(app.IsGameSoundPlaying("sfx/door.ogg", nullptr));
  // A file that does not exist gives no channel.
  EXPECT_EQ(app.PlayGameSound("sfx/missing.ogg", false, 60, false), -1);
}

// The last flag asks for an extra copy: the second call returns the first channel's id, yet a
// second sound of the same file is made and played.
TEST_F(GameSoundTest, APlayingSoundGetsAnExtraCopyOnlyWhenAsked) {
  const int id = app.PlayGameSound("sfx/door.ogg", false, 60, true);
  EXPECT_EQ(app.PlayGameSound("sfx/door.ogg", false, 60, true), id);
  // The first channel plays on undisturbed; a second sound plays the copy.
  ASSERT_EQ(sounds.made.size(), 2u);
  EXPECT_EQ(sounds.made[0]->plays, 1);
  EXPECT_EQ(sounds.made[1]->plays, 1);
  EXPECT_EQ(sounds.made[1]->loadedPath, "sfx/door.ogg");
  // Without the extra flag a channel holding the file plays again; nothing new is loaded.
  EXPECT_GE(app.PlayGameSound("sfx/door.ogg", false, 60, false), 0);
  EXPECT_EQ(sounds.made.size(), 2u);
  // One play from each of the first two calls plus one replay on a channel already holding the
  // file gives 3.
  EXPECT_EQ(sounds.made[0]->plays + sounds.made[1]->plays, 3);
}

// ReleaseIdleSounds keeps a channel whose sound still plays and frees it only after the fake
// reports the sound stopped.
TEST_F(GameSoundTest, IdleChannelsAreReleased) {
  const int id = app.PlayGameSound("sfx/door.ogg", false, 60, false);
  app.ReleaseIdleSounds();
  EXPECT_FALSE(app.GetSoundManager()->IsFree(id));
  sounds.loaded("sfx/door.ogg")->playing = false;
  app.ReleaseIdleSounds();
  EXPECT_TRUE(app.GetSoundManager()->IsFree(id));
}

// With the manager deleted and the pointer nulled, every call must cope with a null manager: plays
// give -1, queries give false or an empty name, and stopping does nothing.
TEST_F(GameSoundTest, WithoutASoundManagerNothingPlays) {
  delete app.soundManager;
  app.soundManager = nullptr;
  EXPECT_EQ(app.PlayGameSound("sfx/door.ogg", false, 60, false), -1);
  int channel = 5;
  EXPECT_FALSE(app.IsGameSoundPlaying("sfx/door.ogg", &channel));
  EXPECT_EQ(app.GetSoundFileName(0), "");
  app.StopGameSound(0);
}

// "Music/Theme.ogg" loads the stored "music\\theme.ogg", so the music path is matched in lower
// case with slashes turned to backslashes. The first track gets id 0. Asking again while it plays
// changes nothing; once it has ended, it is replayed under the new loop flag on the same stream.
TEST_F(GameSoundTest, TheCurrentTrackPlaysOnAndAnEndedOneStartsAgain) {
  const int id = app.PlayMusicTrack("Music/Theme.ogg", true);
  EXPECT_EQ(id, 0);
  test::FakeSoundRecord* theme = sounds.loaded("music\\theme.ogg");
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(theme->plays, 1);
  EXPECT_TRUE(theme->playLoop);

  EXPECT_EQ(app.PlayMusicTrack("music\\theme.ogg", true), id);
  EXPECT_EQ(theme->plays, 1);

  theme->playing = false;
  EXPECT_EQ(app.PlayMusicTrack("music/theme.ogg", false), id);
  EXPECT_EQ(theme->plays, 2);
  EXPECT_FALSE(theme->playLoop);
  EXPECT_EQ(sounds.made.size(), 1u);  // one stream, loaded once
}

// After 200 updates the first track is settled. Switching gives id 1 and a new current id. The new
// track starts at volume 0, and 20 updates later it is rising while the old one has dropped but is
// not yet silent.
TEST_F(GameSoundTest, ANewTrackFadesInWhileTheOldOneFadesOut) {
  app.PlayMusicTrack("music/theme.ogg", true);
  for (int i = 0; i < 200; ++i) app.GetMusicManager()->Update();
  const int other = app.PlayMusicTrack("music/other.ogg", true);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(app.GetCurrentMusicId(), other);
  test::FakeSoundRecord* theme = sounds.loaded("music\\theme.ogg");
  test::FakeSoundRecord* next = sounds.loaded("music\\other.ogg");
  EXPECT_EQ(next->volumes.front(), 0);  // starts silent and fades in
  for (int i = 0; i < 20; ++i) app.GetMusicManager()->Update();
  EXPECT_GT(next->volumes.back(), 0);
  EXPECT_LT(theme->volumes.back(), 70);
  EXPECT_GT(theme->volumes.back(), 0);

  app.StopMusic();
  EXPECT_EQ(app.GetCurrentMusicId(), -1);
}

// At music volume 0 the track still plays, but its volume is either never set or first set to a
// nonzero value, so no fade starts from zero.
TEST_F(GameSoundTest, WithTheMusicVolumeAtZeroATrackStartsWithoutAFade) {
  app.musicVolume = 0;
  app.PlayMusicTrack("music/theme.ogg", true);
  test::FakeSoundRecord* theme = sounds.loaded("music\\theme.ogg");
  EXPECT_EQ(theme->plays, 1);
  EXPECT_TRUE(theme->volumes.empty() || theme->volumes.front() != 0);
}

// A track that fails to load still uses up id 0, so the next track gets 1.
TEST_F(GameSoundTest, MusicIdsAreKeptForFailedTracksToo) {
  EXPECT_EQ(app.PlayMusicTrack("music/missing.ogg", true), 0);
  EXPECT_EQ(app.PlayMusicTrack("music/theme.ogg", true), 1);
}

}  // namespace
