// The board's level sounds from their list, sounds and loops started now or later, loops
// shared across a level switch, and random music with its silences, over the scene harness.
#include "game/scene/boards/CBaseBoard.h"
#include "game/scene/parts/LevelSounds.h"

#include "game/shell/GameGlobals.h"
#include "game/shell/LevelTypes.h"
#include "game/shell/XmlNode.h"
#include "tests/support/scene/SceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Sound paths are written in lower case with '/', and each helper below also looks them up in the
// '\\' form the level reader produces.
constexpr const char* kWind = "sounds/ambient/wind";
constexpr const char* kRain = "sounds/ambient/rain";
constexpr const char* kBell = "sounds/ambient/bell";

class SoundBoard : public CBaseBoard {
 public:
  // The part is registered with the board here. The member initialiser below can read levelPath
  // because the CBaseBoard constructor has already set it before derived members are built.
  explicit SoundBoard(const std::string& path) : CBaseBoard(path) { AddPart(&sounds); }
  int GetBoardType() override { return LevelTypeWalking; }

  LevelSounds sounds{levelPath};
};

class SoundsTest : public ::testing::Test {
 protected:
  // Every path a test may play is allowed in both spellings before the harness starts, so a record
  // exists whichever form the code passes.
  SoundsTest() {
    // Level sounds and tracks name their files in lower case with '\\' as they are read.
    for (const char* path : {kWind, kRain, kBell, "music/calm", "music/storm"})
      harness.allowSounds({path, backslashed(path)});
    harness.start();
    // Board makers live in a shared registry, so the destructor clears them to keep one test's
    // maker from leaking into the next.
    SetBoardMaker(LevelTypeWalking, [](const std::string& path) -> CBaseBoard* {
      return new SoundBoard(path);
    });
  }
  ~SoundsTest() override { ClearBoardMakers(); }

  // A level whose sound list holds those elements under a root with those attributes.
  std::string level(const std::string& name, const std::string& rootAttributes,
                    const std::string& sounds) {
    // Each level gets its own folder holding two files: a sound list, and a level file that points
    // at that list through its sounds attribute.
    const std::string folder = "data/levels/test/" + name + "/";
    harness.writeFile(folder + "sounds.xml", "<sounds " + rootAttributes + ">" + sounds + "</sounds>");
    harness.writeFile(folder + name + ".xml",
                      "<level level_type=\"walking\" sounds=\"" + folder + "sounds.xml\"/>");
    return folder + name + ".xml";
  }
  SoundBoard& enter(const std::string& path) {
    // One update step after LoadLevel lets the harness's update run before the current board is
    // read back; the board is then cast to the maker's type.
    harness.app.LoadLevel(path);
    harness.update(1);
    return *static_cast<SoundBoard*>(harness.app.GetBoard());
  }
  static std::string backslashed(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  }
  // The record is looked up under the given path first, then under the '\\' form, so tests can
  // name sounds either way.
  test::FakeSoundRecord* sound(const std::string& path) {
    test::FakeSoundRecord* record = harness.sound(path);
    return record ? record : harness.sound(backslashed(path));
  }
  int plays(const std::string& path) {
    test::FakeSoundRecord* record = sound(path);
    return record ? record->plays : 0;
  }
  bool playing(const std::string& path) {
    test::FakeSoundRecord* record = sound(path);
    return record && record->playing;
  }
  // The volume the sound last played at.
  int volume(const std::string& path) {
    test::FakeSoundRecord* record = sound(path);
    if (!record) return -1;
    // Returns -1 when the sound has no record. If the sound was never played at a set volume, the
    // volume it was loaded at is returned instead.
    return record->volumes.empty() ? record->loadVolume : record->volumes.back();
  }

  test::SceneHarness harness;
};

// ---------------------------------------------------------------------------------------
// Level sounds

TEST_F(SoundsTest, TheListsVolumeIsAPercentageClampedToFullAndSilent) {
  // As the table expects, values above 100 clamp to 100 and an empty attribute means full volume.
  // A negative value or one too large for a float (1e39) also gives 100, while nan gives silence.
  struct Case {
    const char* attributes;
    int expected;
  } cases[] = {{"volume=\"150\"", 100}, {"volume=\"0\"", 0},    {"volume=\"40\"", 40}, {"", 100},
               {"volume=\"-5\"", 100},  {"volume=\"1e39\"", 100}, {"volume=\"nan\"", 0}};
  for (const Case& c : cases) {
    enter(level("lit", c.attributes, "<sound path=\"sounds/ambient/wind\" looped=\"1\"/>"));
    ASSERT_TRUE(playing(kWind)) << c.attributes;
    EXPECT_EQ(volume(kWind), c.expected) << c.attributes;
    // The fake record is marked stopped, so the next case's playing check depends on that case's
    // level starting the wind again.
    sound(kWind)->playing = false;
  }
}

TEST_F(SoundsTest, ALoopBothLevelsShareSurvivesTheSwitchWithoutRestartingAndTheOthersStop) {
  enter(level("first", "", "<sound path=\"sounds/ambient/wind\" looped=\"1\"/>"
                           "<sound path=\"sounds/ambient/rain\" looped=\"1\"/>"));
  ASSERT_TRUE(playing(kWind));
  ASSERT_TRUE(playing(kRain));
  // The second level names the wind in mixed case. It must still match the running loop, so the
  // loop is kept at the second level's 50% instead of being restarted.
  SoundBoard& second = enter(level("second", "volume=\"50\"", "<sound path=\"Sounds/Ambient/Wind\" looped=\"1\"/>"));
  EXPECT_TRUE(playing(kWind));
  EXPECT_EQ(plays(kWind), 1) << "not started again";
  EXPECT_EQ(sound(kWind)->stops, 0);
  EXPECT_EQ(volume(kWind), 50) << "the new level's volume";
  EXPECT_FALSE(playing(kRain));

  // The new board holds the loop it took over and can stop it.
  second.StopLevelSound("sounds\\ambient\\WIND");
  EXPECT_FALSE(playing(kWind));
  second.StopLevelSound("sounds/ambient/none");  // nothing to stop: nothing happens
  EXPECT_EQ(second.sounds.levelSounds.size(), 1u) << "a stopped sound stays in the list";
}

