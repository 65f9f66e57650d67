/*
 * Checks how a level's sound element turns into playback. Its path is made lower case with
 * backslashes. A looped sound starts at the ambient volume when loaded, or adopts a channel
 * already playing its file. Other sounds start on Update after their delay or repeat between
 * min_wait and max_wait. The first fixture plays fake files through the app's sound manager,
 * builds each sound from an XmlNode and advances it with Update; the five-second case shows 500
 * updates per five seconds. The second fixture uses the platform mixer with its output held, so
 * sounds advance only through mix.
 */
#include "game/shell/LevelSound.h"

#include "framework/app/SoundManager.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/XmlNode.h"
#include "tests/game/shell/GameAppFixture.h"
#include "engine/KSound.h"
#include "tests/support/FakeSound.h"
#include "tests/support/SoundFiles.h"

#include <gtest/gtest.h>

namespace {

class LevelSoundTest : public GameAppFixture {
 protected:
  LevelSoundTest() {
    sounds.files = {"sfx\\wind.ogg", "sfx\\bird.ogg", "sfx\\other.ogg"};
    app.soundManager = new Voro::SoundManager;
  }
  // The tests change the global ambient volume, so it is put back to 100 for later tests.
  ~LevelSoundTest() override { AmbientSoundsVolume = 100; }

  // A sound loaded from an element with the attributes.
  LevelSound load(const std::vector<std::pair<std::string, std::string>>& attributes) {
    XmlNode node("sound");
    for (const auto& [name, value] : attributes) node.AddAttribute(name, value);
    LevelSound sound;
    sound.LoadFromXml(&node);
    return sound;
  }
  int plays(const std::string& path) const {
    const test::FakeSoundRecord* record = sounds.loaded(path);
    return record ? record->plays : 0;
  }
  void updates(LevelSound& sound, int count) {
    for (int i = 0; i < count; ++i) sound.Update();
  }

  test::FakeSounds sounds;
};

// Wind is already playing on a channel at volume 30 before the element is read. Loading
// SFX/Wind.ogg finds it as sfx\wind.ogg, keeps that channel without a second play, and sets its
// volume to the ambient 80.
TEST_F(LevelSoundTest, LoopAlreadyPlayingIsAdoptedNotRestarted) {
  const int channel = app.PlayGameSound("sfx\\wind.ogg", true, 30, false);
  ASSERT_GE(channel, 0);
  AmbientSoundsVolume = 80;
  LevelSound wind = load({{"path", "SFX/Wind.ogg"}, {"looped", "1"}});
  EXPECT_EQ(wind.GetPath(), "sfx\\wind.ogg");
  EXPECT_EQ(wind.GetChannel(), channel);
  EXPECT_EQ(plays("sfx\\wind.ogg"), 1);
  EXPECT_EQ(app.soundManager->GetVolume(channel), 80);
}

TEST_F(LevelSoundTest, LoopStartsWhenLoadedAtTheAmbientVolume) {
  AmbientSoundsVolume = 50;
  LevelSound wind = load({{"path", "sfx/wind.ogg"}, {"looped", "1"}});
  EXPECT_EQ(plays("sfx\\wind.ogg"), 1);
  EXPECT_TRUE(sounds.loaded("sfx\\wind.ogg")->looping || sounds.loaded("sfx\\wind.ogg")->playLoop);
  EXPECT_EQ(app.soundManager->GetVolume(wind.GetChannel()), 50);
  // 3000 updates do not restart a loop.
  updates(wind, 3000);
  EXPECT_EQ(plays("sfx\\wind.ogg"), 1);

  // The factor scales the ambient volume.
  wind.SetVolume(0.5f);
  // Play applies the factor: 0.5 of the ambient 50 is 25.
  wind.Play();
  EXPECT_EQ(app.soundManager->GetVolume(wind.GetChannel()), 25);
}

TEST_F(LevelSoundTest, PlayOnStartWaitsForItsDelay) {
  // "0" never starts a loop by itself: its delay became 0.01 and updates leave loops alone.
  LevelSound never = load({{"path", "sfx/wind.ogg"}, {"looped", "1"}, {"play_on_start", "0"}});
  updates(never, 3000);
  EXPECT_EQ(plays("sfx\\wind.ogg"), 0);

  // Without a delay it starts at the first update, once.
  LevelSound soon = load({{"path", "sfx/bird.ogg"}, {"play_on_start", "1"}});
  EXPECT_EQ(plays("sfx\\bird.ogg"), 0);
  soon.Update();
  EXPECT_EQ(plays("sfx\\bird.ogg"), 1);
  updates(soon, 3000);
  EXPECT_EQ(plays("sfx\\bird.ogg"), 1);
}

// With both waits at 5, the sound plays at about updates 500, 1000, 1500 and 2000. That is four
// plays in 2100 updates, each gap 500 or 501 updates.
TEST_F(LevelSoundTest, RepeatingSoundWithEqualWaitsPlaysEveryFiveSeconds) {
  LevelSound bird = load({{"path", "sfx/bird.ogg"}, {"min_wait", "5"}, {"max_wait", "5"}});
  std::vector<int> playedAt;
  for (int update = 1; update <= 2100; ++update) {
    const int before = plays("sfx\\bird.ogg");
    bird.Update();
    if (plays("sfx\\bird.ogg") != before) playedAt.push_back(update);
  }
  ASSERT_EQ(playedAt.size(), 4u);
  int previous = 0;
  for (int at : playedAt) {
    EXPECT_GE(at - previous, 500);
    EXPECT_LE(at - previous, 501);
    previous = at;
  }
}

// The wind's channel is reloaded with other.ogg and played. Stop leaves it playing because the
// channel no longer holds wind's file, while bird, still on its own channel, is stopped once.
TEST_F(LevelSoundTest, StopSparesAChannelThatNowHoldsAnotherFile) {
  LevelSound wind = load({{"path", "sfx/wind.ogg"}, {"looped", "1"}});
  const int channel = wind.GetChannel();
  ASSERT_GE(channel, 0);
  app.soundManager->ReleaseSample(channel);
  ASSERT_TRUE(app.soundManager->LoadSample(channel, L"sfx\\other.ogg", 100));
  app.soundManager->PlaySample(channel);
  wind.Stop();
  EXPECT_EQ(sounds.loaded("sfx\\other.ogg")->stops, 0);

  LevelSound bird = load({{"path", "sfx/bird.ogg"}, {"looped", "1"}});
  bird.Stop();
  EXPECT_EQ(sounds.loaded("sfx\\bird.ogg")->stops, 1);
}

// The engine's sounds on the platform mixer, its output held so that only mix() moves the
// play cursors: what the level sounds and random music rely on when a sound ends.
class LevelSoundOnMixerTest : public GameAppFixture {
 protected:
  void SetUp() override {
    app.soundManager = new Voro::SoundManager;  // opens the output
    ASSERT_NE(DirectSoundDevice, nullptr);
    DirectSoundDevice->holdOutput(true);
    // 441 frames: a hundredth of a second at the mixer's rate.
    const std::string tick = test::wavFile(1, 16, 44100, test::pcm16(std::vector<int16_t>(441, 900)));
    folder.write("sfx/tick.wav", tick);
    folder.write("sfx/wind.wav", tick);
  }
  void TearDown() override {
    if (DirectSoundDevice) DirectSoundDevice->holdOutput(false);
  }
  // Two int16 values per frame, so the device mixes the frames in stereo into a buffer that is
  // then dropped.
  void mix(int frames) {
    std::vector<int16_t> out(size_t(frames) * 2);
    DirectSoundDevice->mix(out.data(), uint32_t(frames));
  }
};

// The tick lasts 441 frames: after 400 frames it still plays, after 500 it has ended. The looped
// wind, also 441 frames, still plays after 2500 frames and stops only on Stop. The tick, started
// with a forward slash, is looked up with one, while the wind, loaded from a forward-slash path,
// is looked up with a backslash.
TEST_F(LevelSoundOnMixerTest, AOneShotSoundStopsPlayingAtItsRealEndWhileALoopPlaysOn) {
  ASSERT_GE(app.PlayGameSound("sfx/tick.wav", false, 100, false), 0);
  XmlNode element("sound");
  element.AddAttribute("path", "sfx/wind.wav");
  element.AddAttribute("looped", "1");
  LevelSound wind;
  wind.LoadFromXml(&element);
  ASSERT_GE(wind.GetChannel(), 0);
  mix(400);
  EXPECT_TRUE(app.IsGameSoundPlaying("sfx/tick.wav", nullptr));
  mix(100);
  EXPECT_FALSE(app.IsGameSoundPlaying("sfx/tick.wav", nullptr)) << "past its last frame";
  mix(2000);
  EXPECT_TRUE(app.IsGameSoundPlaying("sfx\\wind.wav", nullptr));
  wind.Stop();
  EXPECT_FALSE(app.IsGameSoundPlaying("sfx\\wind.wav", nullptr));
}

}  // namespace