TEST_F(SoundsTest, StopLevelSoundsKeepsTheListedPathsWhateverTheirLetterCaseAndSlashes) {
  SoundBoard& b = enter(level("first", "", ""));
  b.StartLoopSound(kWind, 0);
  ASSERT_TRUE(playing(kWind));
  // Paths in the list are kept running, compared without regard to letter case or slash style. An
  // empty list keeps nothing, so every level sound stops.
  b.StopLevelSounds({"SOUNDS\\AMBIENT\\WIND"});
  EXPECT_TRUE(playing(kWind)) << "kept by a path that differs only in letter case";
  b.StopLevelSounds({});
  EXPECT_FALSE(playing(kWind));
}

TEST_F(SoundsTest, DelayedSoundsAndLoopsCountOnlyActivePlay) {
  SoundBoard& b = enter(level("first", "", ""));
  b.StartLoopSound(kWind, 2.0f);
  b.PlaySoundDelayed(kBell, 0.5f);
  b.PlaySoundDelayed(kRain, 0);
  EXPECT_EQ(plays(kRain), 1) << "no delay: now";
  // Each update step is 10 ms. The 300 steps taken while the window is inactive must not count
  // toward any delay.
  harness.setWindowActive(false);
  harness.update(300);
  EXPECT_EQ(plays(kWind), 0);
  EXPECT_EQ(plays(kBell), 0);
  harness.setWindowActive(true);
  // The bell's 0.5 s delay is 50 active steps, so it has not played after 49 steps and has played
  // after 51.
  harness.update(49);
  EXPECT_EQ(plays(kBell), 0);
  harness.update(2);
  EXPECT_EQ(plays(kBell), 1);
  EXPECT_FALSE(sound(kBell)->playLoop || sound(kBell)->looping);
  // The wind's 2 s delay is 200 steps. After 49+2+147 = 198 steps it has not started, and 3 more
  // steps start it as a loop.
  harness.update(147);
  EXPECT_EQ(plays(kWind), 0);
  harness.update(3);
  EXPECT_EQ(plays(kWind), 1);
  EXPECT_TRUE(sound(kWind)->looping);
  ASSERT_EQ(b.sounds.levelSounds.size(), 1u) << "the loop joins the level sounds";
  b.StopLevelSounds({});
  EXPECT_FALSE(playing(kWind));
}

// ---------------------------------------------------------------------------------------
// Random music

class RandomMusicTest : public SoundsTest {
 protected:
  SoundBoard& withMusic(const std::string& attributes) {
    SoundBoard& b = enter(level("first", "", ""));
    // The music element is parsed from its own file and handed to ReadRandomMusic after entering
    // an empty level.
    const std::string file = harness.writeFile("data/levels/test/music.xml", "<RandomMusic " + attributes + "/>");
    std::unique_ptr<XmlNode> element = LoadXmlFile(file);
    b.sounds.ReadRandomMusic(element.get());
    return b;
  }
  // The track that plays now; empty when none does.
  std::string trackPlaying() {
    // Tracks are looked up without the .ogg extension the music list gives them.
    for (const char* track : {"music/calm", "music/storm"})
      if (playing(track)) return track;
    return "";
  }
};

TEST_F(RandomMusicTest, EveryAttributeNamingATrackIsATrackAndEachSilenceLastsBetweenTheWaits) {
  SoundBoard& b = withMusic(
      "xtrack9=\"music/calm.ogg\" min_wait_time=\"3\" max_wait_time=\"3\" volume=\"7\" "
      "my_track=\"music/storm.ogg\"");
  // The expected list holds both attributes whose names contain "track", in attribute order, while
  // volume and the wait times are not taken as tracks.
  EXPECT_EQ(b.sounds.randomTracks, (std::vector<std::string>{"music/calm.ogg", "music/storm.ogg"}));
  // With both waits at 3 s, the silence is 300 steps. A track has not started after 298 steps but
  // has after 301.
  harness.update(298);
  EXPECT_EQ(trackPlaying(), "");
  harness.update(3);
  const std::string first = trackPlaying();
  ASSERT_NE(first, "");
  EXPECT_NE(b.sounds.currentMusicId, -1);
  harness.update(1000);
  EXPECT_EQ(trackPlaying(), first) << "no silence counts while the track plays";

  // Marking the track finished starts a new silence of the same length.
  sound(first)->playing = false;
  harness.update(298);
  EXPECT_EQ(trackPlaying(), "");
  harness.update(3);
  EXPECT_NE(trackPlaying(), "") << "a fresh 3-second silence, then a track";
}

TEST_F(RandomMusicTest, WithoutTracksNothingPlays) {
  SoundBoard& b = withMusic("min_wait_time=\"0\" max_wait_time=\"0\"");
  harness.update(500);
  // Calling PlayRandomTrack directly with an empty track list leaves currentMusicId at -1 and
  // plays nothing.
  b.sounds.PlayRandomTrack();
  EXPECT_EQ(b.sounds.currentMusicId, -1);
  EXPECT_EQ(trackPlaying(), "");
  EXPECT_TRUE(harness.played().empty());
}

}  // namespace
